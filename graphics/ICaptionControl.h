#pragma once
// ICaptionControl: shows its parameter's current value as text (with the
// label when asked) and prompts for a new value when clicked. Part of the
// control library (qv_controls). UI thread.

#include "ITextControl.h"

class ICaptionControl : public ITextControl
{
public:
  ICaptionControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IText& text,
                  bool showLabel = true);

  // The left or the right button prompts; a press with neither does nothing.
  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  void HandleDoubleClick(int x, int y, IMouseState* pMod) override;
  // Formats the value at the time of painting; a caption whose parameter
  // does not exist paints nothing.
  bool Paint(IGraphics& graphics) override;

private:
  bool mShowLabel;
};
