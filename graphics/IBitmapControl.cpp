/*
 * Draws a control as one frame of a bitmap strip chosen from its value. A switch steps through
 * those frames on each click.
 */
#include "IBitmapControl.h"

#include "IGraphics.h"

#include <cmath>

IBitmapControl::IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx,
                               const IBitmapStrip& bitmap, int blendMethod)
    : IControl(plug, IRECT(x, y, x + bitmap.FrameWidth(), y + bitmap.FrameHeight()), paramIdx,
               IChannelBlend(blendMethod, 1.0f)),
      mBitmap(bitmap)
{
}

int IBitmapControl::FrameForValue(double value, int frameCount)
{
  if (frameCount < 2 || std::isnan(value)) return 1;
  // Frames are 1-based. With 5 frames, value 0.5 gives floor(4 * 0.5 + 0.5) + 1 = 3 and value 1
  // gives 5. Anything beyond either end is held to the first or last frame.
  const double f = std::floor(double(frameCount - 1) * value + 0.5) + 1.0;
  if (f < 1.0) return 1;
  if (f > double(frameCount)) return frameCount;
  return static_cast<int>(f);
}

bool IBitmapControl::Paint(IGraphics& graphics)
{
  const int frame = FrameForValue(GetValue(), mBitmap.FrameCount());
  const IChannelBlend blend = GetBlend();
  return graphics.BlitBitmapFrame(mBitmap, mRECT, frame, &blend);
}

void ISwitchControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  Step(pMod);
}

void ISwitchControl::HandleDoubleClick(int x, int y, IMouseState* pMod)
{
  // The control's own press, so that a subclass's click behaviour (select a
  // frame, open a prompt) also answers the double-click.
  HandleMouseDown(x, y, pMod);
}

void ISwitchControl::Step(IMouseState* pMod)
{
  if (pMod && pMod->R)
    PromptForValue();
  else
  {
    const int n = mBitmap.FrameCount();
    // Steps by one frame's share of the range. With 3 frames, 0 goes to 0.5, then 1.0, then 1.5,
    // which the check below wraps to 0.
    SetValue(GetValue() + (n < 2 ? 1.0 : 1.0 / double(n - 1)));
  }
  const double v = GetValue();
  // The 0.001 slack keeps a sum that lands a rounding error above 1 on the last frame instead of
  // wrapping early; a prompted value is checked the same way.
  if (v > 1.001 || std::isnan(v)) SetValue(0.0);
  CommitEdit();
}
