#pragma once
// IFaderControl: a handle bitmap that slides along a track, vertical
// (direction 0, value 1 at the top) or horizontal (value 1 at the right). A
// press or drag moves the handle's centre to the pointer; the wheel nudges.
// Part of the control library (qv_controls). UI thread, apart from the value
// paths of IControl.

#include "IControl.h"

class IFaderControl : public IControl
{
public:
  // The track starts at (x, y) and runs length pixels; the handle is the
  // strip's first frame (its height on a vertical track, its width on a
  // horizontal one, is the handle size). With onlyHandle, only the handle
  // takes clicks.
  IFaderControl(IPlugBase* plug, int x, int y, int length, int paramIdx, const IBitmapStrip& handle,
                int direction = 0, bool onlyHandle = false);

  // Right button: prompt (disabled unless enabled); otherwise JumpToPointer.
  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  void HandleMouseDrag(int x, int y, int dX, int dY, IMouseState* pMod) override;
  // Each notch adds 0.01 (0.001 with shift or control).
  void HandleWheel(int x, int y, IMouseState* pMod, int notches) override;
  bool Paint(IGraphics& graphics) override;
  bool HitTest(int x, int y) override;
  // Moves the handle's centre to the pointer and pushes the value (clamped).
  // A track no longer than the handle (no travel) gives 0.
  virtual void JumpToPointer(int x, int y, IMouseState* pMod);

  // The handle's rectangle at a value; a negative value means the current one.
  IRECT HandleRectFor(double value) const;
  int GetLength() const { return mLen; }
  int GetHandleSize() const { return mHandleHeadroom; }
  // Pixels the handle travels: length minus handle size (0 or less: none).
  long long Travel() const { return static_cast<long long>(mLen) - mHandleHeadroom; }

private:
  int mLen;
  int mHandleHeadroom;
  IBitmapStrip mBitmap;
  int mDirection;
  bool mOnlyHandle;
};
