#pragma once
// Controls that pick a value from a small set: a switch that prompts, a
// switch whose frames are clicked directly, an invisible on/off area, radio
// buttons, a momentary contact and a switch that shows an overlay while on.
// Part of the control library (qv_controls). UI thread, apart from the value
// paths of IControl.

#include "IBitmapControl.h"
#include "WDL_TypedBuf.h"

// A switch whose click opens the parameter's prompt (a popup of its display
// texts, or a text field) and then pushes the value.
class ISwitchPopUpControl : public ISwitchControl
{
public:
  // Prompting is enabled: the click does nothing visible otherwise.
  ISwitchPopUpControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                      int blendMethod = kMixAlpha);

  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
};

// A switch whose draw rectangle (one frame of the strip) is split into one
// hit rectangle per frame; clicking one selects that frame's value i / (N - 1)
// (0 for a strip of one frame). framesSideBySide only chooses how the hit
// rectangles split the area; how the strip's frames are laid out is the
// strip's own flag.
class ISwitchFramesControl : public ISwitchControl
{
public:
  ISwitchFramesControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                       bool framesSideBySide = false, int blendMethod = kMixAlpha);

  // Any button: the first hit rectangle holding (x, y) sets the value; the
  // value is pushed even when none does.
  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  void MoveTo(int x, int y) override;

  int NHitRects() const { return mHitRects.GetSize(); }
  IRECT HitRect(int i) const;

private:
  void BuildHitRects();

  WDL_TypedBuf<IRECT> mHitRects;
  bool mFramesSideBySide;
  int mNFrames;
};

// An on/off area that paints nothing: a click turns a value below 0.5 to 1
// and anything else to 0.
class IInvisibleSwitchControl : public IControl
{
public:
  IInvisibleSwitchControl(IPlugBase* plug, const IRECT& rect, int paramIdx);

  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  bool Paint(IGraphics& graphics) override { return true; }
};

// A row (direction 1) or column (any other) of n buttons spread evenly over
// the rectangle, button 0 first or, reversed, last. The strip's frame 1 is a
// button that is off, frame 2 the one that is on. Clicking button i sets
// i / (n - 1) (0 for a single button, whose gap is 0); a right click only
// prompts. At most 65536 buttons; a count below 1 gives none.
class IRadioButtonsControl : public IControl
{
public:
  IRadioButtonsControl(IPlugBase* plug, const IRECT& rect, int paramIdx, int nButtons,
                       const IBitmapStrip& bitmap, int direction = 0, bool reverse = false);

  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  bool Paint(IGraphics& graphics) override;

  int NButtons() const { return mRECTs.GetSize(); }
  IRECT ButtonRect(int i) const;
  // The button shown on at the current value.
  int ActiveButton() const;

  static constexpr int kMaxButtons = 65536;

private:
  WDL_TypedBuf<IRECT> mRECTs;
  IBitmapStrip mBitmap;
};

// A momentary switch: the press steps it like a switch (0 to 1 with two
// frames), the release sets it back to 0; both push.
class IContactControl : public ISwitchControl
{
public:
  IContactControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                  int blendMethod = kMixAlpha);

  void HandleMouseUp(int x, int y, IMouseState* pMod) override;
};

// A switch that shows its frame over the draw rectangle while on (value 0.5
// or more) and nothing while off. While off it takes clicks only inside the
// target area, while on anywhere on the overlay; the rectangle it hit-tests
// follows the value of the last paint.
class IBitmapOverlayControl : public ISwitchControl
{
public:
  IBitmapOverlayControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                        const IRECT& targetArea, int blendMethod = kMixAlpha);

  bool Paint(IGraphics& graphics) override;

  const IRECT& GetTargetArea() const { return mTargetArea; }

private:
  IRECT mTargetArea;
};
