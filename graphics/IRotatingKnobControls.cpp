/*
 * Draws knobs by turning a line, a whole bitmap, or a mask and top image with the value; each maps
 * a value of 0 to 1 linearly onto a min to max angle. Drags and the wheel come from IKnobControl.
 * Coordinates are widened to long long before they are summed and then narrowed through the
 * saturating helpers, so large rectangles do not overflow int arithmetic.
 */
#include "IRotatingKnobControls.h"

#include "IGraphics.h"
#include "SaturatingMath.h"

#include <cmath>

namespace
{
IRECT ImageRect(int x, int y, const IBitmapStrip& bitmap)
{
  // Right and bottom are summed in long long so that x + width cannot overflow int before
  // narrowing.
  return IRECT(x, y, SatInt(static_cast<long long>(x) + bitmap.W),
               SatInt(static_cast<long long>(y) + bitmap.H));
}
} // namespace

IKnobLineControl::IKnobLineControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                                   const IColor& color, double innerRadius, double outerRadius,
                                   double minAngle, double maxAngle, int direction, double gearing)
    : IKnobControl(plug, rect, paramIdx, direction, gearing), mColor(color),
      mMinAngle(SatFloat(minAngle)), mMaxAngle(SatFloat(maxAngle)),
      mInnerRadius(SatFloat(innerRadius)), mOuterRadius(SatFloat(outerRadius))
{
  // Tested on the argument, not the narrowed field; a rectangle 40 wide gives an outer radius of
  // 20.
  if (outerRadius == 0.0)
    mOuterRadius = static_cast<float>(static_cast<long long>(rect.R) - rect.L) * 0.5f;
  mBlendMethod = kMixOverwrite;
}

bool IKnobLineControl::Paint(IGraphics& graphics)
{
  // Value 0.5 with the default angles -0.75π to 0.75π gives 0, so sin 0 and cos 1 below draw the
  // line straight up from the centre.
  const double angle = mMinAngle + double(mMaxAngle - mMinAngle) * GetValue();
  const float sinA = SatFloat(std::sin(angle)), cosA = SatFloat(std::cos(angle));
  const float cx = static_cast<float>(static_cast<long long>(mRECT.L) + mRECT.R) * 0.5f;
  const float cy = static_cast<float>(static_cast<long long>(mRECT.T) + mRECT.B) * 0.5f;
  // The y terms subtract cos because screen y grows downward, which keeps angle 0 pointing up and
  // positive angles turning clockwise.
  const IChannelBlend blend = GetBlend();
  // Formed in double so that no float product overflows, then narrowed.
  return graphics.PaintLine(&mColor, SatFloat(cx + double(sinA) * mInnerRadius),
                            SatFloat(cy - double(cosA) * mInnerRadius),
                            SatFloat(cx + double(sinA) * mOuterRadius),
                            SatFloat(cy - double(cosA) * mOuterRadius), &blend, true);
}

IKnobRotaterControl::IKnobRotaterControl(IPlugBase* plug, int x, int y, int paramIdx,
                                         const IBitmapStrip& bitmap, double minAngle,
                                         double maxAngle, int rotationCentreOffsetY, int direction,
                                         double gearing)
    : IKnobControl(plug, ImageRect(x, y, bitmap), paramIdx, direction, gearing), mBitmap(bitmap),
      mMinAngle(minAngle), mMaxAngle(maxAngle), mYOffset(rotationCentreOffsetY)
{
}

double IKnobRotaterControl::Angle() const
{
  return mMinAngle + (mMaxAngle - mMinAngle) * GetValue();
}

bool IKnobRotaterControl::Paint(IGraphics& graphics)
{
  // The centre is found by integer division, which rounds toward zero: L 10 and R 21 give 15.
  const int cx = SatInt((static_cast<long long>(mRECT.L) + mRECT.R) / 2);
  const int cy = SatInt((static_cast<long long>(mRECT.T) + mRECT.B) / 2);
  const IChannelBlend blend = GetBlend();
  graphics.PaintRotatedBitmap(&mBitmap, cx, cy, Angle(), mYOffset, &blend);
  return true;
}

IKnobRotatingMaskControl::IKnobRotatingMaskControl(IPlugBase* plug, int x, int y, int paramIdx,
                                                   const IBitmapStrip& base,
                                                   const IBitmapStrip& mask,
                                                   const IBitmapStrip& top, double minAngleDegrees,
                                                   double maxAngleDegrees, int direction,
                                                   double gearing)
    : IKnobControl(plug, ImageRect(x, y, base), paramIdx, direction, gearing), mBase(base),
      mMask(mask), mTop(top), mMinAngle(minAngleDegrees), mMaxAngle(maxAngleDegrees)
{
}

bool IKnobRotatingMaskControl::Paint(IGraphics& graphics)
{
  // Angles are in degrees, unlike the other two knobs: value 0.25 with the default -135 to 135
  // gives -67.5.
  const double angle = mMinAngle + (mMaxAngle - mMinAngle) * GetValue();
  const IChannelBlend blend = GetBlend();
  // Passed the rectangle's top-left corner rather than its centre.
  graphics.PaintRotatedMask(&mBase, &mMask, &mTop, mRECT.L, mRECT.T, angle, &blend);
  return true;
}
