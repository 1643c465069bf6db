#pragma once
// Knobs. IKnobControl turns drags and wheel turns into value changes;
// IKnobMultiControl paints one frame of a film strip; IKnobMultiControlText
// also shows its parameter's value text near the image and prompts for a
// typed value when that text is clicked. UI thread, apart from the value
// paths of IControl.

#include "IControl.h"
#include "WDL_String.h"

enum KnobDirection
{
  kVertical = 0,
  kHorizontal = 1
};

class IKnobControl : public IControl
{
public:
  IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, int direction = kVertical,
               double gearing = 4.0);

  // Moving by the control's height (or width) changes the value by 1 / gearing;
  // shift or control make it ten times finer. A zero-sized rectangle or a
  // zero gearing leaves the value alone.
  void HandleMouseDrag(int x, int y, int dX, int dY, IMouseState* pMod) override;
  // Each notch adds 0.01 (0.001 with shift or control).
  void HandleWheel(int x, int y, IMouseState* pMod, int notches) override;

  int GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }
  void SetGearing(double gearing) { mGearing = gearing; }

protected:
  int mDirection;
  double mGearing;
};

class IKnobMultiControl : public IKnobControl
{
public:
  IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                    int direction = kVertical, double gearing = 4.0);

  bool Paint(IGraphics& graphics) override;

  const IBitmapStrip& GetBitmap() const { return mBitmap; }

protected:
  IBitmapStrip mBitmap;
};

// Where IKnobMultiControlText places its value text.
enum KnobTextPosition
{
  kTextBelow = 0,
  kTextAbove = 1,
  kTextCentred = 2,
  kTextLeft = 3,
  kTextRight = 4,
  kTextLowerRight = 5
};

class IKnobMultiControlText : public IKnobMultiControl
{
public:
  IKnobMultiControlText(IPlugBase* plug, int x, int y, int paramIdx, const IBitmapStrip& bitmap,
                        const IText& text, bool showLabel = true, int textPosition = kTextBelow,
                        int offset = 0);
  ~IKnobMultiControlText() override;

  // A press on the value text prompts for a typed value; anywhere else it is
  // a drag without movement.
  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  bool Paint(IGraphics& graphics) override;
  // The image, the place reserved for the text and the text as last painted.
  IRECT GetRepaintRECT() const override;

  const IRECT& GetTextRECT() const { return mTextRECT; }
  const IRECT& GetImageRECT() const { return mImgRECT; }
  const char* GetShownText() const { return mStr.Get(); }
  bool GetShowLabel() const { return mShowLabel; }

  // The text rectangle a position code gives for an image rectangle, a text
  // size and an offset; (0, 0, 0, 0) for an unknown code.
  static IRECT PlaceText(const IRECT& image, int textSize, int textPosition, int offset);

private:
  // The value text, formatted under the plug-in's lock.
  void FormatValueText();

  IRECT mTextRECT;     // re-anchored to the measured text by every paint
  IRECT mTextAreaRECT; // the text rectangle as first placed
  IRECT mImgRECT;
  WDL_String mStr;
  bool mShowLabel;
};
