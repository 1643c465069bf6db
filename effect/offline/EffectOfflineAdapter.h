#pragma once

#include "IPlugBase.h"

// A plug-in interface adapter for running the effect offline from buffers
// (tests, benchmarks, tools): it takes the adapters' constructor arguments,
// connects every channel, makes the latency line and answers the host
// notifications with nothing. One thread at a time, like a host's set-up and
// audio calls.
class EffectOfflineAdapter : public IPlugBase
{
public:
  EffectOfflineAdapter(void* /*instanceInfo*/, int nParams, const char* channelIOStr, int nPresets,
                    const char* effectName, const char* productName, const char* mfrName,
                    int vendorVersion, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
                    bool plugDoesChunks, bool plugIsInst, int /*sideChainChannels*/)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst, kAPISA)
  {
    ConnectInputs(0, NInChannels(), true);
    ConnectOutputs(0, NOutChannels(), true);
    CreateLatencyDelayLine();
  }

  void BeginInformHostOfParamChange(int) override {}
  void InformHostOfParamChange(int, double) override {}
  void EndInformHostOfParamChange(int) override {}
  void NotifyHostPresetLoaded() override {}
  int TransportSamplePosition() override { return 0; }
  double TransportTempo() override { return 120.0; }
  void TransportTimeSignature(int* numerator, int* denominator) override
  {
    *numerator = 4;
    *denominator = 4;
  }
  void FillTimeInfo(TransportInfo*) override {}
  void RequestEditorResize(int, int) override {}
  bool SendMidiToHost(IMidiEvent*) override { return false; }
};
