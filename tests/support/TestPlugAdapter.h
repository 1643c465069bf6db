#pragma once
// TestPlugAdapter: an offline plug-in interface adapter for tests. It takes
// the same fifteen constructor arguments as the real adapters, connects all
// channels and makes the latency delay line as they do, records every host
// notification, and drives processing from caller-owned buffers the way an
// adapter's audio callback does. Single-threaded test use; processing takes
// the plug mutex like a real callback.

#include "IPlugBase.h"

#include <vector>

class TestPlugAdapter : public IPlugBase
{
public:
  enum class HostCall
  {
    kBeginEdit,
    kEdit,
    kEndEdit,
    kPresetLoaded,
  };
  struct HostNotification
  {
    HostCall mCall;
    int mParamIdx;
    double mValue;
  };
  struct ParamChange
  {
    int mParamIdx;
    bool mRestoring;
  };

  TestPlugAdapter(void* instanceInfo, int nParams, const char* channelIOStr, int nPresets,
                  const char* effectName, const char* productName, const char* mfrName,
                  int vendorVersion, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
                  bool plugDoesChunks, bool plugIsInst, int sideChainChannels = 0);

  // Host notifications, recorded in order.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void NotifyHostPresetLoaded() override;
  // Transport from mTransport.
  int TransportSamplePosition() override;
  double TransportTempo() override;
  void TransportTimeSignature(int* numerator, int* denominator) override;
  void FillTimeInfo(TransportInfo* info) override;
  void RequestEditorResize(int width, int height) override;
  // Records the message and drops it, as the real adapters do.
  bool SendMidiToHost(IMidiEvent* msg) override;
  // Records the change; an effect deriving from this adapter overrides it.
  void ParamValueChanged(int paramIdx, bool restoring) override;
  void PresetLoaded() override { ++mPresetLoadedCount; }

  // One audio callback on double buffers: every channel connected, the
  // buffers bound, then RunProcessing, or PassThrough while bypassed.
  void ProcessDouble(double** inputs, double** outputs, int nFrames);
  // The same on 32-bit buffers (float binding and write-back).
  void ProcessFloat(float** inputs, float** outputs, int nFrames);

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
