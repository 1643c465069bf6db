#pragma once
// IPlugDescription: the configuration a plug-in object is built from. The
// effect fills it with its own values; the plug-in interface adapter it runs
// on sets the interface code (PluginApi) and hands it to IPlugBase. A plain
// record of values, copied where it is used; any thread.

#include "IPlugHost.h"

struct IPlugDescription
{
  const char* mEffectName = "";
  const char* mProductName = "";
  const char* mMfrName = "";
  // Version word: major in bits 16 to 31, minor in 8 to 15, revision in 0 to 7.
  int mVersion = 0;
  int mUniqueID = 0;
  int mMfrID = 0;
  // Channel-I/O pairs, such as "1-1 2-2" (see ChannelIOSpec.h).
  const char* mChannelIO = "";
  int mNParams = 0;
  int mNPresets = 0;
  // Latency in frames; a negative count is taken as 0.
  int mLatency = 0;
  bool mDoesMidi = false;
  bool mDoesChunks = false;
  bool mIsInstrument = false;
  // Channels of the side-chain input (the adapters publish up to 2).
  int mSideChainChannels = 0;
  // The plug-in interface running the object; the adapters set their own.
  int mPluginApi = kAPISA;
};
