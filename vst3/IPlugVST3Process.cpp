// IPlugVST3: the process call (host's audio thread, under the plug mutex):
// parameter automation, MIDI events, binding the host's buses, processing in
// blocks, and the transport answers the effect may ask for while processing.
#include "IPlugVST3.h"

#include "WDL_Mutex.h"

#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Channel pointers are offset into the host's buffers on the stack; a bus
// wider than this binds its first kMaxBusChannels channels only.
constexpr int kMaxBusChannels = 64;

int MinInt(int a, int b)
{
  return a < b ? a : b;
}

// Channels of a host bus that can be used: its count, cut at the first null
// channel pointer, at the plug-in's channels and at kMaxBusChannels.
int UsableChannels(const AudioBusBuffers& bus, bool useDouble, int limit)
{
  // Only the pointer array that matches the sample size is inspected; the other array is ignored.
  void* const* list = useDouble ? reinterpret_cast<void* const*>(bus.channelBuffers64)
                                : reinterpret_cast<void* const*>(bus.channelBuffers32);
  if (list == nullptr || bus.numChannels <= 0) return 0;
  // Example: an 8-channel host bus with limit 2 gives n = 2, and the loop below stops earlier at a
  // null pointer, so a 4-wide bus whose third pointer is null yields 2.
  const int n = MinInt(MinInt(bus.numChannels, limit), kMaxBusChannels);
  int usable = 0;
  while (usable < n && list[usable] != nullptr)
    ++usable;
  return usable;
}

// Per-channel pointers moved forward to the current piece of the host block. Only the array that
// matches the sample size is filled.
struct OffsetBuffers
{
  double* d[kMaxBusChannels];
  float* f[kMaxBusChannels];
};

void OffsetChannels(const AudioBusBuffers& bus, bool useDouble, int count, int start,
                    OffsetBuffers& out)
{
  // start is the frame offset of the current piece within the host buffers; with a block size of
  // 512, the third piece starts at frame 1024.
  for (int c = 0; c < count; ++c)
  {
    if (useDouble)
      out.d[c] = bus.channelBuffers64[c] + start;
    else
      out.f[c] = bus.channelBuffers32[c] + start;
  }
}
} // namespace

tresult IPlugVST3::process(ProcessData& data)
{
  // Misuse is only reported; the call still goes on to process.
  if (!IsActive())
    ReportHostMisuse(HostMisuse::kProcessWhileInactive, "IPlugVST3::process", __LINE__);
  // The lock is held for the whole call, so set-up, bus-arrangement and state calls, which take
  // the same mutex, never land in the middle of a block.
  WDL_MutexLock lock(&GetMutex());

  // The context is copied so that transport queries made during processing read this block's
  // values. Without a context, the previous block's values stay.
  if (data.processContext != nullptr) mProcessContext = *data.processContext;
  // Parameters and events are applied before any audio and before the early returns below, so
  // zero-length calls still deliver automation and MIDI.
  ApplyParameterChanges(data.inputParameterChanges);
  if (DoesMIDI()) ReceiveEvents(data.inputEvents);

  // The buffers hold the sample size the host filled them with.
  if (data.symbolicSampleSize != kSample32 && data.symbolicSampleSize != kSample64)
    return kResultOk;
  const bool useDouble = data.symbolicSampleSize == kSample64;
  const int nFrames = data.numSamples;
  if (nFrames <= 0) return kResultOk;

  const int block = GetBlockSize();
  if (block <= 0)
  {
    // Not set up yet: no scratch buffers to work in.
    SilenceOutputs(data, useDouble);
    return kResultOk;
  }

  // Blocks longer than the set-up's maximum run in pieces of the block size.
  for (int start = 0; start < nFrames; start += block)
  {
    // Example: 1200 host frames with a block size of 512 run as pieces of 512, 512 and 176 frames.
    const int n = MinInt(block, nFrames - start);
    BindBuses(data, start, n, useDouble);
    // Bypass changes only in ApplyParameterChanges, which ran before this loop, so every piece of
    // one call takes the same branch.
    if (IsBypassed())
      useDouble ? PassThrough(n) : PassThroughFloat(n);
    else
      useDouble ? RunProcessing(n) : RunProcessingFloat(n);
  }
  return kResultOk;
}

