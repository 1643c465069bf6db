// IPlugBase: construction, description, host identification, bus names,
// parameter changes from outside and attaching the editor surface.

#include "IPlugBase.h"

#include "IPlugText.h"
#include "IPlugTrace.h"

#include <cmath>

namespace
{
template <class T> void DeleteAll(WDL_PtrList<T>& list)
{
  // Empty(true) deletes each element as it clears the list.
  list.Empty(true);
}

void SetBusName(WDL_PtrList<WDL_String>& names, int idx, const char* name)
{
  // Deleting idx and then inserting there replaces a name in place; an idx at or past the end
  // appends instead, so naming input 1 of an empty list puts the name at position 0.
  names.Delete(idx, true);
  WDL_String* text = new WDL_String(name ? name : "");
  if (idx >= names.GetSize())
    names.Add(text);
  else
    names.Insert(idx, text);
}
} // namespace

IPlugBase::IPlugBase(const IPlugDescription& d)
    : mUniqueID(d.mUniqueID), mMfrID(d.mMfrID), mVersion(d.mVersion), mAPI(d.mPluginApi),
      mStateChunks(d.mDoesChunks), mIsInst(d.mIsInstrument), mDoesMIDI(d.mDoesMidi),
      mLatency(d.mLatency > 0 ? d.mLatency : 0)
{
  EmitTrace("IPlugBase::IPlugBase", __LINE__, "%s:%s", d.mEffectName ? d.mEffectName : "",
            TraceTimestamp());

  // Each parameter and preset starts as a default object; the effect sets them up later.
  for (int i = 0; i < d.mNParams; ++i)
    mParams.Add(new IParam);
  for (int i = 0; i < d.mNPresets; ++i)
    mPresets.Add(new PresetSlot);

  CopyTextField(mEffectName, d.mEffectName);
  CopyTextField(mProductName, d.mProductName);
  CopyTextField(mMfrName, d.mMfrName);

  int nIn = 0, nOut = 0;
  // A malformed channel-I/O text is only traced; the pairs read and the largest counts still size
  // the channels.
  if (!ParseChannelIOSpec(d.mChannelIO, mChannelIO, &nIn, &nOut))
    EmitTrace("IPlugBase::IPlugBase", __LINE__, "%s", "channelIOStrValid");

  // The data-pointer arrays never change size after this, so the channel
  // records may keep pointers to their entries.
  mInData.Resize(nIn);
  mInData.Zero();
  mOutData.Resize(nOut);
  mOutData.Zero();
  // The channel counts are the largest over all pairs: "1-1 2-2" gives 2 inputs and 2 outputs.
  for (int i = 0; i < nIn; ++i)
    mInChannels.Add(new InputChannelRecord(mInData.Get() + i));
  for (int i = 0; i < nOut; ++i)
    mOutChannels.Add(new OutputChannelRecord(mOutData.Get() + i));
}

IPlugBase::~IPlugBase()
{
  delete mGraphics;
  mGraphics = nullptr;
  DeleteAll(mParams);
  DeleteAll(mPresets);
  DeleteAll(mInChannels);
  DeleteAll(mOutChannels);
  DeleteAll(mChannelIO);
  DeleteAll(mInputBusNames);
  DeleteAll(mOutputBusNames);
  delete mDelay;
  // Emptied without deleting, since its entries belong to the parameters.
  mParamGroups.Empty();
}

void IPlugBase::CreateLatencyDelayLine()
{
  // Builds the delay line once; a second call, or an object with no inputs, leaves things as they
  // are.
  if (mDelay || NInChannels() < 1) return;
  mDelay = new LatencyDelayLine(NInChannels(), NOutChannels(), mLatency);
}

bool IPlugBase::LegalIO(int nIn, int nOut)
{
  bool legal = false;
  // Stops at the first pair that matches; with pairs 1-1 and 2-2, the request (-1, 2) matches the
  // second.
  for (int i = 0, n = mChannelIO.GetSize(); i < n && !legal; ++i)
  {
    const ChannelIOSpec* pair = mChannelIO.Get(i);
    legal = (nIn < 0 || nIn == pair->mIn) && (nOut < 0 || nOut == pair->mOut);
  }
  EmitTrace("IPlugBase::LegalIO", __LINE__, "%d:%d:%s", nIn, nOut, legal ? "legal" : "illegal");
  return legal;
}

void IPlugBase::SetHost(const char* hostName, int hostVersion)
{
  mHost = IdentifyHost(hostName);
  mHostVersion = hostVersion;
}

void IPlugBase::SetInputBusName(int idx, const char* name)
{
  // Any other input index is ignored.
  if (idx == 0 || idx == 1) SetBusName(mInputBusNames, idx, name);
}

void IPlugBase::SetOutputBusName(int idx, const char* name)
{
  if (idx >= 0) SetBusName(mOutputBusNames, idx, name);
}

const char* IPlugBase::InputBusName(int idx) const
{
  const WDL_String* name = mInputBusNames.Get(idx);
  return name ? name->Get() : "";
}

const char* IPlugBase::OutputBusName(int idx) const
{
  const WDL_String* name = mOutputBusNames.Get(idx);
  return name ? name->Get() : "";
}

void IPlugBase::ResetProcessing()
{
  WDL_MutexLock lock(&mMutex);
}

void IPlugBase::ParamValueChanged(int paramIdx, bool restoring)
{
  // The lock is recursive, so the setters below can call this while they already hold it.
  WDL_MutexLock lock(&mMutex);
}

void IPlugBase::ActivationChanged(bool active)
{
  WDL_MutexLock lock(&mMutex);
}

void IPlugBase::MidiReceived(IMidiEvent* msg)
{
  SendMidiToHost(msg);
}

void IPlugBase::SetParameterFromGUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  // The checks come before the lock, so a bad index or value never waits on the mutex.
  if (!param || !std::isfinite(normalizedValue)) return;
  WDL_MutexLock lock(&mMutex);
  param->SetFromNormalized(normalizedValue);
  InformHostOfParamChange(paramIdx, normalizedValue);
  ParamValueChanged(paramIdx, false);
}

void IPlugBase::SetParameterFromHost(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param || !std::isfinite(normalizedValue)) return;
  WDL_MutexLock lock(&mMutex);
  param->SetFromNormalized(normalizedValue);
  // The controls get the normalised value as the host sent it, not the parameter's step-rounded
  // value.
  if (mGraphics) mGraphics->SetControlsFromParam(paramIdx, normalizedValue, true);
  ParamValueChanged(paramIdx, false);
}

void IPlugBase::SetParameterValueFromHost(int paramIdx, double value)
{
  IParam* param = GetParam(paramIdx);
  if (!param || !std::isfinite(value)) return;
  WDL_MutexLock lock(&mMutex);
  param->Set(value);
  // Unlike the normalised path, this hands the controls the clamped plain value.
  if (mGraphics) mGraphics->SetControlsFromParam(paramIdx, param->Value(), false);
  ParamValueChanged(paramIdx, false);
}

void IPlugBase::AttachEditorSurface(IEditorSurface* surface)
{
  if (!surface) return;
  WDL_MutexLock lock(&mMutex);
  // The controls are filled before the bitmaps are made, all under the lock, so no parameter
  // change can slip in between.
  for (int i = 0, n = NParams(); i < n; ++i)
    surface->SetControlsFromParam(i, GetParam(i)->NormalizedValue(), true);
  surface->CreateDrawBitmaps();
  // Attaching the same surface again keeps it; a different surface deletes the old one and
  // replaces it.
  if (mGraphics != surface) delete mGraphics; // a surface attached earlier is owned too
  mGraphics = surface;
}
