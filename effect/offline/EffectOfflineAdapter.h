#pragma once
// EffectOfflineAdapter: the plug-in interface adapter for running a plug-in
// object without a host: tools render through it, tests and benchmarks drive
// it from buffers. It is built from an IPlugDescription as the real adapters
// are, connects every channel and makes the latency line as they do, answers
// the transport from mTransport and records every host notification in call
// order. It needs no editor: an effect deriving from it builds its own.
//
// Threads: one thread at a time, like a host's set-up and audio calls; the
// editor tests also call it from a user-interface thread beside an audio
// thread, and then only the edit notifications are recorded (on the
// user-interface thread). Processing takes the plug mutex like a real
// audio callback.

#include "IPlugBase.h"

#include <string>
#include <vector>

class EffectOfflineAdapter : public IPlugBase
{
public:
  enum class HostCall
  {
    kBeginEdit,
    kEdit,
    kEndEdit,
    kPresetLoaded,
    kParamMenu,
    kResize,
  };
  struct HostNotification
  {
    HostCall mCall;
    int mParamIdx;
    double mValue;
    int mX = 0; // menu position, or resize width
    int mY = 0; // menu position, or resize height
  };
  struct ParamChange
  {
    int mParamIdx;
    bool mRestoring;
  };

  // The interface code is the description's (standalone by default).
  explicit EffectOfflineAdapter(const IPlugDescription& description);
  // The form the effect's build selects (see qv_add_effect); the first
  // argument is not used.
  EffectOfflineAdapter(void* instanceInfo, const IPlugDescription& description)
      : EffectOfflineAdapter(description)
  {
  }

  // ---- Host notifications, recorded in mHostCalls ----
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void NotifyHostPresetLoaded() override;
  void ShowHostParamMenu(int paramIdx, int x, int y) override;
  void RequestEditorResize(int width, int height) override;
  // Records the message in mMidiSent and drops it, as the real adapters do.
  bool SendMidiToHost(IMidiEvent* msg) override;
  // Records the change; an effect deriving from the adapter overrides it.
  void ParamValueChanged(int paramIdx, bool restoring) override;
  void PresetLoaded() override { ++mPresetLoadedCount; }

  // ---- Transport, from mTransport ----
  int TransportSamplePosition() override;
  double TransportTempo() override;
  void TransportTimeSignature(int* numerator, int* denominator) override;
  void FillTimeInfo(TransportInfo* info) override;

  // ---- Processing, as an audio callback does ----
  // Every channel connected, the buffers bound, then RunProcessing, or
  // PassThrough while bypassed.
  void ProcessDouble(double** inputs, double** outputs, int nFrames);
  // The same on 32-bit buffers (float binding and write-back).
  void ProcessFloat(float** inputs, float** outputs, int nFrames);

  // ---- Reading the records ----
  // The notifications as text, one per call: "begin 3", "value 3 0.5",
  // "end 3", "preset loaded", "menu 3 10 20", "resize 300 150".
  std::vector<std::string> HostCallLog() const;
  // HostCallLog, then the records are cleared.
  std::vector<std::string> TakeHostCallLog();
  // Whether the edit begin and end notifications pair up and never nest.
  bool GesturesBalanced() const;

  using IPlugBase::ClampFrames;
  using IPlugBase::CreateLatencyDelayLine;

  int mSideChainChannels;
  TransportInfo mTransport;
  std::vector<HostNotification> mHostCalls;
  std::vector<ParamChange> mParamChanges;
  std::vector<IMidiEvent> mMidiSent;
  int mPresetLoadedCount = 0;
  int mResizeWidth = -1;
  int mResizeHeight = -1;
};
