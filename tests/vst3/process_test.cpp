// IPlugVST3 processing: set-up, 32- and 64-bit blocks, parameter queues,
// bypass with latency, presets, MIDI, long and early blocks, missing buffers,
// and the transport and latency notifications.
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace qvtest;

namespace
{
// Holds one reference to a ParameterChanges and releases it when the scope ends, so a list can be
// reused across several RunBlock calls.
struct Changes
{
  Changes() : list(new ParameterChanges) {}
  ~Changes() { list->release(); }
  ParameterChanges* list;
};

// Builds the ProcessData from the block and attaches the optional parameter changes, process
// context and events; a null argument means none is sent.
tresult RunBlock(PlugHandle& h, AudioBlock& block, IParameterChanges* changes = nullptr,
                 ProcessContext* context = nullptr, IEventList* events = nullptr)
{
  ProcessData data = block.Data();
  data.inputParameterChanges = changes;
  data.processContext = context;
  data.inputEvents = events;
  return h.Processor()->process(data);
}

// The parameter selects the sample size: false runs 32-bit blocks and true runs 64-bit blocks.
class ProcessBothSizes : public ::testing::TestWithParam<bool>
{
};
} // namespace

TEST_P(ProcessBothSizes, StereoBlockRunsTheEffect)
{
  const bool useDouble = GetParam();
  PlugHandle h;
  ASSERT_EQ(h.Setup(useDouble, 64), kResultOk);
  AudioBlock block(useDouble, 64, {2}, {2});
  ASSERT_EQ(RunBlock(h, block), kResultOk);
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < 64; ++s)
      ASSERT_DOUBLE_EQ(block.Out(c, s),
                       useDouble ? 2.0 * block.In(c, s) : static_cast<float>(2.0 * block.In(c, s)))
          << c << " " << s;
  // A block no longer than the set-up size reaches the effect in one call.
  EXPECT_EQ(h.plug->blockLengths, std::vector<int>{64});
}

TEST_P(ProcessBothSizes, LongerBlocksThanTheSetUpRunInPieces)
{
  const bool useDouble = GetParam();
  PlugHandle h;
  ASSERT_EQ(h.Setup(useDouble, 32), kResultOk);
  AudioBlock block(useDouble, 100, {2}, {2});
  ASSERT_EQ(RunBlock(h, block), kResultOk);
  // The set-up allows at most 32 frames per call, so 100 frames run as 32 + 32 + 32 + 4; the
  // checked samples sit on both sides of each piece border.
  EXPECT_EQ(h.plug->blockLengths, (std::vector<int>{32, 32, 32, 4}));
  for (int s : {0, 31, 32, 63, 64, 99})
    EXPECT_NEAR(block.Out(1, s), 2.0 * block.In(1, s), 1e-6) << s;
}

TEST_P(ProcessBothSizes, BlockBeforeSetUpGivesSilenceAndNoProcessing)
{
  const bool useDouble = GetParam();
  // No Setup is called, so the block comes before both set-up and activation; it is reported once,
  // and the output is zeroed without calling the effect.
  HostMisuseRecorder misuse; // a block before set-up and activation, on purpose
  PlugHandle h;
  AudioBlock block(useDouble, 256, {2}, {2});
  ASSERT_EQ(RunBlock(h, block), kResultOk);
  EXPECT_EQ(misuse.Reports(),
            std::vector<std::string>{"process called while the plug-in is inactive"});
  EXPECT_TRUE(h.plug->blockLengths.empty());
  for (int s = 0; s < 256; ++s)
    ASSERT_EQ(block.Out(0, s), 0.0);
}

TEST_P(ProcessBothSizes, MonoHostBusesUseChannelZeroOnly)
{
  const bool useDouble = GetParam();
  PlugHandle h;
  ASSERT_EQ(h.Setup(useDouble, 16), kResultOk);
  AudioBlock block(useDouble, 16, {1}, {1});
  ASSERT_EQ(RunBlock(h, block), kResultOk);
  // A one-channel host bus connects only channel 0 of the plug-in's two.
  EXPECT_TRUE(h.plug->GetInputChannel(0)->mConnected);
  EXPECT_FALSE(h.plug->GetInputChannel(1)->mConnected);
  EXPECT_FALSE(h.plug->GetOutputChannel(1)->mConnected);
  EXPECT_NEAR(block.Out(0, 5), 2.0 * block.In(0, 5), 1e-6);
}

