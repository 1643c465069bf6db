/*
 * Builds the VST3 test effect. A description with fixed names and IDs is combined with the
 * config's channel layout, preset count, latency, MIDI, instrument and side-chain settings. The
 * constructor sets up parameters 0 to 3, attaches a 1024 by 480 recording editor when the config
 * asks for one, adds the default presets, and then clears every record. Tests therefore see only
 * what the adapter does after construction.
 */
#include "TestEffect.h"

// Atomic, so instances created and destroyed on different threads keep the count correct.
std::atomic<int> TestEffect::sLiveInstances{0};

namespace
{
IPlugDescription TestEffectDescription(const TestEffectConfig& config)
{
  IPlugDescription d;
  d.mEffectName = "TestEffect";
  d.mMfrName = "Tester";
  d.mVersion = 0x00010203;
  d.mUniqueID = 0x54655374; // TeSt
  d.mMfrID = 0x54734D6B;    // TsMk
  d.mChannelIO = config.channelIO;
  d.mNParams = TestEffect::kNumParams;
  d.mNPresets = config.presets;
  d.mLatency = config.latency;
  d.mDoesMidi = config.midi;
  d.mIsInstrument = config.instrument;
  d.mSideChainChannels = config.sideChain;
  return d;
}
} // namespace

TestEffect::TestEffect(const TestEffectConfig& config)
    : IPlugVST3(IPlugInstanceInfo(), TestEffectDescription(config))
{
  ++sLiveInstances;
  GetParam(0)->SetupDouble("Gain", 50., 0., 100., 1., "%");
  GetParam(1)->SetupBool("Switch", true, "", "Switches");
  GetParam(2)->SetupInt("Freq", 250, 50, 5000, "Hz", "Filter");
  GetParam(2)->SetCurveShape(3.5);
  GetParam(3)->SetupEnum("Mode", 1, 3, "", "Switches");
  GetParam(3)->AddDisplayText(0, "A");
  GetParam(3)->AddDisplayText(1, "B");
  GetParam(3)->AddDisplayText(2, "C");
  if (config.editor) AttachEditorSurface(new RecordingGraphics(this, 1024, 480));
  AddDefaultPresets("first", 1);
  // Runs last so that hook calls and editor pushes caused by the setup above are discarded.
  ClearRecords();
}

TestEffect::~TestEffect()
{
  --sLiveInstances;
}

void TestEffect::ClearRecords()
{
  hookCalls.clear();
  hookRestoring.clear();
  blockLengths.clear();
  midi.clear();
  resets = editorOpened = editorClosed = editorResized = 0;
  // The graphics records are cleared only when an editor was attached; without one, Graphics() is
  // null.
  if (Graphics() != nullptr) Graphics()->calls.clear();
}

void TestEffect::ResetProcessing()
{
  ++resets;
  // Records whether bypass was already set at the moment of the reset.
  bypassedAtReset = IsBypassed();
}

void TestEffect::ParamValueChanged(int paramIdx, bool restoring)
{
  hookCalls.push_back(paramIdx);
  hookRestoring.push_back(restoring);
}

void TestEffect::ProcessBlockDouble(double** inputs, double** outputs, int nFrames)
{
  blockLengths.push_back(nFrames);
  // Each output is twice its matching input; an output with no matching input gets 0. For example,
  // with one input and two outputs, output 1 is silent.
  for (int c = 0; c < NOutChannels(); ++c)
    for (int s = 0; s < nFrames; ++s)
      outputs[c][s] = 2.0 * (c < NInChannels() ? inputs[c][s] : 0.0);
}
