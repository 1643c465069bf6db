#pragma once
// IBitmapControl shows the frame of a bitmap strip that its value selects;
// the editor's background is one. ISwitchControl steps through its frames on
// every click. UI thread, apart from the value paths of IControl.

#include "IControl.h"

class IBitmapControl : public IControl
{
public:
  IBitmapControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                 int blendMethod = kMixAlpha);
  IBitmapControl(IPlugBase* plug, int x, int y, const IBitmapStrip& bitmap,
                 int blendMethod = kMixAlpha)
      : IBitmapControl(plug, x, y, -1, bitmap, blendMethod)
  {
  }

  bool Paint(IGraphics& graphics) override;

  const IBitmapStrip& GetBitmap() const { return mBitmap; }

  // The frame (1 .. N) a value selects: the nearest of the N evenly spaced
  // values; frame 1 for a NaN or a strip of one frame.
  static int FrameForValue(double value, int frameCount);

protected:
  IBitmapStrip mBitmap;
};

class ISwitchControl : public IBitmapControl
{
public:
  ISwitchControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                 int blendMethod = kMixAlpha)
      : IBitmapControl(plug, x, y, paramIdx, bitmap, blendMethod)
  {
  }

  // A left click steps to the next frame's value (wrapping to 0 after 1); a
  // right click prompts for a value instead.
  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  // Calls the control's own HandleMouseDown (a subclass's, where it has one).
  void HandleDoubleClick(int x, int y, IMouseState* pMod) override;

protected:
  void Step(IMouseState* pMod);
};
