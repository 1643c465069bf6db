// Audio through the RTAS module equals the VST3 module's 32-bit processing
// of the same input with the same settings (applied by chunk and by state,
// since host controls quantise), within 1e-6.
#include "HarnessFixture.h"

#include "plugin_session.h"
#include "renderer.h"
#include "state_patch.h"

#include "../support/misaligned_call.h"

#include <cmath>
#include <cstdint>

namespace
{
constexpr double kTwoPi = 6.283185307179586;

// Settings that put every stage to work: saturation, bit reduction,
// exciter, levels and fourfold oversampling.
const std::vector<qvrender::PlainValue> kSettings = {
    {1, 0.0},   {6, 24.5},  {12, 0.0},  {17, 18.3}, {14, 0.0},   {19, 7.0}, {27, 0.0},
    {30, 40.0}, {31, 25.0}, {35, -3.7}, {39, 2.5},  {33, 400.0}, {42, 1.0},
};

std::vector<std::vector<float>> TestSignal(int frames)
{
  std::vector<std::vector<float>> s(2, std::vector<float>(static_cast<size_t>(frames)));
  uint32_t noise = 12345;
  for (int i = 0; i < frames; ++i)
  {
    noise = noise * 1664525u + 1013904223u;
    const double n = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.05;
    s[0][static_cast<size_t>(i)] =
        static_cast<float>(0.6 * std::sin(kTwoPi * 110.0 * i / 44100.0) + n);
    s[1][static_cast<size_t>(i)] =
        static_cast<float>(0.4 * std::sin(kTwoPi * 3170.0 * i / 44100.0) - n);
  }
  return s;
}

// The VST3 module's 32-bit output for the signal, in blocks of blockSize,
// through main buses of the signal's channel count (mono or stereo).
bool RenderVst3(const std::vector<std::vector<float>>& in, int blockSize,
                std::vector<std::vector<double>>& out, std::string& error,
                bool settingsFirst = false)
{
  qvrender::PluginSession session;
  if (!session.Open(QV_VST3_BUNDLE, error)) return false;
  const int nChannels = static_cast<int>(in.size());
  if (nChannels == 1 && !session.ArrangeMainBuses(1, error)) return false;
  std::vector<char> component, controller;
  if (!session.SaveState(component, controller, error)) return false;
  // The parameter chunk is in whichever state has its size.
  std::vector<char>& state =
      controller.size() == qvrender::ParameterStateSize(kParams) ? controller : component;
  // As Pro Tools does with a chunk: the effect is initialised first, then
  // the settings arrive (which matters to settings that redesign filters).
  if (!qvrender::PatchParameterState(state, kParams, kSettings, true, false, error)) return false;
  if (settingsFirst && !session.RestoreState(component, controller, error)) return false;
  if (!session.Start(44100, blockSize, false, error)) return false;
  if (!settingsFirst && !session.RestoreState(component, controller, error)) return false;
  std::vector<std::vector<double>> channels(in.size(), std::vector<double>(in[0].size()));
  for (size_t c = 0; c < in.size(); ++c)
    for (size_t i = 0; i < in[0].size(); ++i)
      channels[c][i] = in[c][i];
  qvrender::MemorySource input(44100, std::move(channels));
  qvrender::MemorySink output(nChannels);
  qvrender::RenderSettings settings;
  settings.blockSize = blockSize;
  settings.useDouble = false;
  qvrender::RenderResult result;
  if (!qvrender::Render(session, input, output, settings, result, error)) return false;
  out = output.Channels();
  return true;
}

double MaxDifference(const std::vector<std::vector<float>>& a,
                     const std::vector<std::vector<double>>& b)
{
  double d = 0.0;
  for (size_t c = 0; c < a.size(); ++c)
    for (size_t i = 0; i < a[c].size(); ++i)
      d = std::max(d, std::fabs(static_cast<double>(a[c][i]) - b[c][i]));
  return d;
}
} // namespace

class RtasHarnessRender : public RtasHarness
{
protected:
  std::unique_ptr<ProToolsInstance> SetUpInstance(OSType type = kStereoType)
  {
    auto instance = harness.CreateInstance(type, 44100);
    std::vector<unsigned char> chunk;
    EXPECT_EQ(instance->SaveChunk(chunk), 0);
    for (const auto& s : kSettings)
      PutValue(chunk, static_cast<int>(s.id), s.value);
    EXPECT_EQ(instance->RestoreChunk(chunk), 0);
    return instance;
  }
};

TEST_F(RtasHarnessRender, OutputEqualsTheVst3ModulesThirtyTwoBitProcessing)
{
  const auto input = TestSignal(44100 / 2);
  std::vector<std::vector<double>> reference;
  std::string error;
  ASSERT_TRUE(RenderVst3(input, 512, reference, error)) << error;

  auto instance = SetUpInstance();
  std::vector<std::vector<float>> output;
  ASSERT_TRUE(instance->Render(input, output, 512));
  EXPECT_LE(MaxDifference(output, reference), 1e-6);
  // The settings do change the sound.
  std::vector<std::vector<double>> dry(2);
  for (int c = 0; c < 2; ++c)
    dry[c].assign(input[c].begin(), input[c].end());
  EXPECT_GT(MaxDifference(output, dry), 0.05);
}

