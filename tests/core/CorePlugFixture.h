/*
 * Builds test descriptions and offline-adapter plug-in objects with fixed names and identifiers.
 * Only the parameter count, channel-I/O string, preset count and latency vary.
 */
#pragma once
// Plug-in objects for core tests, built on the offline adapter.

#include "EffectOfflineAdapter.h"
#include "FourCC.h"

#include <memory>

inline IPlugDescription TestDescription(int nParams, const char* channelIO = "1-1 2-2",
                                        int nPresets = 1, int latency = 0)
{
  IPlugDescription d;
  d.mEffectName = "QuabelVexmira";
  d.mMfrName = "Quabel";
  d.mVersion = 0x00010101;
  d.mUniqueID = FourCC("QuBl");
  d.mMfrID = FourCC("QvXm");
  d.mChannelIO = channelIO;
  d.mNParams = nParams;
  d.mNPresets = nPresets;
  d.mLatency = latency;
  return d;
}

// The unique_ptr owns the adapter, so each test's plug-in object is deleted when the test's scope
// ends.
inline std::unique_ptr<EffectOfflineAdapter>
MakeTestPlug(int nParams, const char* channelIO = "1-1 2-2", int nPresets = 1, int latency = 0)
{
  return std::make_unique<EffectOfflineAdapter>(
      TestDescription(nParams, channelIO, nPresets, latency));
}