TEST_P(ProcessBothSizes, BypassIsTheLatencyCompensatedInput)
{
  const bool useDouble = GetParam();
  TestEffectConfig config;
  config.latency = 3;
  PlugHandle h(config);
  ASSERT_EQ(h.Setup(useDouble, 8), kResultOk);
  EXPECT_EQ(h.Processor()->getLatencySamples(), 3u);
  Changes changes;
  // Bypass is switched on at offset 0 of the first block only; it stays on in the second block,
  // which carries no changes.
  changes.list->addChange(IPlugVST3::kBypassParam, 0, 1.0);
  // Two blocks of 5 frames: the output stream is the input stream 3 frames late.
  std::vector<double> in, out;
  for (int b = 0; b < 2; ++b)
  {
    AudioBlock block(useDouble, 5, {2}, {2});
    for (int s = 0; s < 5; ++s)
      block.SetIn(0, s, 0.125 * (5 * b + s + 1));
    ASSERT_EQ(RunBlock(h, block, b == 0 ? changes.list : nullptr), kResultOk);
    for (int s = 0; s < 5; ++s)
    {
      in.push_back(block.In(0, s));
      out.push_back(block.Out(0, s));
    }
  }
  EXPECT_TRUE(h.plug->IsBypassed());
  // While bypassed the effect is never called.
  EXPECT_TRUE(h.plug->blockLengths.empty());
  for (int s = 0; s < 3; ++s)
    EXPECT_EQ(out[s], 0.0);
  // Outputs 5 to 9 come from inputs 2 to 6, so the 3-frame delay carries across the boundary
  // between the two blocks.
  for (int s = 3; s < 10; ++s)
    EXPECT_DOUBLE_EQ(out[s], in[s - 3]) << s;
}

INSTANTIATE_TEST_SUITE_P(SampleSizes, ProcessBothSizes, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Double" : "Float"; });

TEST(Vst3Process, TheLastPointOfAQueueAppliesOnce)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true), kResultOk);
  Changes changes;
  changes.list->addChange(0, 0, 0.2);
  changes.list->addChange(0, 10, 0.5);
  changes.list->addChange(0, 20, 0.9);
  AudioBlock block(true, 64, {2}, {2});
  ASSERT_EQ(RunBlock(h, block, changes.list), kResultOk);
  // Three points arrive in one block, but only the last, 0.9, is applied; parameter 0 then reads
  // 90, so its plain range reaches 100.
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 90.0);
  // The change hook runs once for parameter 0, not as a restore, and the graphics get one
  // normalized update with 0.9.
  EXPECT_EQ(h.plug->hookCalls, std::vector<int>{0});
  EXPECT_EQ(h.plug->hookRestoring, std::vector<bool>{false});
  ASSERT_EQ(h.plug->Graphics()->calls.size(), 1u);
  EXPECT_EQ(h.plug->Graphics()->calls[0].idx, 0);
  EXPECT_DOUBLE_EQ(h.plug->Graphics()->calls[0].value, 0.9);
  EXPECT_TRUE(h.plug->Graphics()->calls[0].normalized);
}

TEST(Vst3Process, BypassThresholdAndPresetChanges)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true), kResultOk);
  const struct
  {
    double value;
    bool bypassed;
  } bypassCases[] = {{0.51, true}, {0.5, false}, {1.0, true}, {0.0, false}};
  for (const auto& c : bypassCases)
  {
    Changes changes;
    changes.list->addChange(IPlugVST3::kBypassParam, 0, c.value);
    AudioBlock block(true, 8, {2}, {2});
    RunBlock(h, block, changes.list);
    EXPECT_EQ(h.plug->IsBypassed(), c.bypassed) << c.value;
  }

  // 'prst' value x loads preset x * count (truncated); 1.0 names no preset.
  h.plug->GetParam(0)->Set(10.0);
  Changes none;
  none.list->addChange(IPlugVST3::kPresetParam, 0, 1.0);
  AudioBlock block(true, 8, {2}, {2});
  RunBlock(h, block, none.list);
  // A value of 1.0 gives index count, past the last preset, so nothing loads and the 10.0 set just
  // above stays.
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 10.0);
  Changes load;
  load.list->addChange(IPlugVST3::kPresetParam, 0, 0.0);
  RunBlock(h, block, load.list);
  // Value 0.0 loads preset 0, which sets parameter 0 to 50 and makes 0 the current preset index.
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 50.0);
  EXPECT_EQ(h.plug->GetCurrentPresetIdx(), 0);
}

