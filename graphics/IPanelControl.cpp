/*
 * Fills a rectangle with one colour; as the editor background it goes first in the control list,
 * under the list's mutex, and is freed if the insert fails.
 */
#include "IPanelControl.h"

#include "IGraphics.h"

IPanelControl::IPanelControl(IPlugBase* plug, const IRECT& rect, const IColor& color)
    : IControl(plug, rect, -1, IChannelBlend(kMixAlpha, 1.0f)), mColor(color)
{
}

bool IPanelControl::Paint(IGraphics& graphics)
{
  const IChannelBlend blend = GetBlend();
  graphics.FillRectArea(&mColor, &mRECT, &blend);
  return true;
}

void IGraphics::AddPanelBackground(const IColor* color)
{
  if (!color) return;
  IControl* c = new IPanelControl(mPlug, IRECT(0, 0, mWidth, mHeight), *color);
  WDL_MutexLock lock(ControlListMutex());
  if (!mControls.Insert(0, c)) delete c;
}
