#pragma once
// A small effect on IPlugVST3 for the adapter's tests. It doubles its input,
// records what the adapter hands it (hook calls, block lengths, MIDI,
// resets, editor notifications) and carries a recording editor surface.
//
// Parameters: 0 "Gain" double 0..100 step 1 default 50 "%" (no group);
// 1 "Switch" bool default on, group "Switches"; 2 "Freq" int 50..5000
// default 250 "Hz", curve shape 3.5, group "Filter"; 3 "Mode" enum of 3
// ("A", "B", "C"), group "Switches"; 4 never set up.

#include "IGraphics.h"
#include "IPlugVST3.h"

#include <atomic>
#include <vector>

struct TestEffectConfig
{
  const char* channelIO = "1-1 2-2";
  int presets = 2;
  int latency = 0;
  bool midi = false;
  bool instrument = false;
  int sideChain = 0;
  bool editor = true;
};

// An editor surface without a window that records what the plug-in core
// pushes into it and whether a view opened it. Opening succeeds for any
// parent; the opened "window" is the parent pointer itself.
class RecordingGraphics : public IGraphics
{
public:
  RecordingGraphics(IPlugBase* plug, int width, int height) : IGraphics(plug, width, height) {}
  ~RecordingGraphics() override { CloseView(); }

  void SetControlsFromParam(int paramIdx, double value, bool normalized) override
  {
    calls.push_back({paramIdx, value, normalized});
  }
  void* OpenView(void* parent) override
  {
    ++opens;
    mWindow = parent;
    return mWindow;
  }
  void CloseView() override
  {
    if (mWindow != nullptr) ++closes;
    mWindow = nullptr;
  }
  void* NativeView() override { return mWindow; }

  bool BlitToWindow(const IRECT&) override { return true; }
  void CancelTextEntry() override {}
  int MessageDialog(const char*, const char*, int) override { return 0; }
  IPopupMenu* RunPopupMenu(IPopupMenu&, const IRECT&) override { return nullptr; }
  void OpenTextEntry(IControl*, const IText&, const IRECT&, const char*, IParam*) override {}
  void HostProgramPath(WDL_String&) override {}
  void PluginFolderPath(WDL_String&) override {}
  void DesktopFolderPath(WDL_String&) override {}
  void AppDataFolderPath(WDL_String&, bool) override {}
  void UserContentFolderPath(WDL_String&) override {}
  void ChooseFileDialog(WDL_String&, int, WDL_String&, const char*) override {}
  bool ChooseColorDialog(IColor&, const char*) override { return false; }
  bool LaunchUrl(const char*, const char*, const char*, const char*) override { return false; }
  bool ReadClipboardText(WDL_String&) override { return false; }
  void RefreshTooltips() override {}
  LICE_IBitmap* LoadPlatformBitmap(int, const char*) override { return nullptr; }

  struct Call
  {
    int idx;
    double value;
    bool normalized;
  };
  std::vector<Call> calls;
  int opens = 0;
  int closes = 0;

private:
  void* mWindow = nullptr;
};

class TestEffect : public IPlugVST3
{
public:
  static constexpr int kNumParams = 5;
  static std::atomic<int> sLiveInstances;

  explicit TestEffect(const TestEffectConfig& config = TestEffectConfig());
  ~TestEffect() override;

  void ResetProcessing() override;
  void ParamValueChanged(int paramIdx, bool restoring) override;
  void ProcessBlockDouble(double** inputs, double** outputs, int nFrames) override;
  void MidiReceived(IMidiEvent* msg) override { midi.push_back(*msg); }
  void EditorOpened() override { ++editorOpened; }
  void EditorClosed() override { ++editorClosed; }
  void EditorResized() override { ++editorResized; }

  RecordingGraphics* Graphics() { return static_cast<RecordingGraphics*>(GetEditorSurface()); }
  void ClearRecords();

  std::vector<int> hookCalls; // parameter indices passed to ParamValueChanged
  std::vector<bool> hookRestoring;
  std::vector<int> blockLengths; // frames of each ProcessBlockDouble call
  std::vector<IMidiEvent> midi;
  int resets = 0;
  int editorOpened = 0;
  int editorClosed = 0;
  int editorResized = 0;
  bool bypassedAtReset = false;
};
