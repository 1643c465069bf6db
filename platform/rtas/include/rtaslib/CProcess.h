#pragma once
// The library's process classes: one process per plug-in instance, as the
// host sees it.
//   CProcess            controls, chunks, views, host-control traffic,
//                       resource file, idle.
//   CEffectProcess      an effect: initialisation (which builds the
//                       controls), channel counts, sample rate, side chain,
//                       master bypass.
//   CEffectProcessRTAS  the real-time variant: the host's render callback.
//   CEffectProcessAS    the AudioSuite (offline) variant: audio ports.
// A plug-in's process derives from CEffectProcess virtually and from one of
// the variants.
//
// Every operation a host calls is virtual, so a host reaches the module's
// own code through the object whatever it links itself.
//
// Threads: RenderAudio / RenderAudioSuite come on the host's audio thread;
// everything else on its user-interface thread. The library takes no lock:
// control changes it applies locally run on the caller's thread.

#include "rtaslib/CPluginControl.h"
#include "rtaslib/CViews.h"
#include "rtaslib/FicTypes.h"

#include <atomic>
#include <memory>
#include <vector>

// The host's side of a live control connection: what a process sends when
// the plug-in changes a control (touch, value, release).
class IFicControlHost
{
public:
  virtual ~IFicControlHost() = default;
  virtual void TouchControl(int32_t controlIndex) = 0;
  virtual void SetControlValue(int32_t controlIndex, int32_t value) = 0;
  virtual void ReleaseControl(int32_t controlIndex) = 0;
};

class CProcess
{
public:
  CProcess();
  virtual ~CProcess();

  // ---- Operations a plug-in may override (host calls them) ----

  // Host idle time (UI thread): the library's idle step.
  virtual void HostIdle();
  // The size of the plug-in's view.
  virtual void ReportViewRect(FicRect* rect);
  // The host's view port for the plug-in's view; null detaches it.
  virtual void AttachHostPort(FicViewPort* port);
  // Whether a control may be automated (1) or not (0).
  virtual ComponentResult ReportAutomatable(int32_t controlIndex, int16_t* automatable);
  virtual ComponentResult ReadControlValue(int32_t controlIndex, int32_t* value);
  // Sets a control value from the plug-in: with a live host connection the
  // host gets a touch, the value and a release; without one the value is
  // stored and OnHostControlChange runs at once on this thread.
  virtual ComponentResult PushControlValue(int32_t controlIndex, int32_t value);
  virtual ComponentResult ReadControlDefault(int32_t controlIndex, int32_t* value);
  // Chunks: the plug-in's saved state, in SFicPlugInChunk records.
  virtual ComponentResult ChunkCount(int32_t* count);
  virtual ComponentResult ChunkIdAtIndex(int32_t index, OSType* id);
  virtual ComponentResult MeasureChunk(OSType id, int32_t* size);
  virtual ComponentResult WriteChunk(OSType id, SFicPlugInChunk* chunk);
  virtual ComponentResult ReadChunk(OSType id, SFicPlugInChunk* chunk);
  virtual ComponentResult ChunkMatches(SFicPlugInChunk* chunk, bool* equal);
  virtual ComponentResult ReportLatency(int32_t* samples);
  // A control value changed (stored already).
  virtual void OnHostControlChange(int32_t controlIndex) {}
  virtual ComponentResult HighlightControl(int32_t controlIndex, int16_t on, int16_t color);
  // The control under a point of the view (0: none).
  virtual ComponentResult ControlIndexAt(FicPoint point, int32_t* controlIndex);
  // Builds the plug-in's view; the library owns what it answers.
  virtual CNoResourceView* CreateHostView();

  // ---- Host entries ----

  virtual void ConnectControlHost(IFicControlHost* host) { mControlHost = host; }
  // A control change the host made (automation, its own controls).
  virtual ComponentResult SetControlValueFromHost(int32_t controlIndex, int32_t value);
  virtual int32_t NumControls() const { return static_cast<int32_t>(mControls.size()); }
  // The control at a 1-based index, or null.
  virtual CPluginControl* GetControl(int32_t controlIndex) const;
  // Builds the view (CreateHostView) and keeps it, replacing an older one.
  virtual CNoResourceView* OpenHostView();
  virtual CNoResourceView* GetHostView() const { return mHostView.get(); }
  virtual void CloseHostView();
  virtual int32_t GetControlChangeCount() const { return mChangeCount; }
  // Read on the audio thread while the host may change the control.
  virtual bool IsBypassed() const { return mBypassed.load(std::memory_order_acquire); }
  virtual int32_t GetMasterBypassControl() const { return mMasterBypass; }
  virtual int32_t TokenServiceName() const { return mTokenName; }
  virtual FicViewPort* GetViewPort() const { return mPort; }

  // ---- Library services for the plug-in ----

