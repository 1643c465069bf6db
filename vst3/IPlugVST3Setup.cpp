// IPlugVST3: processing set-up (host's main thread): bus arrangements,
// sample sizes, activation, latency and tail, and the set-up of sample rate
// and block size.
#include "IPlugVST3.h"

#include "Utf16Text.h"

#include "WDL_Mutex.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

// ---- Bus arrangements ----

tresult IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                      SpeakerArrangement* outputs, int32 numOuts)
{
  if (IsActive())
    ReportHostMisuse(HostMisuse::kArrangementWhileActive, "IPlugVST3::setBusArrangements",
                     __LINE__);
  // Everything is checked first: a refused arrangement changes nothing.
  const int32 expectedIns = NInChannels() > 0 ? (mSideChainChannels != 0 ? 2 : 1) : 0;
  if (numIns != expectedIns || numOuts < 1 || outputs == nullptr ||
      (numIns > 0 && inputs == nullptr))
    return kResultFalse;

  const int a = numIns > 0 ? SpeakerCount(inputs[0]) : 0;
  const int b = SpeakerCount(outputs[0]);
  if (!LegalIO(a, b)) return kResultFalse;

  // Under the plug mutex, so that a host arranging buses while it processes
  // never changes them in the middle of a block.
  WDL_MutexLock lock(&GetMutex());
  ConnectInputs(0, NInChannels(), false);
  ConnectOutputs(0, NOutChannels(), false);

  auto replaceIfDifferent =
      [](BusList& list, int32 index, int channels, const char* name, BusType type, int32 flags)
  {
    const auto* bus = static_cast<const AudioBus*>(list.at(index));
    if (bus != nullptr && SpeakerCount(bus->getArrangement()) != channels)
      list.replace(index, std::make_unique<AudioBus>(Utf16Text(name).units, type, flags,
                                                     SpeakerArrangementForChannels(channels)));
  };
  if (numIns > 0) replaceIfDifferent(audioInputs, 0, a, "Input", kMain, BusInfo::kDefaultActive);
  replaceIfDifferent(audioOutputs, 0, b, "Output", kMain, BusInfo::kDefaultActive);
  if (mSideChainChannels != 0)
    replaceIfDifferent(audioInputs, 1, SpeakerCount(inputs[1]), "Sidechain Input", kAux, 0);
  return kResultOk;
}

// ---- IComponent / IAudioProcessor set-up ----

tresult IPlugVST3::setActive(TBool state)
{
  const bool wasActive = mActive.exchange(state != 0, std::memory_order_acq_rel);
  if (state != 0 && wasActive)
    ReportHostMisuse(HostMisuse::kActivatedTwice, "IPlugVST3::setActive", __LINE__);
  ActivationChanged(state != 0);
  return kResultOk;
}

tresult IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultOk
                                                                            : kResultFalse;
}

uint32 IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

uint32 IPlugVST3::getTailSamples()
{
  return static_cast<uint32>(GetTailSize());
}

tresult IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64)
    return kResultFalse;
  if (!(setup.sampleRate > 0.0) || !std::isfinite(setup.sampleRate) ||
      setup.maxSamplesPerBlock <= 0)
    return kResultFalse;

  // Hosts also call this while the plug-in is active (between blocks); the
  // plug mutex keeps the new set-up out of any block.
  WDL_MutexLock lock(&GetMutex());
  // The bypass state is kept: it is a parameter the host owns.
  SetSampleRate(setup.sampleRate);
  ChangeBlockSize(setup.maxSamplesPerBlock);
  ResetProcessing();
  return SingleComponentEffect::setupProcessing(setup);
}

void IPlugVST3::ChangeLatency(int nFrames)
{
  IPlugBase::ChangeLatency(nFrames);
  if (IComponentHandler* handler = getComponentHandler())
    handler->restartComponent(kLatencyChanged);
}