TEST(Vst3Process, BadQueueValuesAndUnknownIdentifiersAreIgnored)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true), kResultOk);
  Changes changes;
  changes.list->addChange(0, 0, std::numeric_limits<double>::quiet_NaN());
  changes.list->addChange(2, 0, std::numeric_limits<double>::infinity());
  changes.list->addChange(1, 0, -4.0); // clamped to 0
  changes.list->addChange(99, 0, 0.5);
  // Ids 99 and 0x80000001 name no parameter and are skipped.
  changes.list->addChange(0x80000001u, 0, 0.5);
  AudioBlock block(true, 8, {2}, {2});
  ASSERT_EQ(RunBlock(h, block, changes.list), kResultOk);
  // The NaN and the infinity are dropped, leaving parameters 0 and 2 at 50 and 250.
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 50.0);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(2)->Value(), 250.0);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(1)->Value(), 0.0);
  // Only the clamped value for parameter 1 reaches the change hook.
  EXPECT_EQ(h.plug->hookCalls, std::vector<int>{1});
  for (int s = 0; s < 8; ++s)
    ASSERT_TRUE(std::isfinite(block.Out(0, s)));
}

TEST(Vst3Process, MidiControllersAndNotes)
{
  TestEffectConfig config;
  config.midi = true;
  PlugHandle h(config);
  ASSERT_EQ(h.Setup(true), kResultOk);
  Changes changes;
  // With MIDI on, controller identifiers start at 5, so 5 + 3 is controller 3; the value 1.0
  // becomes data 127 at offset 0.
  changes.list->addChange(5 + 3, 0, 1.0); // "MIDI CC" 3
  auto* events = new EventList;
  Event on;
  std::memset(&on, 0, sizeof(on));
  on.type = Event::kNoteOnEvent;
  on.sampleOffset = 12;
  on.noteOn.pitch = 60;
  on.noteOn.velocity = 0.5f;
  events->addEvent(on);
  Event off = on;
  off.type = Event::kNoteOffEvent;
  off.sampleOffset = 20;
  off.noteOff.pitch = 61;
  off.noteOff.velocity = 1.0f;
  events->addEvent(off);
  Event bad = on;
  // The note-on with channel 40 and the poly pressure event are both dropped, so three of the five
  // inputs come out as MIDI.
  bad.noteOn.channel = 40;
  events->addEvent(bad);
  Event other = on;
  other.type = Event::kPolyPressureEvent;
  events->addEvent(other);

  AudioBlock block(true, 32, {2}, {2});
  ASSERT_EQ(RunBlock(h, block, changes.list, nullptr, events), kResultOk);
  // The controller comes first, then the notes in the order they were added.
  ASSERT_EQ(h.plug->midi.size(), 3u);
  const IMidiEvent& cc = h.plug->midi[0];
  EXPECT_EQ(cc.mStatus, 0xB0);
  EXPECT_EQ(cc.mData1, 3);
  EXPECT_EQ(cc.mData2, 127);
  EXPECT_EQ(cc.mOffset, 0);
  const IMidiEvent& noteOn = h.plug->midi[1];
  EXPECT_EQ(noteOn.mStatus, 0x90);
  EXPECT_EQ(noteOn.mData1, 60);
  // Velocity 0.5 becomes data 63.
  EXPECT_EQ(noteOn.mData2, 63);
  EXPECT_EQ(noteOn.mOffset, 12);
  const IMidiEvent& noteOff = h.plug->midi[2];
  EXPECT_EQ(noteOff.mStatus, 0x80);
  // The note-off sends data 0 although its velocity is 1.0.
  EXPECT_EQ(noteOff.mData2, 0);
  EXPECT_EQ(noteOff.mOffset, 20);
  events->release();

  // Without MIDI the same identifiers and events are ignored.
  PlugHandle plain;
  ASSERT_EQ(plain.Setup(true), kResultOk);
  // Only the parameter changes are passed to the plain plug-in; its controller identifier yields
  // no MIDI.
  RunBlock(plain, block, changes.list);
  EXPECT_TRUE(plain.plug->midi.empty());
}