  // Appends a control (owned); answers its 1-based index.
  int32_t AddControl(CPluginControl* control);
  void DefineMasterBypassControlIndex(int32_t controlIndex);
  void TouchControlTowardsHost(int32_t controlIndex);
  void ReleaseControlTowardsHost(int32_t controlIndex);
  bool HasLiveHostConnection() const { return mControlHost != nullptr; }
  void BumpControlChangeCount() { ++mChangeCount; }
  // The set-port step: remembers the host's port.
  void SetViewPort(FicViewPort* port) { mPort = port; }
  // The idle step; counts calls.
  void IdleStep(int32_t arg) { ++mIdleSteps; }
  int32_t IdleSteps() const { return mIdleSteps; }
  // Makes the plug-in's resource file current; answers the previous one.
  int16_t UsePlugInResFile();
  void UseResFile(int16_t file);
  static int16_t CurrentResFile();
  static constexpr int16_t kPlugInResFile = 7;

protected:
  // Applies a stored control value: the bypass flag follows the master
  // bypass control (on while its value is above 0).
  void AfterControlStored(int32_t controlIndex);

private:
  std::vector<std::unique_ptr<CPluginControl>> mControls;
  std::unique_ptr<CNoResourceView> mHostView;
  IFicControlHost* mControlHost = nullptr;
  FicViewPort* mPort = nullptr;
  int32_t mMasterBypass = 0;
  int32_t mChangeCount = 0;
  int32_t mTokenName = 0;
  int32_t mIdleSteps = 0;
  std::atomic<bool> mBypassed{false};

  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;
};

class CEffectProcessRTAS;
class CEffectProcessAS;

class CEffectProcess : public CProcess
{
public:
  CEffectProcess() = default;
  ~CEffectProcess() override;

  // The effect-initialisation hook: the plug-in builds its controls here.
  virtual void BuildControls() {}
  // The side chain was attached / detached: the library's flag.
  virtual void OnSideChainAttached() { mSideChain = true; }
  virtual void OnSideChainDetached() { mSideChain = false; }

  // ---- Host entries ----

  // Initialises the effect for the host's sample rate and channel counts:
  // stores them, then BuildControls.
  virtual void InitializeEffect(int32_t sampleRate, int32_t inputs, int32_t outputs);
  virtual void SetChannelCounts(int32_t inputs, int32_t outputs);
  virtual void SetSideChain(bool attached);
  // The variant of this process (no run-time type information is needed
  // across module boundaries).
  virtual CEffectProcessRTAS* AsRealTime() { return nullptr; }
  virtual CEffectProcessAS* AsAudioSuite() { return nullptr; }

  int32_t GetSampleRate() const { return mSampleRate; }
  int32_t GetNumInputs() const { return mInputs; }
  int32_t GetNumOutputs() const { return mOutputs; }
  bool IsSideChainAttached() const { return mSideChain; }

private:
  int32_t mSampleRate = 44100;
  int32_t mInputs = 0;
  int32_t mOutputs = 0;
  bool mSideChain = false;
};

class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
  static constexpr int32_t kDefaultQuantum = 32;

  CEffectProcessRTAS() = default;
  ~CEffectProcessRTAS() override;

  CEffectProcessRTAS* AsRealTime() override { return this; }
  // The plug-in's render (audio thread).
  virtual void RenderBuffers(float** inputs, float** outputs, int32_t frames) = 0;
  // Host entry (audio thread): RenderBuffers; an exception it throws is
  // caught and the outputs are silenced. false then.
  virtual bool RenderAudio(float** inputs, float** outputs, int32_t frames);

  // The host's maximum real-time block size (DAE), or 32 when the host
  // cannot tell or reports 0 or less.
  int32_t GetMaximumRTASQuantum() const;
};

// One AudioSuite audio port: the host's buffer and its sample count.
struct FicAudioPort
{
  float* fBuffer;
  int32_t fSampleCount;
};

class CEffectProcessAS : public virtual CEffectProcess
{
public:
  CEffectProcessAS() = default;
  ~CEffectProcessAS() override;

  CEffectProcessAS* AsAudioSuite() override { return this; }
  // The plug-in's AudioSuite render: answers the frames it rendered.
  virtual int32_t RenderBuffers(bool bypass) = 0;

  // ---- Host entries ----
  // Sets (or with a null buffer removes) port idx of the inputs or outputs.
  virtual void SetPort(bool input, int32_t idx, float* buffer, int32_t sampleCount);
  virtual int32_t RenderAudioSuite(bool bypass) { return RenderBuffers(bypass); }

  // The port at idx, or null.
  FicAudioPort* GetInputPort(int32_t idx);
  FicAudioPort* GetOutputPort(int32_t idx);

private:
  std::vector<FicAudioPort> mInPorts;
  std::vector<FicAudioPort> mOutPorts;
};
