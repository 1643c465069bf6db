#include "IPlugRTAS.h"

#include "IPlugProcess.h"
#include "IPlugTrace.h"

namespace
{
IPlugDescription AsRtas(IPlugDescription description)
{
  description.mPluginApi = kAPIRTAS;
  return description;
}
} // namespace

IPlugRTAS::IPlugRTAS(IPlugRTASInstanceInfo, const IPlugDescription& description)
    : IPlugBase(AsRtas(description))
{
  mSideChainConnected = false;
  EmitTrace("IPlugRTAS::IPlugRTAS", __LINE__, "%s", EffectName());
  CreateLatencyDelayLine();
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  IPlugBase::ChangeBlockSize(1024);
  mPieceIn.Resize(NInChannels());
  mPieceOut.Resize(NOutChannels());
}

IPlugRTAS::~IPlugRTAS() = default;

void IPlugRTAS::AttachProcess(IPlugProcess* process)
{
  if (!process || mProcess) return;
  mProcess = process;
  DropEmptyPresets();
  // The host's block size is what it promises per call; the scratch
  // capacity is at least kMinScratchFrames whatever it says, so a host that
  // passes more (or one that could not tell and gave the fallback) is still
  // processed, in pieces if it must be.
  mHostBlockSize = process->MaxBlockSize();
  ChangeBlockSize(mHostBlockSize > kMinScratchFrames ? mHostBlockSize : kMinScratchFrames);
  HostConnectionComplete();
}

// ---- Host notifications ----

void IPlugRTAS::BeginInformHostOfParamChange(int paramIdx)
{
  if (!mProcess) return;
  if (int32_t c = mProcess->ControlOfParam(paramIdx)) mProcess->BeginControlEdit(c);
}

void IPlugRTAS::InformHostOfParamChange(int paramIdx, double)
{
  if (!mProcess || !GetParam(paramIdx)) return;
  int32_t c = mProcess->ControlOfParam(paramIdx);
  int32_t value = 0;
  if (c && mProcess->ControlValueOfParam(paramIdx, &value)) mProcess->PushControlValue(c, value);
}

void IPlugRTAS::EndInformHostOfParamChange(int paramIdx)
{
  if (!mProcess) return;
  if (int32_t c = mProcess->ControlOfParam(paramIdx)) mProcess->EndControlEdit(c);
}

void IPlugRTAS::NotifyHostPresetLoaded()
{
  for (int i = 0, n = NParams(); i < n; ++i)
  {
    BeginInformHostOfParamChange(i);
    InformHostOfParamChange(i, 0.0);
    EndInformHostOfParamChange(i);
  }
}

// ---- Transport and host ----

int IPlugRTAS::TransportSamplePosition()
{
  return mProcess ? mProcess->SamplePosition() : 0;
}

double IPlugRTAS::TransportTempo()
{
  return mProcess ? mProcess->Tempo() : 0.0;
}

void IPlugRTAS::TransportTimeSignature(int* numerator, int* denominator)
{
  if (mProcess) mProcess->TimeSignature(numerator, denominator);
}

void IPlugRTAS::FillTimeInfo(TransportInfo* info)
{
  if (!mProcess || !info) return;
  mProcess->FillTimeInfo(&info->mSamplePos, &info->mTempo, &info->mPPQPos, &info->mLastBar,
                         &info->mNumerator, &info->mDenominator, &info->mCycleStart,
                         &info->mCycleEnd, &info->mTransportIsRunning,
                         &info->mTransportLoopEnabled);
}

int IPlugRTAS::QueryHost()
{
  if (mHost == kHostUninit && mProcess) SetHost("ProTools", mProcess->HostVersion());
  return mHost;
}

void IPlugRTAS::RequestEditorResize(int width, int height)
{
  if (mProcess) mProcess->RequestHostResize(width, height);
}

void IPlugRTAS::SpareHookD()
{
  if (mProcess) mProcess->BumpChangeCount();
}

// ---- Channels and rendering ----

void IPlugRTAS::UpdateConnections(int inputs, int outputs)
{
  // The audio thread calls this before every render while the host's thread
  // may change the side chain.
  WDL_MutexLock lock(&mMutex);
  ConnectInputs(0, inputs, true);
  ConnectInputs(inputs, NInChannels(), false);
  if (mSideChainConnected && NInChannels() > 0) ConnectInputs(NInChannels() - 1, 1, true);
  ConnectOutputs(0, outputs, true);
  ConnectOutputs(outputs, NOutChannels(), false);
}

void IPlugRTAS::SetSideChainConnected(bool connected)
{
  if (connected == mSideChainConnected) return;
  WDL_MutexLock lock(&mMutex);
  ClearScratch();
  mSideChainConnected = connected;
}

void IPlugRTAS::ProcessHostBuffers(float** inputs, float** outputs, int nFrames)
{
  RenderHostBuffers(inputs, outputs, nFrames, false);
}

void IPlugRTAS::BypassHostBuffers(float** inputs, float** outputs, int nFrames)
{
  RenderHostBuffers(inputs, outputs, nFrames, true);
}

void IPlugRTAS::RenderHostBuffers(float** inputs, float** outputs, int nFrames, bool bypass)
{
  if (nFrames <= 0 || mBlockSize <= 0) return;
  WDL_MutexLock lock(&mMutex);
  // The host passes one buffer per connected channel, in channel order.
  int nIn = 0, nOut = 0;
  for (int i = 0, n = NInChannels(); i < n; ++i)
    nIn += GetInputChannel(i)->mConnected ? 1 : 0;
  for (int i = 0, n = NOutChannels(); i < n; ++i)
    nOut += GetOutputChannel(i)->mConnected ? 1 : 0;
  float** pieceIn = mPieceIn.Get();
  float** pieceOut = mPieceOut.Get();
  for (int done = 0; done < nFrames;)
  {
    const int n = nFrames - done < mBlockSize ? nFrames - done : mBlockSize;
    for (int i = 0; i < nIn; ++i)
      pieceIn[i] = inputs && inputs[i] ? inputs[i] + done : nullptr;
    for (int i = 0; i < nOut; ++i)
      pieceOut[i] = outputs && outputs[i] ? outputs[i] + done : nullptr;
    BindInputBuffersFloat(0, NInChannels(), inputs ? pieceIn : nullptr, n);
    BindOutputBuffersFloat(0, NOutChannels(), outputs ? pieceOut : nullptr);
    if (bypass)
      PassThroughFloat(n);
    else
      RunProcessingFloat(n);
    done += n;
  }
}

// ---- Host control changes ----

void IPlugRTAS::ParamFromHostControl(int controlIndex)
{
  if (!mProcess) return;
  const int p = mProcess->ParamOfControl(controlIndex);
  IParam* param = GetParam(p);
  double value = 0.0;
  if (!param || !mProcess->ParamValueOfControl(controlIndex, &value)) return;

  WDL_MutexLock lock(&mMutex);
  // The echo of our own push: the 32-bit control value is what the current
  // value maps to, so keep the current (unquantised) value.
  int32_t incoming = 0, ours = 0;
  if (mProcess->ReadControlValue(controlIndex, &incoming) == 0 &&
      mProcess->ControlValueOfParam(p, &ours) && incoming == ours)
    value = param->Value();
  // The host's entry: clamped to the range, shown in the editor, then the
  // parameter-change hook (not restoring).
  SetParameterValueFromHost(p, value);
}
