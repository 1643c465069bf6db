/*
 * Implements the small-choice controls: each maps a click to a value and pushes it with
 * CommitEdit, except the radio buttons' right-click prompt. The frame switch and the radio buttons
 * precompute per-choice rectangles in absolute editor coordinates and take the first one that
 * holds the click. The overlay switch resets its hit-test rectangle at each paint to follow the
 * value.
 */
#include "ISwitchControls.h"

#include "IGraphics.h"
#include "SaturatingMath.h"

#include <cmath>

ISwitchPopUpControl::ISwitchPopUpControl(IPlugBase* plug, int x, int y, int paramIdx,
                                         const IBitmapStrip& bitmap, int blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod)
{
  mDisablePrompt = false;
}

void ISwitchPopUpControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  PromptForValue();
  CommitEdit();
}

// ---- ISwitchFramesControl ---------------------------------------------------

ISwitchFramesControl::ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx,
                                           const IBitmapStrip& bitmap, bool framesSideBySide,
                                           int blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod), mHitRects(4096),
      mFramesSideBySide(framesSideBySide), mNFrames(bitmap.FrameCount())
{
  mDisablePrompt = false;
  BuildHitRects();
}

void ISwitchFramesControl::BuildHitRects()
{
  // When the buffer cannot be resized, the previous rectangles stay.
  if (!mHitRects.Resize(mNFrames)) return;
  const long long L = mRECT.L, T = mRECT.T, R = mRECT.R, B = mRECT.B;
  // The step is an integer, so any remainder is left unhit at the far end: height 100 and 3 frames
  // give step 33 and rectangles ending at 33, 66 and 99.
  const long long step = (mFramesSideBySide ? R - L : B - T) / mNFrames;
  IRECT* r = mHitRects.Get();
  for (long long i = 0; i < mNFrames; ++i)
  {
    if (mFramesSideBySide)
      r[i] = IRECT(SatInt(L + i * step), mRECT.T, SatInt(L + (i + 1) * step), mRECT.B);
    else
      r[i] = IRECT(mRECT.L, SatInt(T + i * step), mRECT.R, SatInt(T + (i + 1) * step));
  }
}

IRECT ISwitchFramesControl::HitRect(int i) const
{
  return i >= 0 && i < mHitRects.GetSize() ? mHitRects.Get()[i] : IRECT();
}

void ISwitchFramesControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  const int n = mHitRects.GetSize();
  for (int i = 0; i < n; ++i)
  {
    if (mHitRects.Get()[i].Contains(x, y))
    {
      // Frame i of n maps to i / (n - 1): the middle one of 3 gives 0.5.
      SetValue(n > 1 ? double(i) / double(n - 1) : 0.0);
      break;
    }
  }
  CommitEdit();
}

void ISwitchFramesControl::MoveTo(int x, int y)
{
  // The hit rectangles hold absolute coordinates, so they are rebuilt after the move.
  IControl::MoveTo(x, y);
  BuildHitRects();
}

// ---- IInvisibleSwitchControl ------------------------------------------------

IInvisibleSwitchControl::IInvisibleSwitchControl(IPlugBase* plug, const IRECT& rect, int paramIdx)
    : IControl(plug, rect, paramIdx, IChannelBlend(kMixOverwrite, 1.0f))
{
}

void IInvisibleSwitchControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  // A value of 0.3 becomes 1 and a value of 0.5 becomes 0.
  SetValue(GetValue() < 0.5 ? 1.0 : 0.0);
  CommitEdit();
}

// ---- IRadioButtonsControl ---------------------------------------------------

