// IPlugBase: framework helpers for effects and adapters: version numbers and
// texts, the plug-in interface's name, the beat length, channel queries and
// labels, mixing into the host's float outputs, and sending MIDI lists.

#include "IPlugBase.h"

#include "IPlugVersion.h"

#include <cmath>

int IPlugBase::HostVersionNumber(bool decimal)
{
  QueryHost(); // an adapter may identify its host only now
  return decimal ? VersionAsDecimal(mHostVersion) : mHostVersion;
}

int IPlugBase::EffectVersionNumber(bool decimal) const
{
  return decimal ? VersionAsDecimal(mVersion) : mVersion;
}

void IPlugBase::FormatHostVersion(char* out, int outSize)
{
  QueryHost();
  FormatVersionText(mHostVersion, out, outSize);
}

void IPlugBase::FormatEffectVersion(char* out, int outSize) const
{
  FormatVersionText(mVersion, out, outSize);
}

const char* IPlugBase::PluginApiName()
{
  return PluginApiDisplayName(PluginApiCode());
}

double IPlugBase::BeatLengthInSamples()
{
  const double tempo = TransportTempo();
  return (tempo > 0.0 && std::isfinite(tempo)) ? mSampleRate * 60.0 / tempo : 0.0;
}

void IPlugBase::ResetExtraChannelConnections()
{
  for (int i = 2, n = NInChannels(); i < n; ++i)
  {
    InputChannelRecord* in = mInChannels.Get(i);
    in->mConnected = false;
    *in->mDataSlot = in->mScratch.Get();
  }
  // An output is connected only when it has somewhere to write: processing
  // writes through its data slot.
  for (int i = 2, n = NOutChannels(); i < n; ++i)
  {
    OutputChannelRecord* out = mOutChannels.Get(i);
    out->mConnected = *out->mDataSlot != nullptr;
  }
}

bool IPlugBase::InputChannelIsConnected(int idx) const
{
  const InputChannelRecord* in = mInChannels.Get(idx);
  return in && in->mConnected;
}

bool IPlugBase::OutputChannelIsConnected(int idx) const
{
  const OutputChannelRecord* out = mOutChannels.Get(idx);
  return out && out->mConnected;
}

void IPlugBase::LabelInputChannel(int idx, const char* text)
{
  if (InputChannelRecord* in = mInChannels.Get(idx)) in->mLabel.Set(text ? text : "");
}

void IPlugBase::LabelOutputChannel(int idx, const char* text)
{
  if (OutputChannelRecord* out = mOutChannels.Get(idx)) out->mLabel.Set(text ? text : "");
}

void IPlugBase::ProcessBlockAccumulate(int nFrames)
{
  nFrames = ClampFrames(nFrames);
  ProcessBlockDouble(NInChannels() > 0 ? mInData.Get() : nullptr,
                     NOutChannels() > 0 ? mOutData.Get() : nullptr, nFrames);
  if (nFrames <= 0) return;
  for (int i = 0, n = NOutChannels(); i < n; ++i)
  {
    const OutputChannelRecord* out = mOutChannels.Get(i);
    const double* src = *out->mDataSlot;
    float* dst = out->mFloatDest;
    if (!out->mConnected || !src || !dst) continue;
    for (int s = 0; s < nFrames; ++s)
      dst[s] += static_cast<float>(src[s]);
  }
}

bool IPlugBase::SendMidiEventsToHost(const WDL_TypedBuf<IMidiEvent>* events)
{
  if (!events) return true;
  bool all = true;
  for (int i = 0, n = events->GetSize(); i < n; ++i)
  {
    IMidiEvent msg = events->Get()[i];
    all = SendMidiToHost(&msg) && all;
  }
  return all;
}