TEST(Vst3Process, SetupProcessingKeepsBypassAndRefusesBadSetups)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(false, 64, 44100.0), kResultOk);
  h.plug->ClearRecords();
  h.plug->SetBypassed(true);
  // The plug-in is deactivated directly, so the new set-up below comes while inactive.
  h.plug->setActive(false); // a new set-up comes while inactive
  ProcessSetup setup{kRealtime, kSample64, 128, 96000.0};
  ASSERT_EQ(h.plug->setupProcessing(setup), kResultOk);
  EXPECT_TRUE(h.plug->IsBypassed());
  // Bypass survives the reset that set-up performs, and was already on when the reset ran.
  EXPECT_TRUE(h.plug->bypassedAtReset);
  EXPECT_EQ(h.plug->GetBlockSize(), 128);
  EXPECT_DOUBLE_EQ(h.plug->GetSampleRate(), 96000.0);
  EXPECT_EQ(h.plug->resets, 1);

  // The cases are a sample size other than 32 or 64, a block size of zero or below, and a rate
  // that is zero, NaN or infinite.
  const ProcessSetup bad[] = {{kRealtime, 2, 64, 48000.0},
                              {kRealtime, kSample32, 0, 48000.0},
                              {kRealtime, kSample32, -5, 48000.0},
                              {kRealtime, kSample32, 64, 0.0},
                              {kRealtime, kSample32, 64, std::numeric_limits<double>::quiet_NaN()},
                              {kRealtime, kSample32, 64, std::numeric_limits<double>::infinity()}};
  for (ProcessSetup s : bad)
  {
    // Each bad set-up gives kResultFalse and keeps the previous block size and rate, with no
    // further reset.
    EXPECT_EQ(h.plug->setupProcessing(s), kResultFalse);
    EXPECT_EQ(h.plug->GetBlockSize(), 128);
    EXPECT_DOUBLE_EQ(h.plug->GetSampleRate(), 96000.0);
  }
  EXPECT_EQ(h.plug->resets, 1);
  EXPECT_EQ(h.plug->canProcessSampleSize(kSample32), kResultOk);
  EXPECT_EQ(h.plug->canProcessSampleSize(kSample64), kResultOk);
  EXPECT_EQ(h.plug->canProcessSampleSize(2), kResultFalse);

  EXPECT_FALSE(h.plug->IsOfflineRender());
  ProcessSetup offline{kOffline, kSample64, 128, 96000.0};
  // A set-up in offline mode makes IsOfflineRender true.
  h.plug->setupProcessing(offline);
  EXPECT_TRUE(h.plug->IsOfflineRender());
}

TEST(Vst3Process, FlushCallsAndMissingBuffersAreSafe)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(false, 64), kResultOk);

  // numSamples 0 with no buses: only the parameter changes.
  Changes changes;
  changes.list->addChange(0, 0, 1.0);
  ProcessData flush;
  // Zero-filling gives numSamples 0 and null buses, a flush call that still applies the change:
  // 1.0 gives 100 while the effect is not run.
  std::memset(&flush, 0, sizeof(flush));
  flush.inputParameterChanges = changes.list;
  ASSERT_EQ(h.plug->process(flush), kResultOk);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 100.0);
  EXPECT_TRUE(h.plug->blockLengths.empty());

  // Null channel pointers, a null channel list and a sample size nobody set.
  AudioBlock block(false, 16, {2}, {2});
  // A null pointer for input channel 1 leaves that channel disconnected, and the call still
  // succeeds.
  block.InBus(0).channelBuffers32[1] = nullptr;
  ProcessData data = block.Data();
  ASSERT_EQ(h.plug->process(data), kResultOk);
  EXPECT_FALSE(h.plug->GetInputChannel(1)->mConnected);
  // A null channel list on the output bus and the unknown sample size 7 are each accepted with
  // kResultOk.
  block.OutBus(0).channelBuffers32 = nullptr;
  data = block.Data();
  ASSERT_EQ(h.plug->process(data), kResultOk);
  data.symbolicSampleSize = 7;
  ASSERT_EQ(h.plug->process(data), kResultOk);
  // A host bus wider than the plug-in's channels.
  AudioBlock wide(false, 16, {8}, {8});
  data = wide.Data();
  ASSERT_EQ(h.plug->process(data), kResultOk);
  EXPECT_NEAR(wide.Out(1, 3), 2.0 * wide.In(1, 3), 1e-6);
  // Only the plug-in's two channels are written; host channel 2 keeps its -9.0, unwritten.
  EXPECT_EQ(wide.Out(2, 3), -9.0);
}

TEST(Vst3Process, NoInputBuffersMeansSilenceNotLastBlocksBuffers)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true, 16), kResultOk);
  {
    // The first block is freed right after it runs, so no pointers to its input buffers may be
    // reused.
    auto first = std::make_unique<AudioBlock>(true, 16, std::vector<int>{2}, std::vector<int>{2});
    RunBlock(h, *first);
  } // the host's input buffers of that block are gone
  // No input buses at all: the effect gets silence, so the output is all zero.
  AudioBlock outputsOnly(true, 16, {}, {2});
  ASSERT_EQ(RunBlock(h, outputsOnly), kResultOk);
  for (int s = 0; s < 16; ++s)
    ASSERT_EQ(outputsOnly.Out(0, s), 0.0);
}

