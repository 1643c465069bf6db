#include "TestEffect.h"

std::atomic<int> TestEffect::sLiveInstances{0};

TestEffect::TestEffect(const TestEffectConfig& config)
    : IPlugVST3(IPlugInstanceInfo(), kNumParams, config.channelIO, config.presets, "TestEffect",
                "", "Tester", 0x00010203, 0x54655374 /* TeSt */, 0x54734D6B /* TsMk */, config.latency, config.midi, false,
                config.instrument, config.sideChain)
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
  if (config.editor)
    AttachEditorSurface(new RecordingGraphics(this, 1024, 480));
  AddDefaultPresets("first", 1);
  ClearRecords();
}

TestEffect::~TestEffect() { --sLiveInstances; }

void TestEffect::ClearRecords()
{
  hookCalls.clear();
  hookRestoring.clear();
  blockLengths.clear();
  midi.clear();
  resets = editorOpened = editorClosed = editorResized = 0;
  if (Graphics() != nullptr)
    Graphics()->calls.clear();
}

void TestEffect::ResetProcessing()
{
  ++resets;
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
  for (int c = 0; c < NOutChannels(); ++c)
    for (int s = 0; s < nFrames; ++s)
      outputs[c][s] = 2.0 * (c < NInChannels() ? inputs[c][s] : 0.0);
}
