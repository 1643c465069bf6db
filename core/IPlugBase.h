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

#include <type_traits>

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
  // A spare hook an adapter may give a meaning; nothing calls it.
  virtual void SpareHookD() {}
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

  // ---- Preset list and parameter loops (core/IPlugBasePresetList.cpp) ----

  // Fills every unfilled preset with the current state, named "Empty".
  void FillEmptyPresets();
  // Removes the unfilled presets, keeping the order of the others. The
  // current preset index stays while it designates a preset and moves to the
  // last preset when it would point past the shortened list.
  void DropEmptyPresets();
  // LoadPreset of the first preset named exactly name; false for a null or
  // empty name and when no preset has it.
  bool LoadPresetByName(const char* name);
  // Replaces the current preset's state with the current state, marks it
  // filled and renames it when newName is neither null nor empty. Nothing
  // happens when the current index designates no preset.
  void ModifyCurrentPreset(const char* newName = nullptr);
  // ParamValueChanged for every parameter in index order.
  void NotifyParamsChanged(bool restoring);
  void NotifyParamsChangedLive() { NotifyParamsChanged(false); }
  // InformHostOfParamChange with every parameter's normalised value, under
  // the lock, without a begin or end of an edit around them.
  void InformHostOfEveryParam();
  // Steps over one state at position the way ReadState reads it and answers
  // the position after it, or -1. With the default state (the parameter
  // chunk) nothing is applied and *applied is false; a plug-in with its own
  // ReadState can only be stepped over by reading it, so the state is then
  // applied and *applied is true (the caller restores what it must).
  int CheckState(const StateBlob* blob, int position, bool* applied);

  // ---- Framework helpers (core/IPlugBaseHelpers.cpp) ----

  // The host's / the effect's version word, or its decimal form
  // (major * 10000 + minor * 100 + revision). The host's asks QueryHost first.
  int HostVersionNumber(bool decimal);
  int EffectVersionNumber(bool decimal) const;
  // "v<major>.<minor>.<revision>" into out[outSize].
  void FormatHostVersion(char* out, int outSize);
  void FormatEffectVersion(char* out, int outSize) const;
  // The name of PluginApiCode(): "VST2", "VST3", "AU", "RTAS", "AAX",
  // "Standalone", or "" for any other code.
  const char* PluginApiName();
  // Sample rate * 60 / tempo, or 0 while the tempo is not above 0.
  double BeatLengthInSamples();
  // Stores the sample rate; no reset, no notification. (The framework's name
  // for SetSampleRate, which the RTAS adapter calls.)
  void ChangeSampleRate(double rate) { SetSampleRate(rate); }
  // Channels from index 2 on: inputs unconnected (reading their scratch),
  // outputs connected where they have a buffer to write.
  void ResetExtraChannelConnections();
  // False for an index outside the channel list.
  bool InputChannelIsConnected(int idx) const;
  bool OutputChannelIsConnected(int idx) const;
  // Sets a channel's label (null gives an empty one); other indices do nothing.
  void LabelInputChannel(int idx, const char* text);
  void LabelOutputChannel(int idx, const char* text);
  // Like RunProcessingFloat, but adds the output to what the float
  // destinations hold (audio thread, under the lock). Connected outputs
  // without a bound float buffer are skipped.
  void ProcessBlockAccumulate(int nFrames);
  // SendMidiToHost for every message in order; true when every call was.
  bool SendMidiEventsToHost(const WDL_TypedBuf<IMidiEvent>* events);

  // ---- Preset banks, program and bank files, preset source texts ----
  // These are defined in the presets library (presets/, target qv_presets):
  // a module that uses them links it. Each applies what it reads under the
  // plug mutex, and a refused input changes neither the presets (names,
  // filled flags, states), the current preset index nor the parameters.

  // One value of a named-value preset.
  struct NamedParamValue
  {
    int mParamIdx;
    double mValue;
  };

  // Fills the first unfilled preset from one value per parameter, in index
  // order (int, enum and bool parameters take the value truncated towards
  // zero; a value that is not a finite number keeps the current value). A
  // list of another length than the parameter count does nothing.
  template <class... Values> void MakePresetFromValues(const char* name, Values... values)
  {
    static_assert(((std::is_arithmetic<Values>::value || std::is_enum<Values>::value) && ...),
                  "preset values are numbers");
    const double list[sizeof...(Values) + 1] = {static_cast<double>(values)..., 0.0};
    MakePresetFromValueList(name, list, static_cast<int>(sizeof...(Values)));
  }
  void MakePresetFromValueList(const char* name, const double* values, int count);

  // Fills the first unfilled preset from nPairs (parameter index, value)
  // pairs; parameters not named keep their current value, a later pair for
  // the same index wins, and pairs with an index outside the parameters or a
  // value that is not a finite number are ignored. nPairs must equal the
  // number of pairs given, or nothing happens.
  template <class... Args>
  void MakePresetFromNamedParams(const char* name, int nPairs, Args... args)
  {
    static_assert(sizeof...(Args) % 2 == 0, "pairs of parameter index and value");
    NamedParamValue pairs[sizeof...(Args) / 2 + 1] = {};
    CollectNamedValues(pairs, args...);
    const int given = static_cast<int>(sizeof...(Args) / 2);
    if (nPairs == given) MakePresetFromNamedValueList(name, pairs, given);
  }
  void MakePresetFromNamedValueList(const char* name, const NamedParamValue* pairs, int count);

  // Fills the first unfilled preset with the bytes of state.
  void MakePresetFromStateBlob(const char* name, const StateBlob* state);
  // Fills the first unfilled preset with stateSize bytes decoded from
  // base64 text (standard alphabet); decoding stops at the first character
  // outside the alphabet and missing bytes are zero.
  void MakePresetFromBlob(const char* name, const char* base64, int stateSize);

  // Appends every preset (name length, name, filled byte, state) to blob.
  bool SerializePresets(StateBlob* blob);
  // Reads presets written by SerializePresets at position, then reloads the
  // current preset; the position after the last preset read, or -1 (nothing
  // changed) for a damaged blob. A blob that ends after fewer presets than
  // the plug-in has fills the presets it holds.
  int UnserializePresets(const StateBlob* blob, int position);

  // VST2 program ("FxCk" / "FPCh") and bank ("FxBk" / "FBCh") files. The
  // writers write a temporary file beside the target and rename it over the
  // target only when every byte was written; false leaves any file as it was.
  bool WriteProgramFile(const char* path);
  bool WriteBankFile(const char* path);
  bool ReadProgramFile(const char* path);
  bool ReadBankFile(const char* path);
  // The 8-byte tag that opens every opaque chunk: the blob is emptied and
  // then holds it.
  static void AppendChunkVersionTag(StateBlob* blob);
  // The tag's version word at *position (which then moves past the tag), or
  // 0 when there is no tag there.
  static int ReadChunkVersionTag(const StateBlob* blob, int* position);

  // Preset source texts: preset-maker calls that rebuild presets when
  // compiled into an effect. paramNames holds nNames texts, one per
  // parameter. False when the file could not be written.
  bool WritePresetSourceFile(const char* path, const char* const* paramNames, int nNames);
  bool WriteCurrentPresetBlobFile(const char* path);
  bool WriteBankBlobFile(const char* path);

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

  template <class Index, class Value, class... Rest>
  static void CollectNamedValues(NamedParamValue* out, Index idx, Value value, Rest... rest)
  {
    static_assert(std::is_integral<Index>::value || std::is_enum<Index>::value,
                  "a parameter index is an integer");
    static_assert(std::is_arithmetic<Value>::value || std::is_enum<Value>::value,
                  "a parameter value is a number");
    out->mParamIdx = static_cast<int>(idx);
    out->mValue = static_cast<double>(value);
    CollectNamedValues(out + 1, rest...);
  }
  static void CollectNamedValues(NamedParamValue*) {}

  // Set while CheckState runs: the default state reader then only checks.
  bool mStateCheckOnly = false;
  bool mStateCheckAnswered = false;
};