TEST(Vst3Process, InactiveOrMissingOutputBusesAreNotWritten)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true, 16), kResultOk);
  ASSERT_EQ(h.Component()->activateBus(kAudio, kOutput, 0, false), kResultOk);
  AudioBlock block(true, 16, {2}, {2});
  RunBlock(h, block);
  // An output bus switched off is left unwritten at -9.0, and its channel is disconnected.
  EXPECT_EQ(block.Out(0, 0), -9.0);
  EXPECT_FALSE(h.plug->GetOutputChannel(0)->mConnected);
  // The plug-in has only output bus 0, so index 1 is refused.
  EXPECT_EQ(h.Component()->activateBus(kAudio, kOutput, 1, true), kInvalidArgument);
}

TEST(Vst3Process, SideChainBusFeedsTheLastChannels)
{
  TestEffectConfig config;
  // Two channel layouts, one of them with three inputs, and a side-chain of 2, so the aux bus
  // feeds input channels 1 and 2.
  config.channelIO = "1-1 3-1";
  config.sideChain = 2;
  PlugHandle h(config);
  ASSERT_EQ(h.Setup(true, 16), kResultOk);
  AudioBlock block(true, 16, {1, 2}, {1});
  // Until the aux bus is activated its channels stay disconnected.
  RunBlock(h, block); // the aux bus is not active by default
  EXPECT_FALSE(h.plug->GetInputChannel(1)->mConnected);
  ASSERT_EQ(h.Component()->activateBus(kAudio, kInput, 1, true), kResultOk);
  RunBlock(h, block);
  EXPECT_TRUE(h.plug->GetInputChannel(1)->mConnected);
  EXPECT_TRUE(h.plug->GetInputChannel(2)->mConnected);
  // The main output is still the doubled main input once the side-chain is connected.
  EXPECT_NEAR(block.Out(0, 4), 2.0 * block.In(0, 4), 1e-12);
}

TEST(Vst3Process, TransportFromTheLastContext)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true, 16), kResultOk);
  ProcessContext context;
  std::memset(&context, 0, sizeof(context));
  context.state = ProcessContext::kPlaying | ProcessContext::kCycleActive;
  // The position is 2^32 + 77: TransportSamplePosition reports only 77, while FillTimeInfo keeps
  // the full 4294967373.
  context.projectTimeSamples = (int64(1) << 32) + 77;
  context.tempo = 133.0;
  context.timeSigNumerator = 7;
  context.timeSigDenominator = 8;
  context.projectTimeMusic = 12.5;
  context.barPositionMusic = 12.0;
  context.cycleStartMusic = 4.0;
  context.cycleEndMusic = 20.0;
  AudioBlock block(true, 16, {2}, {2});
  RunBlock(h, block, nullptr, &context);
  // A block without a context keeps the transport from the last block that had one.
  RunBlock(h, block); // a block without context keeps the last one

  EXPECT_EQ(h.plug->TransportSamplePosition(), 77);
  EXPECT_DOUBLE_EQ(h.plug->TransportTempo(), 133.0);
  int num = 0, den = 0;
  h.plug->TransportTimeSignature(&num, &den);
  EXPECT_EQ(num, 7);
  EXPECT_EQ(den, 8);
  TransportInfo info;
  h.plug->FillTimeInfo(&info);
  EXPECT_TRUE(info.mTransportIsRunning);
  EXPECT_TRUE(info.mTransportLoopEnabled);
  EXPECT_DOUBLE_EQ(info.mSamplePos, 4294967373.0);
  EXPECT_DOUBLE_EQ(info.mPPQPos, 12.5);
  EXPECT_DOUBLE_EQ(info.mLastBar, 12.0);
  EXPECT_DOUBLE_EQ(info.mCycleEnd, 20.0);
}

TEST(Vst3Process, LatencyChangeAsksTheHostToRestart)
{
  PlugHandle h;
  // ChangeLatency updates the reported latency and asks the component handler to restart with
  // kLatencyChanged.
  h.plug->ChangeLatency(64);
  EXPECT_EQ(h.Processor()->getLatencySamples(), 64u);
  EXPECT_EQ(h.handler->restarts, std::vector<int32>{kLatencyChanged});
  h.Controller()->setComponentHandler(nullptr);
  // With no handler set, the latency still changes but no restart is asked for.
  h.plug->ChangeLatency(32);
  EXPECT_EQ(h.Processor()->getLatencySamples(), 32u);
  EXPECT_EQ(h.handler->restarts.size(), 1u);
  EXPECT_EQ(h.Processor()->getTailSamples(), 0u);
}