IRadioButtonsControl::IRadioButtonsControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                                           int nButtons, const IBitmapStrip& bitmap, int direction,
                                           bool reverse)
    : IControl(plug, rect, paramIdx, IChannelBlend(kMixAlpha, 1.0f)), mRECTs(4096), mBitmap(bitmap)
{
  // The count is clamped to 0 to kMaxButtons; 0 leaves the list empty, so the control has no
  // buttons.
  const long long n = nButtons < 1 ? 0 : (nButtons > kMaxButtons ? kMaxButtons : nButtons);
  if (n == 0 || !mRECTs.Resize(static_cast<int>(n))) return;
  const long long w = bitmap.W;
  const long long fh = SatIntTrunc(double(bitmap.H) / double(bitmap.FrameCount()));
  const long long L = rect.L, T = rect.T, R = rect.R, B = rect.B;
  const bool row = direction == 1;
  const long long size = row ? w : fh;
  const long long extent = row ? R - L : B - T;
  // A single button has no gap to spread.
  const long long gap = n > 1 ? SatIntTrunc(double(extent - n * size) / double(n - 1)) : 0;
  IRECT* r = mRECTs.Get();
  for (long long i = 0; i < n; ++i)
  {
    const long long step = i * (size + gap);
    if (row)
    {
      const long long left = reverse ? R - w - step : L + step;
      r[i] = IRECT(SatInt(left), rect.T, SatInt(left + w), SatInt(T + fh));
    }
    else
    {
      // Reversed, button 0 sits at the far edge: the same column gives tops B - 20, B - 60 and B -
      // 100.
      const long long top = reverse ? B - fh - step : T + step;
      r[i] = IRECT(rect.L, SatInt(top), SatInt(L + w), SatInt(top + fh));
    }
  }
}

IRECT IRadioButtonsControl::ButtonRect(int i) const
{
  return i >= 0 && i < mRECTs.GetSize() ? mRECTs.Get()[i] : IRECT();
}

int IRadioButtonsControl::ActiveButton() const
{
  const int n = mRECTs.GetSize();
  if (n < 1) return -1;
  const double v = GetValue();
  // Rounds half up to the nearest button: 3 buttons and value 0.5 give trunc(1.5) = 1; NaN counts
  // as 0 and the result is clamped to 0 to n - 1.
  const double a = std::isnan(v) ? 0.0 : std::trunc(double(n - 1) * v + 0.5);
  return a < 0.0 ? 0 : (a > double(n - 1) ? n - 1 : static_cast<int>(a));
}

void IRadioButtonsControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  // A right click prompts without setting or pushing a value.
  if (pMod && pMod->R)
  {
    PromptForValue();
    return;
  }
  const int n = mRECTs.GetSize();
  for (int i = 0; i < n; ++i)
  {
    if (mRECTs.Get()[i].Contains(x, y))
    {
      SetValue(n > 1 ? double(i) / double(n - 1) : 0.0);
      break;
    }
  }
  CommitEdit();
}

bool IRadioButtonsControl::Paint(IGraphics& graphics)
{
  const int n = mRECTs.GetSize();
  const int active = ActiveButton();
  const IChannelBlend blend = GetBlend();
  for (int i = 0; i < n; ++i)
    graphics.BlitBitmapFrame(mBitmap, mRECTs.Get()[i], i == active ? 2 : 1, &blend);
  return true;
}

// ---- IContactControl and IBitmapOverlayControl --------------------------------

IContactControl::IContactControl(IPlugBase* plug, int x, int y, int paramIdx,
                                 const IBitmapStrip& bitmap, int blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod)
{
}

void IContactControl::HandleMouseUp(int x, int y, IMouseState* pMod)
{
  SetValue(0.0);
  CommitEdit();
}

IBitmapOverlayControl::IBitmapOverlayControl(IPlugBase* plug, int x, int y, int paramIdx,
                                             const IBitmapStrip& bitmap, const IRECT& targetArea,
                                             int blendMethod)
    : ISwitchControl(plug, x, y, paramIdx, bitmap, blendMethod), mTargetArea(targetArea)
{
  mTargetRECT = mTargetArea;
}

bool IBitmapOverlayControl::Paint(IGraphics& graphics)
{
  // While off, the hit-test rectangle becomes the target area and nothing is painted.
  if (GetValue() < 0.5)
  {
    mTargetRECT = mTargetArea;
    return true;
  }
  // While on, the hit-test rectangle covers the overlay that the switch's own paint draws.
  mTargetRECT = mRECT;
  return IBitmapControl::Paint(graphics);
}
