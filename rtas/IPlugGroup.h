#pragma once
// IPlugGroup: the RTAS plug-in group. It tells the host who made the
// plug-in and what it is called, registers one real-time effect type per
// channel configuration of the plug-in (each creating an IPlugProcessRTAS),
// and registers the editor's view type. Its constructor hands the module
// handle to the editor layer. Host thread, while the module is opened.

#include "rtaslib/CProcessGroup.h"

// The effect-type identifiers, in registration order ('EFN1', 'EFN2').
extern const OSType EffectTypeIds[2];
constexpr int kNumEffectTypeIds = 2;

// The host's stem-format code for a channel count (1-8), else -1.
int StemFormatForChannels(int channels);

class IPlugGroup : public CEffectGroup
{
public:
  IPlugGroup();
  // The library's initialisation (which registers the effect types), then
  // the view type "IPlugDigiView".
  void InitGroup() override;
  ~IPlugGroup() override;
  // One type per channel-I/O pair that scans as two numbers, while
  // identifiers last.
  void RegisterEffectTypes() override;

  // The effect types' create-process callback.
  static CEffectProcess* CreateRTASProcess();

  // The channel-I/O string the types are made from (the plug-in's own).
  static void SetChannelIOForTesting(const char* channelIO);
};
