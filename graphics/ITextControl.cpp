/*
 * Shows a fixed string in the control's rectangle with its text style. SetText changes it,
 * treating null as empty, and an empty string paints nothing but still reports success.
 */
#include "ITextControl.h"

#include "IGraphics.h"

#include <cstring>

ITextControl::ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str)
    : IControl(plug, rect, -1, IChannelBlend(kMixAlpha, 1.0f)), mStr(str ? str : "")
{
  mText = text;
}

ITextControl::~ITextControl() = default;

void ITextControl::SetText(const char* str)
{
  if (!str) str = "";
  if (std::strcmp(str, mStr.Get()) == 0) return;
  MarkDirty();
  mStr.Set(str);
}

bool ITextControl::Paint(IGraphics& graphics)
{
  if (!mStr.GetLength()) return true;
  IRECT r = mRECT;
  return graphics.PaintText(mText, mStr.Get(), r);
}
