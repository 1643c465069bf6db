/*
 * Tests the real-time effect process base class through a subclass that records each call the
 * library makes on it. A fixture resets the host stub and initialises a fresh process at 48000 Hz
 * with two inputs and two outputs before every test. Pushed control values take one of two paths:
 * with no control host connected they apply at once, and with a host connected they go out as
 * touch, value and release and apply only when the host echoes them back. Further tests cover
 * bypass, side-chain, render failure, the quantum fallback, resource files, the default chunk and
 * view answers, and the audio-suite port lookup.
 */
#include "rtaslib/CProcess.h"
#include "rtaslib/DAE.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A real-time process that records what the library calls on it.
class RecordingProcess : public CEffectProcessRTAS
{
public:
  // Runs inside InitializeEffect. The two controls added here are reached as indices 1 and 2, and
  // index 0 reads back as null. Master bypass is set to index 1, which is the first control added.
  void BuildControls() override
  {
    ++builds;
    // Capturing the rate here shows that InitializeEffect has stored the host settings before it
    // calls BuildControls.
    builtAtRate = GetSampleRate();
    AddControl(new CPluginControl_OnOff(FicFourCC("bypa"), "Master Bypass", false, true));
    DefineMasterBypassControlIndex(1);
    AddControl(new CPluginControl_Discrete(FicFourCC("ctl2"), "Steps", 0, 10, 3, true));
  }
  void OnHostControlChange(int32_t idx) override
  {
    // The index and the thread are both kept so a test can show that, with no host, the change
    // handler runs synchronously on the pushing thread.
    changes.push_back(idx);
    changeThreads.push_back(std::this_thread::get_id());
  }
  void OnSideChainAttached() override
  {
    // The base is called first, so the library's side-chain flag is already updated when the event
    // is logged.
    CEffectProcessRTAS::OnSideChainAttached();
    sideChainEvents += "+";
  }
  void OnSideChainDetached() override
  {
    CEffectProcessRTAS::OnSideChainDetached();
    sideChainEvents += "-";
  }
  void RenderBuffers(float**, float** outputs, int32_t frames) override
  {
    if (throwOnRender)
    {
      // A nonzero sample is written before the throw, so a test can show that RenderAudio zeroes
      // the outputs afterwards rather than just leaving them as they were.
      outputs[0][0] = 1.0f;
      throw std::runtime_error("render");
    }
    rendered += frames;
  }

  int builds = 0;
  int32_t builtAtRate = 0;
  std::vector<int32_t> changes;
  std::vector<std::thread::id> changeThreads;
  std::string sideChainEvents;
  bool throwOnRender = false;
  int rendered = 0;
};

// Writes each host call as a space-terminated token: "t" plus the index for touch, "v" plus index,
// "=" and value for a value, and "r" plus the index for release.
class RecordingHost : public IFicControlHost
{
public:
  void TouchControl(int32_t idx) override { log += "t" + std::to_string(idx) + " "; }
  void SetControlValue(int32_t idx, int32_t v) override
  {
    log += "v" + std::to_string(idx) + "=" + std::to_string(v) + " ";
  }
  void ReleaseControl(int32_t idx) override { log += "r" + std::to_string(idx) + " "; }
  std::string log;
};

class RtasProcess : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Clears the host stub, including any maximum block size that an earlier test set, so each
    // test starts from the same host state.
    QvDaeHostReset();
    process.InitializeEffect(48000, 2, 2);
  }
  RecordingProcess process;
};
} // namespace

TEST_F(RtasProcess, InitialisationStoresTheHostSettingsBeforeBuildingControls)
{
  EXPECT_EQ(process.builds, 1);
  EXPECT_EQ(process.builtAtRate, 48000);
  EXPECT_EQ(process.GetNumInputs(), 2);
  EXPECT_EQ(process.GetNumOutputs(), 2);
  EXPECT_EQ(process.NumControls(), 2);
  EXPECT_EQ(process.GetControl(1)->GetID(), FicFourCC("bypa"));
  // Indices outside 1..2 give null, on both the low side and the high side.
  EXPECT_EQ(process.GetControl(0), nullptr);
  EXPECT_EQ(process.GetControl(3), nullptr);
  EXPECT_EQ(process.GetMasterBypassControl(), 1);
}

