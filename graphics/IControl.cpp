/*
 * Holds the value, the flags and the blend that every control shares, and links them to the
 * plug-in object. Plug-in-side changes come through SetValueFromParam and ShowNewValue, which only
 * store and mark; edits from the user go SetValue, then CommitEdit, which clamps, marks dirty and
 * sends the value on. The paint loop reads NeedsRepaint and calls MarkClean, which keeps a redraw
 * request alive for one more paint.
 */
#include "IControl.h"

#include "IGraphics.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "ITextControl.h"

#include <cmath>

IControl::IControl(IPlugBase* plug, const IRECT& rect, int paramIdx, IChannelBlend blend)
    : mPlug(plug), mRECT(rect), mTargetRECT(rect), mParamIdx(paramIdx), mBlendMethod(blend.mMethod),
      mBlendWeight(blend.mWeight)
{
}

IControl::~IControl() = default;

IParam* IControl::GetParam() const
{
  return mPlug && mParamIdx >= 0 ? mPlug->GetParam(mParamIdx) : nullptr;
}

void IControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  if (pMod && pMod->R) PromptForValue();
}

void IControl::HandleDoubleClick(int x, int y, IMouseState* pMod)
{
  // The default stays negative (unset) until SetValueFromParam records the first value the
  // parameter shows; until then a double click does nothing.
  const double def = GetDefaultValue();
  if (def >= 0.0)
  {
    SetValue(def);
    CommitEdit();
  }
}

void IControl::ShowNewValue(double v)
{
  mRedraw.store(true, std::memory_order_release);
  SetValue(v);
  MarkDirty();
}

void IControl::SetValueFromParam(double normalized)
{
  if (std::isnan(normalized)) return;
  // On the first value the default is still unset: the value is stored as value and default, so
  // the comparison below finds no change.
  if (GetDefaultValue() < 0.0)
  {
    SetValue(normalized);
    SetDefaultValue(normalized);
  }
  if (normalized != GetValue()) ShowNewValue(normalized);
}

bool IControl::SetValueFromEntry(double normalized)
{
  if (std::isnan(normalized) || normalized == GetValue()) return false;
  SetValue(normalized);
  mRedraw.store(true, std::memory_order_release);
  CommitEdit();
  return true;
}

void IControl::SetHidden(bool hide)
{
  mHidden.store(hide, std::memory_order_release);
  mRedraw.store(true, std::memory_order_release);
  mBlendWeight.store(hide ? 0.0f : 1.0f, std::memory_order_release);
  MarkDirty();
}

void IControl::SetGrayed(bool gray)
{
  mGrayed.store(gray, std::memory_order_release);
  mBlendWeight.store(gray ? 0.25f : 1.0f, std::memory_order_release);
  MarkDirty();
}

void IControl::MarkDirty()
{
  ClampValueAndMarkDirty();
}

double IControl::ClampValueAndMarkDirty()
{
  // Clamp without losing a value that another thread stores meanwhile.
  double v = mValue.load(std::memory_order_acquire);
  for (;;)
  {
    double clamped = v;
    if (clamped < mClampLo)
      clamped = mClampLo;
    else if (clamped > mClampHi)
      clamped = mClampHi;
    if (clamped == v || std::isnan(v)) break;
    // On failure v is reloaded with the stored value and the loop clamps that again. With the
    // default bounds 1.2 becomes 1.0, -0.3 becomes 0.0, and a NaN is kept as it is.
    if (mValue.compare_exchange_weak(v, clamped, std::memory_order_acq_rel))
    {
      v = clamped;
      break;
    }
  }
  mDirty.store(true, std::memory_order_release);
  return v;
}

void IControl::CommitEdit()
{
  const double v = ClampValueAndMarkDirty();
  if (!mPlug || mParamIdx < 0 || std::isnan(v)) return;
  // When the surface does not open the edit gesture, nothing is sent to the plug-in object and the
  // linked displays stay as they are.
  if (!IGraphics::OpenPendingEditGesture(mParamIdx, v)) return;
  mPlug->SetParameterFromGUI(mParamIdx, v);

  IParam* param = GetParam();
  if (!param) return;
  // A linked control that is not an ITextControl, or no linked control, is skipped.
  if (auto* display = dynamic_cast<ITextControl*>(mValDisplayControl))
  {
    char str[IParam::kFormatSize];
    {
      WDL_MutexLock lock(&mPlug->GetMutex());
      param->FormatCurrent(str, 32);
    }
    display->SetText(str);
  }
  if (auto* display = dynamic_cast<ITextControl*>(mNameDisplayControl))
    display->SetText(param->NameText());
}

void IControl::MarkClean()
{
  // Dirty takes the old redraw request, then the request is cleared: a control with redraw set
  // paints once more on the next pass before it goes clean.
  mDirty.store(mRedraw.exchange(false, std::memory_order_acq_rel), std::memory_order_release);
}

void IControl::SetAuxValueFromParam(int auxIdx, double normalized)
{
  // An index outside the list changes nothing.
  if (auxIdx < 0 || auxIdx >= mAuxParams.GetSize() || std::isnan(normalized)) return;
  AuxParam& aux = mAuxParams.Get()[auxIdx];
  if (aux.mValue != normalized)
  {
    aux.mValue = normalized;
    mRedraw.store(true, std::memory_order_release);
    MarkDirty();
  }
}

int IControl::FindAuxParam(int paramIdx) const
{
  const AuxParam* aux = mAuxParams.Get();
  for (int i = 0, n = mAuxParams.GetSize(); i < n; ++i)
    if (aux[i].mParamIdx == paramIdx) return i;
  return -1;
}

void IControl::MoveTo(int x, int y)
{
  mRECT = IRECT(x, y, x + mRECT.W(), y + mRECT.H());
  // The target rectangle is reset to the moved draw rectangle, so a custom hit area is dropped.
  mTargetRECT = mRECT;
}

void IControl::PromptForValue()
{
  IParam* param = GetParam();
  if (!param || mDisablePrompt) return;
  IGraphics* g = IGraphics::Of(mPlug);
  if (!g) return;
  IRECT r = mRECT;
  // Without a list of display texts the prompt gets a rect rebuilt around the centre through float
  // halves: L 10 and R 31 give centre 20 and half-width 10, so 10 to 30.
  if (param->DisplayTextCount() == 0)
  {
    const int cx = static_cast<int>(static_cast<float>(mRECT.L + mRECT.R) * 0.5f);
    const int cy = static_cast<int>(static_cast<float>(mRECT.T + mRECT.B) * 0.5f);
    const int hw = static_cast<int>(static_cast<float>(mRECT.R - mRECT.L) * 0.5f);
    const int hh = static_cast<int>(static_cast<float>(mRECT.B - mRECT.T) * 0.5f);
    r = IRECT(cx - hw, cy - hh, cx + hw, cy + hh);
  }
  g->PromptParamValue(this, param, &r);
  SetRedraw();
}
