#pragma once
// RenderAdapter: the plug-in interface the editor-render tool builds the
// effect on. There is no host: the notifications go nowhere, the transport
// stands still. Used from the tool's one thread.

#include "IPlugBase.h"

class RenderAdapter : public IPlugBase
{
public:
  RenderAdapter(void* /*instanceInfo*/, int nParams, const char* channelIOStr, int nPresets,
                const char* effectName, const char* productName, const char* mfrName,
                int vendorVersion, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
                bool plugDoesChunks, bool plugIsInst, int /*sideChainChannels*/)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst, kAPIVST3)
  {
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
