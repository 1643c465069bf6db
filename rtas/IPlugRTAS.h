#pragma once
// IPlugRTAS: the plug-in interface class of the RTAS module. The effect
// derives from it; it forwards the host-facing operations of IPlugBase to
// the instance's process object (IPlugProcess), which talks to the RTAS
// library and the host, and offers that process the entries for rendering,
// bypass, side-chain changes and host control changes.
//
// Host controls: every parameter has one, after the master bypass (control
// 1); the process keeps the map between control indices and parameters.
// Bypass is the host's master-bypass control; the IPlugBase bypass flag
// stays false.
//
// Threads: the render entries run on the host's audio thread and hold the
// plug mutex for the whole call; host control changes hold it while they
// change a parameter; edits from the editor arrive here already holding it
// and may come back through the host-control path on the same thread (the
// mutex is recursive). Binding and side-chain changes come from the host's
// set-up thread.

#include "IPlugBase.h"

class IPlugProcess;

using IPlugRTASInstanceInfo = void*;

class IPlugRTAS : public IPlugBase
{
public:
  // Scratch capacity in frames reserved at binding, at least: the host's
  // block size is no limit on what a render call may pass.
  static constexpr int kMinScratchFrames = 8192;

  // The description's plug-in interface is set to RTAS (3); the instance
  // info and the side-chain channel count are not used.
  IPlugRTAS(IPlugRTASInstanceInfo instanceInfo, const IPlugDescription& description);
  ~IPlugRTAS() override;

  // ---- Host-facing overrides ----
  void BeginInformHostOfParamChange(int paramIdx) override;
  // Sends the parameter's current value to its host control; the
  // normalised value is not used.
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  // Every host control takes its parameter's current value.
  void NotifyHostPresetLoaded() override;
  int TransportSamplePosition() override;
  double TransportTempo() override;
  void TransportTimeSignature(int* numerator, int* denominator) override;
  void FillTimeInfo(TransportInfo* info) override;
  // Identifies the host as "ProTools" on first use after binding.
  int QueryHost() override;
  // Asks the host to re-measure the view; the size is not used.
  void RequestEditorResize(int width, int height) override;
  bool SendMidiToHost(IMidiEvent* msg) override { return false; }
  // Raises the host-visible control-change counter; nothing calls it.
  void SpareHookD() override;

  // ---- Entries for the process object ----

  // Binds the process (once): drops the presets never filled, reserves the
  // scratch capacity and reports the connection complete.
  void AttachProcess(IPlugProcess* process);
  IPlugProcess* GetProcess() const { return mProcess; }
  // Connects inputs [0, inputs) and outputs [0, outputs); with a side chain
  // the last input stays connected. Under the plug mutex.
  void UpdateConnections(int inputs, int outputs);
  // A change of the side-chain state clears the scratch buffers (under the
  // plug mutex).
  void SetSideChainConnected(bool connected);
  bool IsSideChainConnected() const { return mSideChainConnected; }
  // Audio thread: processes (or passes through, latency-compensated) the
  // host's 32-bit buffers under the plug mutex. A call longer than the
  // scratch capacity is processed in pieces of it.
  void ProcessHostBuffers(float** inputs, float** outputs, int nFrames);
  void BypassHostBuffers(float** inputs, float** outputs, int nFrames);
  // A host control changed: sets its parameter under the plug mutex.
  void ParamFromHostControl(int controlIndex);
  // The host's maximum block size as reported at binding (0 before).
  int HostBlockSize() const { return mHostBlockSize; }

private:
  void RenderHostBuffers(float** inputs, float** outputs, int nFrames, bool bypass);

  bool mSideChainConnected = false; // changed and read under the plug mutex
  IPlugProcess* mProcess = nullptr;
  int mHostBlockSize = 0;
  // Offset pointers into the host's buffers for a piece of a long call;
  // sized at construction, so the render path allocates nothing.
  WDL_TypedBuf<float*> mPieceIn;
  WDL_TypedBuf<float*> mPieceOut;
};
