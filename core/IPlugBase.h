#pragma once
// IPlugBase: the plug-in object shared by the effect and the plug-in
// interface adapters. It holds the effect's description, its parameters,
// presets, audio channel records and latency delay line, the attached editor
// surface, the host's identity and the recursive lock that keeps audio
// processing, state transfer and parameter changes apart.
//
// Threads: processing entries run on the host's audio thread, editor calls
// on its user-interface thread; both hold the plug mutex (GetMutex) around
// anything that touches parameters. Construction, SetHost, bus naming and
// destruction happen while no other thread uses the object.

#include "ChannelIOSpec.h"
#include "IEditorSurface.h"
#include "IMidiEvent.h"
#include "IParam.h"
#include "IPlugChannels.h"
#include "IPlugDescription.h"
#include "IPlugHost.h"
#include "LatencyDelayLine.h"
#include "PresetSlot.h"
#include "StateBlob.h"
#include "TransportInfo.h"

#include "WDL_Mutex.h"
#include "WDL_PtrList.h"
#include "WDL_String.h"
#include "WDL_TypedBuf.h"

class IPlugBase
{
public:
  static constexpr int kNameSize = 128;

  // Everything but the side-chain channel count, which the adapters use, is
  // taken from the description (the texts are copied).
  explicit IPlugBase(const IPlugDescription& description);

  // ---- Virtual interface (slot order matters to the adapters) ----

  // Deletes the editor surface first, then everything else the object owns.
  virtual ~IPlugBase();