TEST_F(RtasHarnessRender, CallsLongerThanTheHostBlockSizeAreProcessedInPieces)
{
  // The host cannot tell its block size: the fallback of 32 frames does
  // not limit what a call may pass.
  QvDaeHostSetMaxBlockSize(0, 0);
  const auto input = TestSignal(20000);
  std::vector<std::vector<double>> reference;
  std::string error;
  ASSERT_TRUE(RenderVst3(input, 8192, reference, error)) << error;

  auto instance = SetUpInstance();
  std::vector<std::vector<float>> output;
  ASSERT_TRUE(instance->Render(input, output, 20000));
  EXPECT_LE(MaxDifference(output, reference), 1e-6);
}

TEST_F(RtasHarnessRender, MasterBypassPassesTheInputThrough)
{
  auto instance = SetUpInstance();
  const auto input = TestSignal(4096);
  std::vector<std::vector<float>> output;
  instance->SetMasterBypass(true);
  ASSERT_TRUE(instance->Render(input, output, 1024));
  EXPECT_EQ(output, input) << "latency 0: the input itself";
  instance->SetMasterBypass(false);
  ASSERT_TRUE(instance->Render(input, output, 1024));
  EXPECT_NE(output, input);
}

TEST_F(RtasHarnessRender, MonoInstanceRendersItsOneChannel)
{
  const std::vector<std::vector<float>> input(1, TestSignal(8192)[0]);
  std::vector<std::vector<double>> reference;
  std::string error;
  ASSERT_TRUE(RenderVst3(input, 256, reference, error)) << error;

  auto instance = SetUpInstance(kMonoType);
  std::vector<std::vector<float>> output;
  ASSERT_TRUE(instance->Render(input, output, 256));
  ASSERT_EQ(output.size(), 1u);
  EXPECT_LE(MaxDifference(output, reference), 1e-6);
  const std::vector<std::vector<double>> dry(1, {input[0].begin(), input[0].end()});
  EXPECT_GT(MaxDifference(output, dry), 0.05) << "the settings change the sound";
}
TEST_F(RtasHarnessRender, ChunkBeforeInitialisationMatchesStateBeforeSetUp)
{
  // The other order: settings first, then initialisation (VST3: state, then
  // the processing set-up).
  const auto input = TestSignal(8192);
  std::vector<std::vector<double>> reference;
  std::string error;
  ASSERT_TRUE(RenderVst3(input, 512, reference, error, /*settingsFirst*/ true)) << error;

  CEffectProcess* process = harness.FindType(kStereoType)->NewProcess();
  ASSERT_NE(process, nullptr);
  auto instance = std::make_unique<ProToolsInstance>(process, 2);
  std::vector<unsigned char> chunk;
  ASSERT_EQ(instance->SaveChunk(chunk), 0);
  for (const auto& s : kSettings)
    PutValue(chunk, static_cast<int>(s.id), s.value);
  ASSERT_EQ(instance->RestoreChunk(chunk), 0);
  process->InitializeEffect(44100, 2, 2);
  std::vector<std::vector<float>> output;
  ASSERT_TRUE(instance->Render(input, output, 512));
  EXPECT_LE(MaxDifference(output, reference), 1e-6);
}

#if defined(QV_TEST_MISALIGNED_CALLS)
// A 32-bit host built by another compiler keeps its stack aligned to 4 bytes
// only: the render entry gives the same output whatever the stack pointer's
// offset from a 16-byte boundary.
TEST_F(RtasHarnessRender, RenderIsTheSameWithTheCallersStackOffSixteenBytes)
{
  const auto input = TestSignal(4096);
  constexpr int kBlock = 512;
  std::vector<std::vector<float>> reference;
  for (const uint32_t offset : {0u, 4u, 8u, 12u})
  {
    auto instance = SetUpInstance();
    CEffectProcessRTAS* rt = instance->Process()->AsRealTime();
    ASSERT_NE(rt, nullptr);
    // The host's call through the table, as thiscall: the object in ECX,
    // the arguments on the stack.
    void* self = nullptr;
    const void* entry = qvtest::VirtualEntry(rt, &CEffectProcessRTAS::RenderAudio, &self);
    std::vector<std::vector<float>> output(2, std::vector<float>(input[0].size(), -9.0f));
    for (size_t pos = 0; pos < input[0].size(); pos += kBlock)
    {
      float* in[2] = {const_cast<float*>(input[0].data()) + pos,
                      const_cast<float*>(input[1].data()) + pos};
      float* out[2] = {output[0].data() + pos, output[1].data() + pos};
      const uint32_t args[] = {qvtest::Word(in), qvtest::Word(out), qvtest::Word(int32_t{kBlock})};
      const uint32_t rendered = qvtest::CallWithStackOffset(entry, self, args, 3, offset) & 0xFF;
      ASSERT_EQ(rendered, 1u) << "stack off by " << offset << ", frame " << pos;
    }
    if (offset == 0)
      reference = output;
    else
      EXPECT_EQ(output, reference) << "stack off by " << offset;
  }
  std::vector<std::vector<double>> dry(2);
  for (int c = 0; c < 2; ++c)
    dry[c].assign(input[c].begin(), input[c].end());
  EXPECT_GT(MaxDifference(reference, dry), 0.05) << "the settings change the sound";
}
#endif