TEST_F(RtasProcess, WithoutHostConnectionAPushedValueIsAppliedAtOnceOnTheSameThread)
{
  EXPECT_EQ(process.PushControlValue(2, 7), kFicNoErr);
  int32_t v = 0;
  EXPECT_EQ(process.ReadControlValue(2, &v), kFicNoErr);
  EXPECT_EQ(v, 7);
  // ASSERT rather than EXPECT, so changeThreads[0] is never read when no change was recorded.
  ASSERT_EQ(process.changes, std::vector<int32_t>({2}));
  EXPECT_EQ(process.changeThreads[0], std::this_thread::get_id());
  EXPECT_EQ(process.ReadControlDefault(2, &v), kFicNoErr);
  EXPECT_EQ(v, 3);
  // An unknown index is rejected with a parameter error by both push and read.
  EXPECT_EQ(process.PushControlValue(9, 1), kFicParamErr);
  EXPECT_EQ(process.ReadControlValue(9, &v), kFicParamErr);
}

TEST_F(RtasProcess, WithHostConnectionAPushedValueGoesToTheHostAsTouchValueRelease)
{
  RecordingHost host;
  process.ConnectControlHost(&host);
  EXPECT_EQ(process.PushControlValue(2, 7), kFicNoErr);
  EXPECT_EQ(host.log, "t2 v2=7 r2 ");
  // With a host connected, the push neither stores the value nor calls OnHostControlChange, so the
  // control still reads its default of 3.
  EXPECT_TRUE(process.changes.empty());
  int32_t v = 0;
  process.ReadControlValue(2, &v);
  EXPECT_EQ(v, 3) << "the host applies the value when it echoes it";

  process.SetControlValueFromHost(2, 7);
  process.ReadControlValue(2, &v);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(process.changes, std::vector<int32_t>({2}));

  host.log.clear();
  process.TouchControlTowardsHost(2);
  process.ReleaseControlTowardsHost(2);
  // Index 5 is not a control, so touching it sends nothing and the log holds only the touch and
  // release of 2.
  process.TouchControlTowardsHost(5);
  EXPECT_EQ(host.log, "t2 r2 ");
}

TEST_F(RtasProcess, BypassFlagFollowsTheMasterBypassControl)
{
  EXPECT_FALSE(process.IsBypassed());
  process.SetControlValueFromHost(1, 1);
  EXPECT_TRUE(process.IsBypassed());
  // A change to another control leaves bypass set. The push that follows has no host connected, so
  // it applies at once and clears bypass; all three changes are recorded in order.
  process.SetControlValueFromHost(2, 0);
  EXPECT_TRUE(process.IsBypassed());
  process.PushControlValue(1, 0);
  EXPECT_FALSE(process.IsBypassed());
  EXPECT_EQ(process.changes, std::vector<int32_t>({1, 2, 1}));
}

TEST_F(RtasProcess, SideChainCallbacksKeepTheLibraryFlag)
{
  process.SetSideChain(true);
  EXPECT_TRUE(process.IsSideChainAttached());
  process.SetSideChain(false);
  EXPECT_FALSE(process.IsSideChainAttached());
  EXPECT_EQ(process.sideChainEvents, "+-");
}

TEST_F(RtasProcess, ChangeCounterCountsOnlyExplicitBumps)
{
  process.PushControlValue(2, 1);
  // Setting a value does not move the counter; only BumpControlChangeCount does.
  EXPECT_EQ(process.GetControlChangeCount(), 0);
  process.BumpControlChangeCount();
  process.BumpControlChangeCount();
  EXPECT_EQ(process.GetControlChangeCount(), 2);
}