  // Called by the adapters once the sample rate and block size are known
  // (user-interface or set-up thread). The default only takes the lock.
  virtual void ResetProcessing();
  // A parameter changed: restoring is true from a state restore, false
  // after an edit or host automation. Runs on the thread that made the
  // change, always under the plug mutex.
  virtual void ParamValueChanged(int paramIdx, bool restoring);
  // The effect's processing, audio thread under the plug mutex. The default
  // copies input i to output i and zeroes outputs that have no input.
  virtual void ProcessBlockDouble(double** inputs, double** outputs, int nFrames);
  // The editor was opened in / is about to close from a host window (UI
  // thread).
  virtual void EditorOpened() {}
  virtual void EditorClosed() {}
  // The host activated or deactivated the component. Default: takes the lock.
  virtual void ActivationChanged(bool active);
  // An incoming MIDI message (audio thread). Default: SendMidiToHost.
  virtual void MidiReceived(IMidiEvent* msg);
  // Appends the object's state to blob. Default: SerializeParamValues.
  virtual bool WriteState(StateBlob* blob);
  // Reads the object's state at position; the position after it, or -1.
  // Default: UnserializeParams.
  virtual int ReadState(const StateBlob* blob, int position);
  // Whether every parameter i holds values[startIdx + i] (single precision).
  virtual bool StateEquals(const double* values, int startIdx);
  // The host resized the editor view (UI thread).
  virtual void EditorResized() {}
  // The host finished connecting to the plug-in (set-up).
  virtual void HostConnectionComplete() {}
  // Right click on a parameter's control: the host's context menu (UI
  // thread). Default: nothing.
  virtual void ShowHostParamMenu(int paramIdx, int x, int y) {}
  // The editor changed a parameter (UI thread): one of the entries for a
  // parameter change from outside, see SetParameterFromHost.
  virtual void SetParameterFromGUI(int paramIdx, double normalizedValue);
  // Host notifications of an edit gesture (UI thread).
  virtual void BeginInformHostOfParamChange(int paramIdx) = 0;
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue) = 0;
  virtual void EndInformHostOfParamChange(int paramIdx) = 0;
  // A program or bank file was read into the object.
  virtual void NotifyHostPresetLoaded() = 0;
  // Whether the host renders offline (audio thread).
  virtual bool IsOfflineRender() { return false; }
  // Transport queries (audio thread).
  virtual int TransportSamplePosition() = 0;
  virtual double TransportTempo() = 0;
  virtual void TransportTimeSignature(int* numerator, int* denominator) = 0;
  virtual void FillTimeInfo(TransportInfo* info) = 0;
  // The host code (HostCode); adapters may identify the host late.
  virtual int QueryHost() { return mHost; }
  // The plug-in interface code (PluginApi) running this object.
  virtual int PluginApiCode() { return mAPI; }
  // The editor surface asks the host to resize its frame (UI thread).
  virtual void RequestEditorResize(int width, int height) = 0;
  // Takes ownership of the editor surface (effect's constructor): pushes
  // every parameter's normalised value into its controls and lets it create
  // its draw bitmaps, under the lock. Null does nothing.
  virtual void AttachEditorSurface(IEditorSurface* surface);
  // New latency in frames (set-up): the delay line is resized and zeroed.
  virtual void ChangeLatency(int nFrames);
  // Sends a MIDI message to the host; false when it is dropped.
  virtual bool SendMidiToHost(IMidiEvent* msg) = 0;
  // Appends the parameter state chunk; under the lock.
  virtual bool SerializeParamValues(StateBlob* blob);
  // Reads the parameter state chunk at position, under the lock. A chunk
  // that is short or holds a value that is not a finite number changes no
  // parameter, notifies nothing and gives -1; otherwise every value is
  // clamped to its range, every parameter is notified (restoring) and the
  // position after the chunk is returned.
  virtual int UnserializeParams(const StateBlob* blob, int position);
  // Pushes every parameter's value into the attached editor's controls.
  virtual void RefreshParamControls();
  // Called by LoadPreset after a preset was loaded.
  virtual void PresetLoaded() {}
  // New maximum block size (set-up): scratch buffers resized and zeroed.
  virtual void ChangeBlockSize(int nFrames);

  // ---- A parameter changes from outside: one entry per source ----
  // Each sets the parameter, shows the new value in the attached editor's
  // controls (unless the editor made the change) and calls ParamValueChanged,
  // all under the plug mutex; a parameter index outside the list or a value
  // that is not a finite number changes nothing.
  //
  // Host automation (audio or UI thread): the normalised value as the host
  // sends it; the controls get it as given. Nothing goes back to the host.
  void SetParameterFromHost(int paramIdx, double normalizedValue);
  // A plain value from a caller acting as the host (offline tools and
  // tests): clamped to the range; the controls get the parameter's value.
  void SetParameterValueFromHost(int paramIdx, double value);
  // An edit in the editor: SetParameterFromGUI (virtual, above) sets the
  // parameter from the normalised value, tells the host
  // (InformHostOfParamChange, with the value as passed in) and calls
  // ParamValueChanged. The control that made the edit already shows it.
  // A state restore: UnserializeParams (every parameter, then
  // ParamValueChanged with restoring true for each); the caller shows the
  // restored values with RefreshParamControls once the whole state is read.

  // ---- Questions the editor and window layers ask ----
  // Whether a right click on a parameter's control opens the host's own
  // parameter menu (VST3).
  bool HostOffersParamMenu() const { return mAPI == kAPIVST3; }
  // Whether the host resizes the frames around the editor's window itself
  // (VST3 and RTAS), so the window layer grows only its own window.
  bool HostResizesEditorFrame() const { return mAPI == kAPIVST3 || mAPI == kAPIRTAS; }

  // ---- Description and host ----

  const char* EffectName() const { return mEffectName; }
  const char* ProductName() const { return mProductName; }
  const char* MfrName() const { return mMfrName; }
  int UniqueID() const { return mUniqueID; }
  int MfrID() const { return mMfrID; }
  int EffectVersion() const { return mVersion; }
  int HostVersion() const { return mHostVersion; }
  bool DoesStateChunks() const { return mStateChunks; }
  bool IsInstrument() const { return mIsInst; }
  bool DoesMIDI() const { return mDoesMIDI; }

  // Accepts (inputs, outputs) when a channel-I/O pair matches both; a
  // negative request matches any count.
  bool LegalIO(int nIn, int nOut);
  int NChannelIO() const { return mChannelIO.GetSize(); }
  const ChannelIOSpec* GetChannelIO(int idx) const { return mChannelIO.Get(idx); }

  // Identifies the host by name and stores its version word.
  void SetHost(const char* hostName, int hostVersion);

  // Bus names: inputs 0 and 1 only; outputs any index of 0 or more.
  void SetInputBusName(int idx, const char* name);
  void SetOutputBusName(int idx, const char* name);
  // The name at idx, or "" when there is none.
  const char* InputBusName(int idx) const;
  const char* OutputBusName(int idx) const;
  int NInputBusNames() const { return mInputBusNames.GetSize(); }
  int NOutputBusNames() const { return mOutputBusNames.GetSize(); }

  // ---- Parameters ----

  int NParams() const { return mParams.GetSize(); }
  // The parameter at idx, or null outside the list.
  IParam* GetParam(int idx) const { return mParams.Get(idx); }
  WDL_Mutex& GetMutex() { return mMutex; }
  // The attached editor surface, or null.
  IEditorSurface* GetEditorSurface() const { return mGraphics; }

  // ---- Audio channels and processing (audio thread, under the lock) ----

  int NInChannels() const { return mInChannels.GetSize(); }
  int NOutChannels() const { return mOutChannels.GetSize(); }
  const InputChannelRecord* GetInputChannel(int idx) const { return mInChannels.Get(idx); }
  const OutputChannelRecord* GetOutputChannel(int idx) const { return mOutChannels.Get(idx); }
  double GetSampleRate() const { return mSampleRate; }
  void SetSampleRate(double rate) { mSampleRate = rate; }
  int GetBlockSize() const { return mBlockSize; }
  int GetLatency() const { return mLatency; }
  int GetTailSize() const { return mTailSize; }
  bool IsBypassed() const { return mIsBypassed; }
  void SetBypassed(bool bypassed) { mIsBypassed = bypassed; }
  LatencyDelayLine* GetLatencyDelayLine() const { return mDelay; }

  // Channel ranges cover channels first .. min(first + count, total) - 1.
  void ConnectInputs(int first, int count, bool connected);
  void ConnectOutputs(int first, int count, bool connected);
  // One buffer of the list per connected channel in the range, in order.
  void BindInputBuffers(int first, int count, double** buffers);
  void BindInputBuffersFloat(int first, int count, float** buffers, int nFrames);
  void BindOutputBuffers(int first, int count, double** buffers);
  void BindOutputBuffersFloat(int first, int count, float** buffers);
  // The processing entries never touch more frames than the block size: a
  // longer request processes the first block-size frames only.
  void RunProcessing(int nFrames);
  void RunProcessingFloat(int nFrames);
  // Bypass: the input delayed by the latency (or copied when there is none).
  void PassThrough(int nFrames);
  void PassThroughFloat(int nFrames);
  // Zeroes block-size samples of every scratch buffer.
  void ClearScratch();

  // ---- Presets ----

  int NPresets() const { return mPresets.GetSize(); }
  PresetSlot* GetPreset(int idx) const { return mPresets.Get(idx); }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }
  // Fills count unfilled presets with the current state, named name
  // ("Empty" when null).
  void AddDefaultPresets(const char* name, int count);
  // Loads preset idx (an unfilled one stores the current state instead);
  // false, with nothing changed, for an index outside the list or a preset
  // whose state cannot be read.
  bool LoadPreset(int idx);
  // The preset's name, or "" outside the list.
  const char* PresetName(int idx) const;

