// Operations over the control list for the control library: hiding,
// clamping and setting the controls of a parameter, tooltips, the painting
// rule, the idle pass and the parameter under the mouse. UI thread.

#include "IGraphics.h"

#include "IControl.h"
#include "IParam.h"
#include "IPlugBase.h"

#include <cmath>

void IGraphics::HideControlsOfParam(int paramIdx, bool hide)
{
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
  {
    IControl* c = mControls.Get(i);
    // Only a control's main binding is checked; auxiliary entries are not hidden.
    if (c->ParamIdx() == paramIdx) c->SetHidden(hide);
  }
}

void IGraphics::ClampControlsOfParam(int paramIdx, double lo, double hi, bool normalized)
{
  if (!normalized)
  {
    // Plain bounds mean nothing without the parameter that converts them.
    IParam* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!param) return;
    // Both bounds are converted separately through the same parameter.
    lo = param->NormalizeValue(lo);
    hi = param->NormalizeValue(hi);
  }
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
  {
    IControl* c = mControls.Get(i);
    if (c->ParamIdx() == paramIdx) c->Clamp(lo, hi);
  }
}

void IGraphics::SetControlValueAt(int controlIdx, double normalized)
{
  // GetControl gives null outside the list, so an index out of range does nothing.
  if (IControl* c = mControls.Get(controlIdx)) c->SetValueFromParam(normalized);
}

void IGraphics::CopyParamNamesToTooltips()
{
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
  {
    IControl* c = mControls.Get(i);
    // A control bound to no parameter keeps whatever tooltip it already had.
    if (IParam* param = c->GetParam()) c->SetTooltip(param->NameText());
  }
}

void IGraphics::SetControlsFromEntry(int paramIdx, double normalized)
{
  // The whole loop is reported to the host as one edit gesture; if a gesture on this parameter is
  // already open, the loop runs inside it.
  AsEditGesture(paramIdx,
                [&]
                {
                  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
                  {
                    IControl* c = mControls.Get(i);
                    if (c->ParamIdx() == paramIdx) c->SetValueFromEntry(normalized);
                  }
                });
}

void IGraphics::SetStrictPainting(bool strict)
{
  mStrict = strict;
  // Every control is marked dirty so that clamp bounds set in the meantime take effect at the next
  // paint.
  MarkAllControlsDirty();
}

void IGraphics::IdleControls()
{
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
    mControls.Get(i)->IdleTick();
}

int IGraphics::ParamUnderMouse(int x, int y)
{
  // A control holding the mouse wins over hit testing, so a drag that leaves the control still
  // reports its parameter.
  int idx = mMouseCapture;
  if (idx < 0)
  {
    // Controls are searched from the last added (topmost) down, skipping hidden and grayed ones.
    for (int i = mControls.GetSize() - 1; i >= 0; --i)
    {
      IControl* c = mControls.Get(i);
      if (!c->IsHidden() && !c->IsGrayed() && c->HitTest(x, y))
      {
        idx = i;
        break;
      }
    }
  }
  // Index 0 is the background, so it gives -1, just like no hit; for example, a capture at index 0
  // reports -1.
  const IControl* c = idx > 0 ? mControls.Get(idx) : nullptr;
  const int paramIdx = c ? c->ParamIdx() : -1;
  // The result is stored atomically so that TakeLastClickedParam can take it from any thread.
  mLastClickedParam.store(paramIdx);
  return paramIdx;
}
