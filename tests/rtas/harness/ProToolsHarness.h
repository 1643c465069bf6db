#pragma once
// ProToolsHarness: a host of ours playing Pro Tools towards an RTAS module.
// It loads the module through its four entry points, lets the library
// register the group, creates instances of an effect type, sets controls
// (with or without a live control connection), renders blocks, saves and
// restores chunks, asks for the clicked control and shows the custom editor
// in a parent window. It reaches the module's objects only through the
// library's virtual host entries, as a host would. One thread.

#include "rtaslib/CProcess.h"
#include "rtaslib/CProcessGroup.h"
#include "rtaslib/FicTypes.h"

#include <memory>
#include <string>
#include <vector>

class ProToolsInstance;

class ProToolsHarness
{
public:
  ProToolsHarness() = default;
  ~ProToolsHarness();

  // LoadLibrary/dlopen, WinPlugInOpen(handle), NewPlugIn.
  bool Load(const std::string& modulePath, std::string& error);
  // Disposes of the group (the library's routine), WinPlugInClose, unload.
  void Unload();

  CDSPProcessGroup* Group() const { return mGroup; }
  void* ModuleHandle() const { return mHandle; }
  // The effect type with that identifier, or null.
  CEffectType* FindType(OSType typeId) const;
  // A new instance of the type, initialised for the sample rate and the
  // type's channel counts (stem 0: mono, stem 1: stereo); null on failure.
  std::unique_ptr<ProToolsInstance> CreateInstance(OSType typeId, int sampleRate);

private:
  void* mHandle = nullptr;
  CDSPProcessGroup* mGroup = nullptr;
  int32_t (*mClose)() = nullptr;
};

// One plug-in instance in the harness, and the host's side of its live
// control connection (when connected).
class ProToolsInstance : public IFicControlHost
{
public:
  ProToolsInstance(CEffectProcess* process, int channels);
  ~ProToolsInstance() override;

  CEffectProcess* Process() const { return mProcess; }
  int Channels() const { return mChannels; }

  // Live connection: the plug-in's pushes arrive here as touch, value,
  // release (logged as "t<i> v<i>=<value> r<i> "); with echo the harness
  // applies each value back, as Pro Tools does.
  void ConnectLive(bool echo);
  void Disconnect();
  const std::string& ControlLog() const { return mLog; }
  void ClearLog() { mLog.clear(); }

  // A control change made by the host (automation, its own controls).
  int32_t SetControl(int32_t controlIndex, int32_t value);
  int32_t ControlValue(int32_t controlIndex) const;
  void SetMasterBypass(bool on) { SetControl(1, on ? 1 : 0); }

  // Renders the input (one vector per channel) in blocks of blockSize into
  // output (resized to match); false when the render callback failed.
  bool Render(const std::vector<std::vector<float>>& input, std::vector<std::vector<float>>& output,
              int blockSize);

  // Chunk traffic as the host does it: count, id, measure, write into a
  // record of the measured size; restore from bytes. Answers the library's
  // result codes.
  int32_t SaveChunk(std::vector<unsigned char>& chunk);
  int32_t RestoreChunk(std::vector<unsigned char>& chunk);
  int32_t CompareChunk(std::vector<unsigned char>& chunk, bool* equal);

  // The control the user clicked last with the automation shortcut (0: none).
  int32_t ClickedControl();

  // The editor: the view rectangle, the host view and the port.
  FicRect ViewRect();
  CNoResourceView* OpenView();
  void AttachPort(void* nativeWindow);
  void DetachPort();

  // IFicControlHost
  void TouchControl(int32_t controlIndex) override;
  void SetControlValue(int32_t controlIndex, int32_t value) override;
  void ReleaseControl(int32_t controlIndex) override;

private:
  CEffectProcess* mProcess;
  int mChannels;
  bool mEcho = false;
  std::string mLog;
  std::vector<int32_t> mPending;
  FicViewPort mPort{kFicViewPortMagic, nullptr};
};
