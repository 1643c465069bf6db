/*
 * Builds a slider from a handle bitmap: the control rect is the track, HandleRectFor places the
 * handle from the value, and JumpToPointer turns a pointer position back into a value. Both use
 * the same travel, length minus handle size, so a value set by the pointer paints the handle
 * centred on it. Every edit goes through CommitEdit, which clamps it to 0 .. 1.
 */
#include "IFaderControl.h"

#include "IGraphics.h"
#include "SaturatingMath.h"

#include <cmath>

namespace
{
IRECT FaderRect(int x, int y, int length, const IBitmapStrip& handle, int direction)
{
  // Vertical: handle-wide and length-tall; horizontal: length-wide and handle-tall. Sums are taken
  // in 64 bits and saturated to int.
  if (direction == 0)
    return IRECT(x, y, SatInt(static_cast<long long>(x) + handle.W),
                 SatInt(static_cast<long long>(y) + length));
  return IRECT(x, y, SatInt(static_cast<long long>(x) + length),
               SatInt(static_cast<long long>(y) + handle.H));
}
} // namespace

IFaderControl::IFaderControl(IPlugBase* plug, int x, int y, int length, int paramIdx,
                             const IBitmapStrip& handle, int direction, bool onlyHandle)
    : IControl(plug, FaderRect(x, y, length, handle, direction), paramIdx,
               IChannelBlend(kMixAlpha, 1.0f)),
      mLen(length), mHandleHeadroom(direction == 0 ? handle.H : handle.W), mBitmap(handle),
      mDirection(direction), mOnlyHandle(onlyHandle)
{
}

IRECT IFaderControl::HandleRectFor(double value) const
{
  if (value < 0.0) value = GetValue();
  const double range = static_cast<double>(Travel());
  const long long L = mRECT.L, T = mRECT.T, W = mBitmap.W, H = mBitmap.H;
  if (mDirection == 0)
  {
    // A vertical value counts up from the bottom: length 100, handle 20, travel 80 and value 0.25
    // put the handle 60 pixels down.
    const long long off = SatIntTrunc((1.0 - value) * range);
    return IRECT(mRECT.L, SatInt(T + off), SatInt(L + W), SatInt(T + H + off));
  }
  const long long off = SatIntTrunc(value * range);
  return IRECT(SatInt(L + off), mRECT.T, SatInt(L + W + off), SatInt(T + H));
}

void IFaderControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  if (pMod && pMod->R)
  {
    PromptForValue();
    return;
  }
  JumpToPointer(x, y, pMod);
}

void IFaderControl::HandleMouseDrag(int x, int y, int dX, int dY, IMouseState* pMod)
{
  JumpToPointer(x, y, pMod);
}

void IFaderControl::HandleWheel(int x, int y, IMouseState* pMod, int notches)
{
  const bool fine = pMod && (pMod->C || pMod->S);
  SetValue(GetValue() + double(notches) * (fine ? 0.001 : 0.01));
  CommitEdit();
}

bool IFaderControl::Paint(IGraphics& graphics)
{
  const IChannelBlend blend = GetBlend();
  return graphics.BlitBitmapFrame(mBitmap, HandleRectFor(-1.0), 1, &blend);
}

bool IFaderControl::HitTest(int x, int y)
{
  return mOnlyHandle ? HandleRectFor(-1.0).Contains(x, y) : mTargetRECT.Contains(x, y);
}

void IFaderControl::JumpToPointer(int x, int y, IMouseState* pMod)
{
  const long long range = Travel();
  // Half the handle size is subtracted so the pointer lands on the handle's centre, not its edge.
  const long long half = mHandleHeadroom / 2;
  if (range <= 0)
  {
    // No travel: the handle cannot move, the value stays at its bottom.
    SetValue(0.0);
  }
  else if (mDirection == 0)
  {
    // Example: with the track at 0, handle 20 and travel 80, y 30 gives 1 - (30 - 0 - 10) / 80 =
    // 0.75, whose handle spans 20 to 40, centred on 30. Points past the ends give values outside 0
    // .. 1, which CommitEdit clamps.
    SetValue(1.0 - double(static_cast<long long>(y) - mRECT.T - half) / double(range));
  }
  else
  {
    SetValue(double(static_cast<long long>(x) - mRECT.L - half) / double(range));
  }
  CommitEdit();
}