void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes)
{
  if (changes == nullptr) return;
  const int nParams = NParams();
  for (int32 i = 0, count = changes->getParameterCount(); i < count; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (queue == nullptr) continue;
    const int32 points = queue->getPointCount();
    int32 offset = 0;
    ParamValue value = 0.0;
    // Only the last point of each queue is used. Earlier points and the sample offsets are
    // dropped, so a change takes effect for the whole host block.
    if (points <= 0 || queue->getPoint(points - 1, offset, value) != kResultOk) continue;
    if (!std::isfinite(value)) continue;
    value = value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;

    const ParamID id = queue->getParameterId();
    if (id == kBypassParam)
    {
      // Values above 0.5 mean bypassed, and SetBypassed is called only when the state actually
      // changes.
      const bool bypassed = value > 0.5;
      if (bypassed != IsBypassed()) SetBypassed(bypassed);
    }
    else if (id == kPresetParam)
    {
      // The normalised value is scaled by the preset count and truncated; for example, 4 presets
      // and 0.6 give 2.4, which selects preset 2.
      LoadPreset(static_cast<int>(value * NPresets()));
    }
    else if (id < static_cast<ParamID>(nParams))
    {
      // Identifiers below NParams are the framework parameter indices, as published.
      SetParameterFromHost(static_cast<int>(id), value);
    }
    else if (DoesMIDI() && id < static_cast<ParamID>(nParams + kNumMidiCCParams))
    {
      // Identifiers just past the framework parameters are controllers: NParams + 7 becomes
      // controller 7, carrying the normalised value with offset 0.
      IMidiEvent msg;
      msg.ClearFields();
      msg.SetControlChange(static_cast<int>(id) - nParams, value, 0);
      MidiReceived(&msg);
    }
  }
}

void IPlugVST3::ReceiveEvents(IEventList* events)
{
  if (events == nullptr) return;
  for (int32 i = 0, count = events->getEventCount(); i < count; ++i)
  {
    Event e;
    // Zeroed so that fields getEvent leaves unset hold defined values.
    std::memset(&e, 0, sizeof(e));
    if (events->getEvent(i, e) != kResultOk) continue;
    IMidiEvent msg;
    msg.ClearFields();
    if (e.type == Event::kNoteOnEvent)
    {
      // Events with a channel outside 0..15 or a pitch outside 0..127 are dropped.
      if (e.noteOn.channel < 0 || e.noteOn.channel > 15 || e.noteOn.pitch < 0 ||
          e.noteOn.pitch > 127)
        continue;
      float velocity = e.noteOn.velocity;
      velocity = velocity > 0.f ? (velocity < 1.f ? velocity : 1.f) : 0.f; // NaN gives 0
      // The velocity is scaled to 0..127 and truncated; 0.5 gives 63.
      msg.SetNoteOn(e.noteOn.pitch, static_cast<int>(velocity * 127.f), e.sampleOffset,
                    e.noteOn.channel);
    }
    else if (e.type == Event::kNoteOffEvent)
    {
      if (e.noteOff.channel < 0 || e.noteOff.channel > 15 || e.noteOff.pitch < 0 ||
          e.noteOff.pitch > 127)
        continue;
      msg.SetNoteOff(e.noteOff.pitch, e.sampleOffset, e.noteOff.channel);
    }
    else
    {
      // Event types other than note on and note off are skipped.
      continue;
    }
    MidiReceived(&msg);
  }
}

