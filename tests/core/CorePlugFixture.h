#pragma once
// Plug-in objects for core tests, built through the offline test adapter.

#include "FourCC.h"
#include "TestPlugAdapter.h"

#include <memory>

inline std::unique_ptr<TestPlugAdapter> MakeTestPlug(int nParams, const char* channelIO = "1-1 2-2",
                                                     int nPresets = 1, int latency = 0)
{
  return std::make_unique<TestPlugAdapter>(nullptr, nParams, channelIO, nPresets, "QuabelVexmira",
                                           "", "Quabel", 0x00010101, FourCC("QuBl"), FourCC("QvXm"),
                                           latency, false, false, false, 0);
}
