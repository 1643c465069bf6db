// Mouse, wheel and key dispatch, and the begin/end edit notifications that
// tell the host when a parameter gesture starts and stops.

#include "IGraphics.h"

#include "IControl.h"
#include "IPlugBase.h"

namespace
{
// The gesture AsEditGesture put off on this thread, until its change pushes
// a value: the surface and the parameter, or none.
thread_local IGraphics* tPendingOwner = nullptr;
thread_local int tPendingParam = -1;
} // namespace

IGraphics::PendingEditGesture::PendingEditGesture(IGraphics* owner, int paramIdx)
    : mOuterOwner(tPendingOwner), mOuterParam(tPendingParam)
{
  tPendingOwner = owner;
  tPendingParam = paramIdx;
}

IGraphics::PendingEditGesture::~PendingEditGesture()
{
  tPendingOwner = mOuterOwner;
  tPendingParam = mOuterParam;
}

bool IGraphics::OpenPendingEditGesture(int paramIdx, double normalized)
{
  IGraphics* owner = tPendingOwner;
  if (!owner || paramIdx != tPendingParam) return true;
  IPlugBase* plug = owner->mPlug;
  IParam* param = plug ? plug->GetParam(paramIdx) : nullptr;
  if (!param) return true;
  double current = 0.0;
  {
    WDL_MutexLock lock(&plug->GetMutex());
    current = param->NormalizedValue();
  }
  if (normalized == current) return false;
  tPendingOwner = nullptr;
  tPendingParam = -1;
  owner->BeginEditGesture(paramIdx);
  return true;
}

void IGraphics::BeginEditGesture(int paramIdx)
{
  if (paramIdx < 0 || !mPlug) return;
  if (mEditGestureParam == paramIdx) return;
  EndEditGesture();
  mEditGestureParam = paramIdx;
  mPlug->BeginInformHostOfParamChange(paramIdx);
}

void IGraphics::EndEditGesture()
{
  if (mEditGestureParam < 0) return;
  const int paramIdx = mEditGestureParam;
  mEditGestureParam = -1;
  if (mPlug) mPlug->EndInformHostOfParamChange(paramIdx);
}

int IGraphics::FindControlAt(int x, int y, bool forHover)
{
  if (mMouseCapture >= 0) return mMouseCapture;
  for (int i = mControls.GetSize() - 1; i >= 0; --i)
  {
    IControl* c = mControls.Get(i);
    if (c->IsHidden()) continue;
    if (c->IsGrayed() && !(forHover && c->GetHoverWhenGrayed())) continue;
    if (c->HitTest(x, y)) return i;
  }
  return -1;
}

void IGraphics::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  mMouseX = mMouseY = -1;
  mMouseCapture = -1;
  // A press that arrives while an earlier gesture is still open (its release
  // was lost) closes that gesture first.
  EndEditGesture();
  const int idx = FindControlAt(x, y);
  if (idx < 0) return;
  IControl* c = mControls.Get(idx);
  mMouseCapture = idx;
  mMouseX = x;
  mMouseY = y;
  const int paramIdx = c->ParamIdx();
  if (mPlug && mPlug->HostOffersParamMenu() && pMod && pMod->R && paramIdx >= 0)
  {
    mMouseX = mMouseY = -1;
    mMouseCapture = -1;
    mPlug->ShowHostParamMenu(paramIdx, x, y);
    return;
  }
  BeginEditGesture(paramIdx);
  c->HandleMouseDown(x, y, pMod);
}

void IGraphics::HandleMouseUp(int x, int y, IMouseState* pMod)
{
  const int idx = mMouseCapture >= 0 ? mMouseCapture : FindControlAt(x, y);
  mMouseX = mMouseY = -1;
  mMouseCapture = -1;
  if (IControl* c = mControls.Get(idx)) c->HandleMouseUp(x, y, pMod);
  // Only a gesture that a press began is ended, whichever control the
  // release lands on.
  EndEditGesture();
}

void IGraphics::HandleMouseDrag(int x, int y, IMouseState* pMod)
{
  IControl* c = mControls.Get(mMouseCapture);
  if (!c || (x == mMouseX && y == mMouseY)) return;
  const int dX = x - mMouseX, dY = y - mMouseY;
  mMouseX = x;
  mMouseY = y;
  c->HandleMouseDrag(x, y, dX, dY, pMod);
}

bool IGraphics::HandleDoubleClick(int x, int y, IMouseState* pMod)
{
  mMouseX = mMouseY = -1;
  mMouseCapture = -1;
  EndEditGesture();
  const int idx = FindControlAt(x, y);
  IControl* c = mControls.Get(idx);
  if (!c) return false;
  if (!c->GetDblAsSingleClick())
  {
    AsEditGesture(c->ParamIdx(), [&] { c->HandleDoubleClick(x, y, pMod); });
    return false;
  }
  // Taken as a press: the control holds the mouse and the release that
  // follows ends the gesture begun here.
  mMouseCapture = idx;
  mMouseX = x;
  mMouseY = y;
  BeginEditGesture(c->ParamIdx());
  c->HandleMouseDown(x, y, pMod);
  return true;
}

void IGraphics::HandleWheel(int x, int y, IMouseState* pMod, int notches)
{
  IControl* c = mControls.Get(mMouseCapture >= 0 ? mMouseCapture : FindControlAt(x, y));
  if (!c) return;
  AsEditGesture(c->ParamIdx(), [&] { c->HandleWheel(x, y, pMod, notches); });
}

bool IGraphics::HandleMouseHover(int x, int y, IMouseState* pMod)
{
  if (!mHandleMouseOver) return false;
  const int idx = mMouseCapture >= 0 ? mMouseCapture : FindControlAt(x, y, true);
  IControl* c = mControls.Get(idx);
  if (!c) return true;
  mMouseX = x;
  mMouseY = y;
  c->HandleMouseHover(x, y, pMod);
  if (mMouseOver >= 0 && mMouseOver != idx)
    if (IControl* old = mControls.Get(mMouseOver)) old->HandleMouseLeave();
  mMouseOver = idx;
  return true;
}

void IGraphics::HandleMouseLeave()
{
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
    mControls.Get(i)->HandleMouseLeave();
  mMouseOver = -1;
}

bool IGraphics::HandleKeyDown(int x, int y, GuiKey key)
{
  const int idx = mMouseCapture >= 0 ? mMouseCapture : FindControlAt(x, y);
  if (idx <= 0) return mKeyCatcher ? mKeyCatcher->HandleKeyDown(x, y, key) : false;
  IControl* c = mControls.Get(idx);
  return c ? c->HandleKeyDown(x, y, key) : false;
}

void IGraphics::DropMouseCapture()
{
  mMouseCapture = -1;
  mMouseX = mMouseY = -1;
}