TEST_F(RtasProcess, RenderCatchesExceptionsAndSilencesTheOutputs)
{
  // The buffers start at 0.5 so the zeroing is visible, and the same pointer array serves as both
  // inputs and outputs.
  float left[4] = {0.5f, 0.5f, 0.5f, 0.5f}, right[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  float* outs[] = {left, right};
  EXPECT_TRUE(process.RenderAudio(outs, outs, 4));
  EXPECT_EQ(process.rendered, 4);
  process.throwOnRender = true;
  EXPECT_FALSE(process.RenderAudio(outs, outs, 4));
  // All four samples must read zero, including sample 0 that the render set to 1 and the samples
  // it never touched.
  for (float s : left)
    EXPECT_EQ(s, 0.0f);
  for (float s : right)
    EXPECT_EQ(s, 0.0f);
}

TEST_F(RtasProcess, MaximumQuantumComesFromTheHostOr32)
{
  struct Row
  {
    int supported, frames, expected;
  } rows[] = {{1, 512, 512}, {1, 16384, 16384}, {1, 0, 32}, {1, -4, 32}, {0, 512, 32}};
  for (const Row& r : rows)
  {
    QvDaeHostSetMaxBlockSize(r.supported, r.frames);
    EXPECT_EQ(process.GetMaximumRTASQuantum(), r.expected) << r.supported << " " << r.frames;
  }
}

TEST_F(RtasProcess, ProcessesReserveDistinctTokenNamesAndTheResourceFileIsRestorable)
{
  // This process is never initialised, yet it still gets a token name that is nonzero and
  // different from the fixture's.
  RecordingProcess other;
  EXPECT_NE(process.TokenServiceName(), 0);
  EXPECT_NE(process.TokenServiceName(), other.TokenServiceName());

  process.UseResFile(3);
  // Makes the plug-in resource file current and answers the file that was current before it, here
  // 3, so the caller can restore it with UseResFile.
  int16_t previous = process.UsePlugInResFile();
  EXPECT_EQ(previous, 3);
  EXPECT_EQ(CProcess::CurrentResFile(), CProcess::kPlugInResFile);
  process.UseResFile(previous);
  EXPECT_EQ(CProcess::CurrentResFile(), 3);
}

TEST_F(RtasProcess, DefaultChunkOperationsFailAndViewOperationsAreEmpty)
{
  int32_t n = -1;
  // The default reports zero chunks, overwriting the -1 sentinel, so measuring chunk 1 is out of
  // range.
  EXPECT_EQ(process.ChunkCount(&n), kFicNoErr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(process.MeasureChunk(1, &n), kFicChunkRangeErr);
  FicRect r{1, 1, 1, 1};
  // The default overwrites the rect, so right goes from 1 to 0.
  process.ReportViewRect(&r);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(process.OpenHostView(), nullptr);
  FicViewPort port{kFicViewPortMagic, nullptr};
  // The port pointer is stored as given and handed back unchanged by GetViewPort.
  process.AttachHostPort(&port);
  EXPECT_EQ(process.GetViewPort(), &port);
}

namespace
{
class RecordingSuite : public CEffectProcessAS
{
public:
  int32_t RenderBuffers(bool bypass) override
  {
    // Answers the sample count of input port 0, or 0 with no such port, so the render result shows
    // whether that port is bound.
    FicAudioPort* in = GetInputPort(0);
    return in ? in->fSampleCount : 0;
  }
};
} // namespace

TEST(RtasAudioSuite, PortsAreAddressedByIndexAndMissingPortsAreNull)
{
  RecordingSuite suite;
  float a[8] = {}, b[8] = {};
  EXPECT_EQ(suite.RenderAudioSuite(false), 0);
  // The first argument picks input (true) or output (false). Only input 0 and output 1 are set, so
  // output 0 and input 1 stay null.
  suite.SetPort(true, 0, a, 8);
  suite.SetPort(false, 1, b, 8);
  EXPECT_EQ(suite.RenderAudioSuite(false), 8);
  EXPECT_EQ(suite.GetOutputPort(0), nullptr);
  ASSERT_NE(suite.GetOutputPort(1), nullptr);
  EXPECT_EQ(suite.GetOutputPort(1)->fBuffer, b);
  EXPECT_EQ(suite.GetInputPort(1), nullptr);
  EXPECT_EQ(suite.GetInputPort(-1), nullptr);
  // Setting a null buffer with a zero count removes input 0 again.
  suite.SetPort(true, 0, nullptr, 0);
  EXPECT_EQ(suite.GetInputPort(0), nullptr);
}
