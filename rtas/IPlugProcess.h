#pragma once
// IPlugProcess: one plug-in instance as the RTAS library and Pro Tools see
// it. It owns the plug-in object (the effect, an IPlugRTAS) and the custom
// editor, publishes the parameters as host controls after the master
// bypass, turns host control changes into parameter changes, keeps the
// parameter state as one chunk (RtasStateChunk), follows the side chain and
// answers the host's questions. The real-time (IPlugProcessRTAS) and
// AudioSuite (IPlugProcessAS) variants add rendering and transport.
//
// Threads: control, chunk and view operations come on the host's
// user-interface thread, the render on its audio thread. The process takes
// no lock itself: everything that touches parameters goes through the
// plug-in object, which holds its recursive mutex.

#include "ProcessInterface.h"

#include "rtaslib/CProcess.h"

#include <vector>

class EditorInterface;
class IGraphics;
class IPlugBase;
class IPlugDigiView;
class IPlugRTAS;
class StateBlob;

// Identifier of parameter i's host control: ParamControlIdBase + i (' ld ').
constexpr int32_t ParamControlIdBase = 0x206C6420;
// The answer of every chunk operation that fails.
constexpr int32_t ChunkErrorCode = -7157;
// The chunk's header: size at 0, identifier at 20, data from 56.
constexpr int kRtasChunkHeaderSize = 56;
// The master-bypass control and its identifier.
constexpr int32_t kMasterBypassControl = 1;
constexpr int32_t kMasterBypassId = 0x62797061; // 'bypa'

// HostResizeToken: the 38-byte record with which a process asks the host to
// resize its view, little-endian: the process's token-service name, 'SETV',
// 'WNRS', 'DGDN', 'Proc', the name again, 12 zero bytes, int16 size 38.
constexpr int kHostResizeTokenSize = 38;

// The module's plug-in factory, defined by the module's sources: the effect's
// module answers MakePluginObject(). Called once per process.
IPlugRTAS* NewRtasPluginObject();

class IPlugProcess : public ProcessInterface, public virtual CEffectProcess
{
public:
  explicit IPlugProcess(int32_t chunkId);
  ~IPlugProcess() override;

  // Replaces NewRtasPluginObject for the processes made from now on (null
  // restores it): lets tests run the process over plug-ins of their own.
  static void SetPluginFactory(IPlugRTAS* (*factory)());

  // ---- ProcessInterface ----
  int32_t PushControlValue(int32_t controlIndex, int32_t value) override;
  int32_t ReadControlValue(int32_t controlIndex, int32_t* value) override;
  int32_t ReadControlDefault(int32_t controlIndex, int32_t* value) override;
  void SetEditor(EditorInterface* editor) override;
  void BeginControlEdit(int32_t controlIndex) override;
  void EndControlEdit(int32_t controlIndex) override;
  void ServiceHostIdle() override;
  void* ModuleInstance() override { return mModuleInstance; }
  int16_t UsePlugInResources() override;
  void RestoreResources(int16_t previous) override;

  // ---- Own operations ----
  virtual IPlugBase* Plug() { return mPlug; }
  // The plug-in's editor surface, or null.
  virtual IGraphics* Graphics();
  // Raises the host-visible control-change counter.
  virtual void BumpChangeCount();
  // The host's maximum block size; the transport of the variant.
  virtual int MaxBlockSize() = 0;
  virtual double Tempo() = 0;
  virtual void TimeSignature(int* numerator, int* denominator) = 0;
  virtual int SamplePosition() = 0;
  virtual void FillTimeInfo(double* samplePos, double* tempo, double* ppqPos, double* lastBar,
                            int* numerator, int* denominator, double* cycleStart, double* cycleEnd,
                            bool* running, bool* cycling) = 0;
  // ((v & 0xFF00) * 10 + (v & 0xFF)) * 16 of the host's 16-bit version.
  virtual int HostVersion();

  // ---- Library process operations ----
  void HostIdle() override;
  void ReportViewRect(FicRect* rect) override;
  void AttachHostPort(FicViewPort* port) override;
  ComponentResult ChunkCount(int32_t* count) override;
  ComponentResult ChunkIdAtIndex(int32_t index, OSType* id) override;
  ComponentResult MeasureChunk(OSType id, int32_t* size) override;
  ComponentResult WriteChunk(OSType id, SFicPlugInChunk* chunk) override;
  ComponentResult ReadChunk(OSType id, SFicPlugInChunk* chunk) override;
  ComponentResult ChunkMatches(SFicPlugInChunk* chunk, bool* equal) override;
  void OnHostControlChange(int32_t controlIndex) override;
  ComponentResult HighlightControl(int32_t controlIndex, int16_t on, int16_t color) override;
  ComponentResult ControlIndexAt(FicPoint point, int32_t* controlIndex) override;
  CNoResourceView* CreateHostView() override;
  // Forgets the host view before the library deletes it.
  void CloseHostView() override;
  void BuildControls() override;
  void OnSideChainAttached() override;
  void OnSideChainDetached() override;

  // ---- View ----
  // Hides the editor, tells the plug-in and sends the host a resize token.
  void RequestHostResize(int width, int height);
  EditorInterface* Editor() const { return mEditor; }
  IPlugDigiView* HostView() const { return mHostView; }
  const FicRect& ViewRect() const { return mViewRect; }

  // ---- Control map ----
  // The control of a parameter (0 when it has none) and the parameter of a
  // control (-1 for the master bypass and unknown indices).
  int32_t ControlOfParam(int paramIdx) const;
  int ParamOfControl(int32_t controlIndex) const;
  // The parameter's value for its host control (32-bit control units);
  // false when it has no control.
  bool ControlValueOfParam(int paramIdx, int32_t* value) const;
  // The control's current value in its parameter's units; false when the
  // control belongs to no parameter.
  bool ParamValueOfControl(int32_t controlIndex, double* value) const;

protected:
  // Binds the plug-in object to this process (the variants' constructors).
  void BindPlug();
  IPlugRTAS* RtasPlug() const;

private:
  // Makes the editor when there is none; false when that failed.
  bool EnsureEditor();
  // Closes a shown editor, detaches it from the host view and deletes it.
  void DeleteEditor();
  // The state as a chunk's data; false when serialisation fails.
  bool SerializeState(StateBlob* blob);

  FicViewPort* mHostPort = nullptr;
  EditorInterface* mEditor = nullptr;
  FicRect mViewRect{0, 0, 0, 0};
  int16_t mShowArgs[2] = {0, 0};
  IPlugDigiView* mHostView = nullptr;
  IPlugBase* mPlug = nullptr;
  void* mModuleInstance = nullptr;
  void* mDirectMidiClient = nullptr;
  int32_t mChunkId;
  // Size the host was told by the last MeasureChunk: WriteChunk never
  // writes more.
  int32_t mMeasuredChunkSize = 0;
  // Control index - 2 -> parameter, and parameter -> control index.
  std::vector<int> mControlParams;
  std::vector<int32_t> mParamControls;
};
