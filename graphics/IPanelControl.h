#pragma once
// IPanelControl: a rectangle filled with one colour, bound to no parameter;
// IGraphics::AddPanelBackground makes one as the editor's background. Part
// of the control library (qv_controls). UI thread.

#include "IColor.h"
#include "IControl.h"

class IPanelControl : public IControl
{
public:
  IPanelControl(IPlugBase* plug, const IRECT& rect, const IColor& color);

  // Fills the draw rectangle with the colour and the control's blend.
  bool Paint(IGraphics& graphics) override;

  const IColor& GetColor() const { return mColor; }

private:
  IColor mColor;
};
