// The auxiliary parameters of a control and the prompt over a chosen
// rectangle. UI thread.

#include "IControl.h"

#include "IGraphics.h"
#include "IPlugBase.h"

void IControl::BindAuxParam(int paramIdx)
{
  // Entries start at 0.0; SendAuxParamsToPlug sends them as stored, with no clamping, whether or
  // not they changed.
  mAuxParams.Add(AuxParam{0.0, paramIdx});
}

IControl::AuxParam* IControl::AuxParamAt(int auxIdx)
{
  if (auxIdx < 0 || auxIdx >= mAuxParams.GetSize()) return nullptr;
  return mAuxParams.Get() + auxIdx;
}

void IControl::SendAuxParamsToPlug()
{
  if (!mPlug) return;
  for (int i = 0, n = mAuxParams.GetSize(); i < n; ++i)
  {
    const AuxParam& aux = mAuxParams.Get()[i];
    mPlug->SetParameterFromGUI(aux.mParamIdx, aux.mValue);
  }
}

void IControl::PromptForValueIn(const IRECT* rect)
{
  // Unlike PromptForValue, the rectangle is used as given, and only the index, not the parameter
  // itself, is checked here.
  if (mParamIdx < 0 || mDisablePrompt || !rect || !mPlug) return;
  IGraphics* g = IGraphics::Of(mPlug);
  if (!g) return;
  g->PromptParamValue(this, GetParam(), rect);
  SetRedraw();
}