void IPlugVST3::BindBuses(ProcessData& data, int start, int nFrames, bool useDouble)
{
  const int nIn = NInChannels();
  const int nOut = NOutChannels();
  const int sc = mSideChainChannels;
  OffsetBuffers ptrs;

  // Inputs. Without host input buffers every input reads its (silent)
  // scratch, never a pointer left from an earlier block.
  const AudioBusBuffers* in0 =
      data.numInputs > 0 && data.inputs != nullptr ? &data.inputs[0] : nullptr;
  // Without a sidechain, every plug-in input comes from host input bus 0.
  if (sc == 0)
  {
    const int c0 = in0 != nullptr ? UsableChannels(*in0, useDouble, nIn) : 0;
    ConnectInputs(0, c0, true);
    // Channels the host supplies are marked connected; the remaining inputs are marked
    // unconnected.
    ConnectInputs(c0, nIn - c0, false);
    if (c0 > 0)
    {
      OffsetChannels(*in0, useDouble, c0, start, ptrs);
      useDouble ? BindInputBuffers(0, nIn, ptrs.d) : BindInputBuffersFloat(0, nIn, ptrs.f, nFrames);
    }
  }
  else
  {
    // The sidechain takes the plug-in's last input channels; with nIn 4 and sc 2, channels 0–1 are
    // main and 2–3 are sidechain.
    const int mainIn = nIn - sc > 0 ? nIn - sc : 0;
    const Bus* scBus = audioInputs.at(1);
    const AudioBusBuffers* in1 =
        data.numInputs > 1 && data.inputs != nullptr ? &data.inputs[1] : nullptr;
    const bool scActive = scBus != nullptr && scBus->isActive() && in1 != nullptr;
    // On the first piece of a call in which the sidechain turns from active to inactive,
    // ClearScratch runs once.
    if (!scActive && mSideChainActive && start == 0) ClearScratch();
    // Set only on the first piece, so the flag follows host calls, not pieces.
    if (start == 0) mSideChainActive = scActive;

    const int c0 = in0 != nullptr ? UsableChannels(*in0, useDouble, mainIn) : 0;
    const int c1 = scActive ? UsableChannels(*in1, useDouble, sc) : 0;
    ConnectInputs(0, c0, true);
    ConnectInputs(c0, mainIn - c0, false);
    ConnectInputs(mainIn, c1, true);
    ConnectInputs(mainIn + c1, sc - c1, false);
    if (c0 > 0)
    {
      OffsetChannels(*in0, useDouble, c0, start, ptrs);
      useDouble ? BindInputBuffers(0, mainIn, ptrs.d)
                : BindInputBuffersFloat(0, mainIn, ptrs.f, nFrames);
    }
    if (c1 > 0)
    {
      OffsetChannels(*in1, useDouble, c1, start, ptrs);
      useDouble ? BindInputBuffers(mainIn, sc, ptrs.d)
                : BindInputBuffersFloat(mainIn, sc, ptrs.f, nFrames);
    }
  }

  // Outputs: bus j takes the next channels; a bus the plug-in does not have,
  // or that is inactive, is bound but left unconnected.
  int s = 0;
  // When the outputs pointer is null, the loop does not run and every output is marked unconnected
  // below.
  const int numOutputs = data.outputs != nullptr ? data.numOutputs : 0;
  for (int j = 0; j < numOutputs && s < nOut; ++j)
  {
    const AudioBusBuffers& out = data.outputs[j];
    // Each bus is capped at the plug-in channels still unassigned; with 4 outputs and two stereo
    // host buses, bus 0 takes channels 0–1 and bus 1 takes channels 2–3.
    const int m = UsableChannels(out, useDouble, nOut - s);
    const Bus* bus = audioOutputs.at(j);
    const bool connected = bus != nullptr && bus->isActive();
    ConnectOutputs(s, m, connected);
    if (connected && m > 0)
    {
      OffsetChannels(out, useDouble, m, start, ptrs);
      useDouble ? BindOutputBuffers(s, m, ptrs.d) : BindOutputBuffersFloat(s, m, ptrs.f);
    }
    // The channels of an inactive bus are still counted, so later buses keep their positions.
    s += m;
  }
  // Plug-in outputs that no host channel reached are marked unconnected.
  ConnectOutputs(s, nOut - s, false);
}

void IPlugVST3::SilenceOutputs(ProcessData& data, bool useDouble)
{
  if (data.outputs == nullptr) return;
  for (int j = 0; j < data.numOutputs; ++j)
  {
    const AudioBusBuffers& out = data.outputs[j];
    // Up to kMaxBusChannels channels of every bus are cleared over the full numSamples, not per
    // piece.
    const int m = UsableChannels(out, useDouble, kMaxBusChannels);
    for (int c = 0; c < m; ++c)
    {
      if (useDouble)
        std::memset(out.channelBuffers64[c], 0,
                    sizeof(double) * static_cast<size_t>(data.numSamples));
      else
        std::memset(out.channelBuffers32[c], 0,
                    sizeof(float) * static_cast<size_t>(data.numSamples));
    }
  }
}

// ---- Transport ----

bool IPlugVST3::IsOfflineRender()
{
  return getProcessSetup().processMode == kOffline;
}

int IPlugVST3::TransportSamplePosition()
{
  // The 64-bit sample position is cut to its low 32 bits before conversion to int.
  return static_cast<int>(static_cast<uint32>(mProcessContext.projectTimeSamples));
}

double IPlugVST3::TransportTempo()
{
  return mProcessContext.tempo;
}

void IPlugVST3::TransportTimeSignature(int* numerator, int* denominator)
{
  if (numerator != nullptr) *numerator = mProcessContext.timeSigNumerator;
  if (denominator != nullptr) *denominator = mProcessContext.timeSigDenominator;
}

void IPlugVST3::FillTimeInfo(TransportInfo* info)
{
  if (info == nullptr) return;
  info->mTempo = mProcessContext.tempo;
  info->mSamplePos = static_cast<double>(mProcessContext.projectTimeSamples);
  info->mPPQPos = mProcessContext.projectTimeMusic;
  info->mLastBar = mProcessContext.barPositionMusic;
  info->mCycleStart = mProcessContext.cycleStartMusic;
  info->mCycleEnd = mProcessContext.cycleEndMusic;
  info->mNumerator = mProcessContext.timeSigNumerator;
  info->mDenominator = mProcessContext.timeSigDenominator;
  // Both flags are read from bits of the context's state word.
  info->mTransportIsRunning = (mProcessContext.state & ProcessContext::kPlaying) != 0;
  info->mTransportLoopEnabled = (mProcessContext.state & ProcessContext::kCycleActive) != 0;
}
