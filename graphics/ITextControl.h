#pragma once
// ITextControl: a static text in a rectangle, bound to no parameter. UI thread.

#include "IControl.h"
#include "WDL_String.h"

class ITextControl : public IControl
{
public:
  ITextControl(IPlugBase* plug, const IRECT& rect, const IText& text, const char* str = "");
  ~ITextControl() override;

  // Replaces the text and marks the control dirty; the same text changes
  // nothing.
  void SetText(const char* str);
  const char* GetTextString() const { return mStr.Get(); }

  bool Paint(IGraphics& graphics) override;

protected:
  WDL_String mStr;
};