protected:
  // Makes the latency delay line when there is at least one input channel
  // (adapters call it from their constructors).
  void CreateLatencyDelayLine();
  // frames held to 0 .. block size.
  int ClampFrames(int nFrames) const;

  WDL_PtrList<ChannelIOSpec> mChannelIO;
  WDL_Mutex mMutex;
  char mEffectName[kNameSize] = {};
  char mProductName[kNameSize] = {};
  char mMfrName[kNameSize] = {};
  int mUniqueID;
  int mMfrID;
  int mVersion;
  int mAPI;
  int mHost = kHostUninit;
  int mHostVersion = 0;
  bool mStateChunks;
  bool mIsInst;
  bool mDoesMIDI;
  bool mIsBypassed = false;
  int mCurrentPresetIdx = 0;
  double mSampleRate = 44100.0;
  int mBlockSize = 0;
  int mLatency;
  int mTailSize = 0;
  LatencyDelayLine* mDelay = nullptr;
  WDL_PtrList<const char> mParamGroups; // refers to the parameters' group texts
  IEditorSurface* mGraphics = nullptr;
  WDL_PtrList<IParam> mParams;
  WDL_PtrList<PresetSlot> mPresets;
  WDL_TypedBuf<double*> mInData;
  WDL_TypedBuf<double*> mOutData;
  WDL_PtrList<InputChannelRecord> mInChannels;
  WDL_PtrList<OutputChannelRecord> mOutChannels;
  WDL_PtrList<WDL_String> mInputBusNames;
  WDL_PtrList<WDL_String> mOutputBusNames;

private:
  IPlugBase(const IPlugBase&) = delete;
  IPlugBase& operator=(const IPlugBase&) = delete;
  void FloatWriteBack(int nFrames);
};
