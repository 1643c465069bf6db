/*
 * The plug records every parameter change and editor or host callback, while LoggingHost turns the
 * process's control messages into a compact text log. In RtasAdapter, SetUp resets the DAE host
 * state, installs NewCountingPlug as the factory, and then constructs the real-time process, which
 * makes its plug through that factory. InitializeEffect at 48000 Hz in stereo then binds the plug.
 * TearDown deletes the process before clearing the factory.
 */
#pragma once
// The adapter's classes linked into the test: a small plug-in on IPlugRTAS
// with counters, run by the real-time process, and the effect itself.

#include "IGraphics.h"
#include "IGraphicsPlatform.h"
#include "IPlugProcessRTAS.h"
#include "IPlugRTAS.h"

#include "rtaslib/DAE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Parameters: 0 double -10..10 step 0.5, 1 enumeration of 3 without texts,
// 2 never set up (no kind), 3 bool with "off"/"on", 4 integer 4..24.
class CountingPlug : public IPlugRTAS
{
public:
  static constexpr int kNumParams = 5;

  // Three presets are declared but AddDefaultPresets fills only one. The adapter tests rely on
  // binding dropping the unfilled ones.
  static IPlugDescription Description(int presets)
  {
    IPlugDescription d;
    d.mEffectName = "Counting";
    d.mMfrName = "Test";
    d.mVersion = 0x00010000;
    d.mUniqueID = FicFourCC("CnPl");
    d.mMfrID = FicFourCC("Test");
    d.mChannelIO = "1-1 2-2";
    d.mNParams = kNumParams;
    d.mNPresets = presets;
    return d;
  }

  // Parameter 2 is deliberately left without a setup, giving the control map a parameter with no
  // control.
  explicit CountingPlug(int presets = 3) : IPlugRTAS(nullptr, Description(presets))
  {
    GetParam(0)->SetupDouble("Gain", 1.0, -10.0, 10.0, 0.5);
    GetParam(1)->SetupEnum("Mode", 1, 3);
    GetParam(3)->SetupBool("Switch", false);
    GetParam(4)->SetupInt("Bits", 24, 4, 24);
    AttachEditorSurface(MakePlatformEditorSurface(this, 300, 200, 30));
    AddDefaultPresets("one", 1);
  }

  // The base call runs first, then the change is recorded as the index plus r when restoring and l
  // otherwise, such as 4r or 0l.
  void ParamValueChanged(int idx, bool restoring) override
  {
    IPlugRTAS::ParamValueChanged(idx, restoring);
    changes.push_back(std::to_string(idx) + (restoring ? "r" : "l"));
  }
  void EditorOpened() override { ++opened; }
  void EditorClosed() override { ++closed; }
  void EditorResized() override { ++resized; }
  void HostConnectionComplete() override { ++connected; }
  // The base reset runs before the counter goes up, so a count reflects a completed reset.
  void ResetProcessing() override
  {
    IPlugRTAS::ResetProcessing();
    ++resets;
  }

  std::vector<std::string> changes;
  int opened = 0, closed = 0, resized = 0, connected = 0, resets = 0;
};

inline IPlugRTAS* NewCountingPlug()
{
  return new CountingPlug;
}

// A host's side of a live connection, logging what the process sends.
class LoggingHost : public IFicControlHost
{
public:
  // Each message becomes a short token with a trailing space, such as t5 v5=9 r5 for touch, value
  // and release.
  void TouchControl(int32_t i) override { log += "t" + std::to_string(i) + " "; }
  void SetControlValue(int32_t i, int32_t v) override
  {
    log += "v" + std::to_string(i) + "=" + std::to_string(v) + " ";
  }
  void ReleaseControl(int32_t i) override { log += "r" + std::to_string(i) + " "; }
  std::string log;
};

class RtasAdapter : public ::testing::Test
{
protected:
  // The factory must be installed before the process is constructed, because the process makes its
  // plug from it.
  void SetUp() override
  {
    QvDaeHostReset();
    IPlugProcess::SetPluginFactory(&NewCountingPlug);
    process = new IPlugProcessRTAS(FicFourCC("CnPl"));
    process->InitializeEffect(48000, 2, 2);
    plug = static_cast<CountingPlug*>(process->Plug());
  }
  // The process is deleted while the factory is still set, and the global factory is cleared so
  // later tests start without one.
  void TearDown() override
  {
    delete process;
    IPlugProcess::SetPluginFactory(nullptr);
  }

  IPlugProcessRTAS* process = nullptr;
  CountingPlug* plug = nullptr;
};
