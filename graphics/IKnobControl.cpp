/*
 * Turns mouse drags and wheel notches into knob value changes, and paints a knob as the
 * bitmap-strip frame that its value selects. The text variant also places a value-text rectangle
 * around the image, formats the parameter's value and unit at every paint, and opens a typed-value
 * prompt when that text is clicked. Each input handler changes the value through SetValue and then
 * pushes it with CommitEdit.
 */
#include "IKnobControl.h"

#include "IBitmapControl.h"
#include "IGraphics.h"
#include "IParam.h"
#include "IPlugBase.h"

#include <cmath>
#include <cstdio>

IKnobControl::IKnobControl(IPlugBase* plug, const IRECT& rect, int paramIdx, int direction,
                           double gearing)
    : IControl(plug, rect, paramIdx), mDirection(direction), mGearing(gearing)
{
}

void IKnobControl::HandleMouseDrag(int x, int y, int dX, int dY, IMouseState* pMod)
{
  double gearing = mGearing;
  if (pMod && (pMod->C || pMod->S)) gearing *= 10.0;
  // The vertical span is T - B, a negative height, so dragging up (negative dY) raises the value:
  // height 50, gearing 4 and dY -50 give -50 / -50 / 4 = +0.25.
  const double span =
      mDirection == kVertical ? double(mRECT.T - mRECT.B) : double(mRECT.R - mRECT.L);
  const double delta = mDirection == kVertical ? double(dY) : double(dX);
  // A zero span, or a zero or non-finite gearing, would divide to infinity or NaN, so the value is
  // left as it is but is still pushed below.
  if (span != 0.0 && gearing != 0.0 && std::isfinite(gearing))
    SetValue(GetValue() + delta / span / gearing);
  CommitEdit();
}

void IKnobControl::HandleWheel(int x, int y, IMouseState* pMod, int notches)
{
  const double step = pMod && (pMod->C || pMod->S) ? 0.001 : 0.01;
  SetValue(GetValue() + notches * step);
  CommitEdit();
}

IKnobMultiControl::IKnobMultiControl(IPlugBase* plug, int x, int y, int paramIdx,
                                     const IBitmapStrip& bitmap, int direction, double gearing)
    : IKnobControl(plug, IRECT(x, y, x + bitmap.W, y + bitmap.H / bitmap.FrameCount()), paramIdx,
                   direction, gearing),
      mBitmap(bitmap)
{
}

bool IKnobMultiControl::Paint(IGraphics& graphics)
{
  const int frame = IBitmapControl::FrameForValue(GetValue(), mBitmap.FrameCount());
  const IChannelBlend blend = GetBlend();
  return graphics.BlitBitmapFrame(mBitmap, mRECT, frame, &blend);
}

IRECT IKnobMultiControlText::PlaceText(const IRECT& img, int s, int code, int off)
{
  const int th = s + 4;
  // This is the top of a text centred on the image, moved by the offset and 2 px: text size 12
  // (height 16) over an image from 0 to 40 gives 0 + 20 - 8 + 2 = 14.
  const int yc = img.T + (img.B - img.T) / 2 - th / 2 + off + 2;
  switch (code)
  {
  case kTextBelow:
    return IRECT(img.L, img.B + off + 4, img.R, img.B + off + 4 + th);
  case kTextAbove:
    return IRECT(img.L, img.T - th - 4, img.R, img.T);
  case kTextCentred:
    return IRECT(img.L, yc, img.R, yc + th);
  case kTextLeft:
    // The rectangle is as wide as the image and ends at the image's left edge.
    return IRECT(2 * img.L - img.R, yc, img.L, yc + th);
  case kTextRight:
    return IRECT(img.R + 2, yc, img.R + 2 + 6 * s, yc + th);
  case kTextLowerRight:
    return IRECT(img.R - 4, img.B - th, img.R - 4 + 6 * s, img.B);
  default:
    return IRECT();
  }
}

IKnobMultiControlText::IKnobMultiControlText(IPlugBase* plug, int x, int y, int paramIdx,
                                             const IBitmapStrip& bitmap, const IText& text,
                                             bool showLabel, int textPosition, int offset)
    : IKnobMultiControl(plug, x, y, paramIdx, bitmap, kVertical, 4.0), mShowLabel(showLabel)
{
  mText = text;
  mDisablePrompt = false;
  mImgRECT = mRECT;
  mTextRECT = PlaceText(mImgRECT, mText.mSize, textPosition, offset);
  // Paint re-anchors mTextRECT to the measured text, so the area as placed is kept apart for
  // GetRepaintRECT.
  mTextAreaRECT = mTextRECT;
  // Stretches the matching edge of mTargetRECT out to the text so that clicks on the text reach
  // this control; a centred text shares the image's columns, so no edge moves.
  switch (textPosition)
  {
  case kTextBelow:
    mTargetRECT.B = mTextRECT.B;
    break;
  case kTextAbove:
    mTargetRECT.T = mTextRECT.T;
    break;
  case kTextLeft:
    mTargetRECT.L = mTextRECT.L;
    break;
  case kTextRight:
  case kTextLowerRight:
    mTargetRECT.R = mTextRECT.R;
    break;
  default:
    break;
  }
}

IKnobMultiControlText::~IKnobMultiControlText() = default;

IRECT IKnobMultiControlText::GetRepaintRECT() const
{
  return mRECT.Union(mTextAreaRECT).Union(mTextRECT);
}

void IKnobMultiControlText::FormatValueText()
{
  mStr.Set("");
  IParam* param = GetParam();
  if (!param) return;
  char value[IParam::kFormatSize];
  char label[IParam::kTextSize];
  {
    // The parameter changes under the plug-in's lock on the audio thread.
    WDL_MutexLock lock(&mPlug->GetMutex());
    // Value and label are copied into locals while the lock is held, so the string work below runs
    // without holding it.
    param->FormatCurrent(value, sizeof(value));
    std::snprintf(label, sizeof(label), "%s", param->LabelText());
  }
  mStr.Set(value);
  // An empty value gets no label either, so the string stays empty and Paint draws no text.
  if (!*value) return;
  if (mShowLabel && *label)
  {
    mStr.Append(" ");
    mStr.Append(label);
  }
}

bool IKnobMultiControlText::Paint(IGraphics& graphics)
{
  IKnobMultiControl::Paint(graphics);
  FormatValueText();
  if (!mStr.GetLength()) return true;
  graphics.ComputeTextRect(mText, mStr.Get(), mTextRECT);
  return graphics.PaintText(mText, mStr.Get(), mTextRECT);
}

void IKnobMultiControlText::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  if (mTextRECT.Contains(x, y) && mParamIdx >= 0 && !mDisablePrompt)
  {
    IParam* param = GetParam();
    IGraphics* g = IGraphics::Of(mPlug);
    if (param && g)
    {
      IRECT r = mTextRECT;
      g->PromptParamValue(this, param, &r);
    }
    SetRedraw();
    return;
  }
  HandleMouseDrag(x, y, 0, 0, pMod); // a drag without movement: pushes the value as it stands
}
