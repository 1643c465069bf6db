#pragma once
// The plug-ins the preset fuzz targets read their inputs into, and the
// check every target makes: a refused input changed nothing, and whatever
// happened, every preset holds one state.

#include "PluginSnapshot.h"
#include "PresetTestPlugs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace presetfuzz
{
// A plug-in with presets of different states and the size of one state.
struct FuzzPlug
{
  std::unique_ptr<IPlugBase> mPlug;
  int mStateSize;
};

inline std::vector<FuzzPlug> MakeFuzzPlugs()
{
  std::vector<FuzzPlug> plugs;
  for (bool chunks : {false, true})
  {
    auto plug = presettest::MakeThreeParamPlug(chunks);
    plug->MakePresetFromValues("Warm", 1, 7, -3.5);
    plug->MakePresetFromNamedParams("Hot", 1, 2, 12.0);
    plug->LoadPreset(1);
    plugs.push_back({std::move(plug), 24});
  }
  auto own = presettest::MakeOwnStatePlug(3, 3);
  own->AddDefaultPresets("Own", 2);
  plugs.push_back({std::move(own), 32});
  return plugs;
}

// Runs read on the plug-in and stops the process when the answer breaks
// the rules.
template <class Read> void CheckRead(FuzzPlug& fuzz, Read read)
{
  const PluginSnapshot before(*fuzz.mPlug);
  const bool accepted = read(*fuzz.mPlug);
  if (!accepted && !before.Matches(*fuzz.mPlug))
  {
    std::fprintf(stderr, "refused input changed the plug-in\n");
    std::abort();
  }
  if (!presettest::EveryPresetHoldsOneState(*fuzz.mPlug, fuzz.mStateSize))
  {
    std::fprintf(stderr, "a preset holds other than one state\n");
    std::abort();
  }
}

// The input as a file the readers can open (one per process).
inline std::string InputFile(const uint8_t* data, size_t size)
{
  static const std::string path = "/tmp/qv-preset-fuzz-" + std::to_string(getpid());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
    std::abort();
  return path;
}
} // namespace presetfuzz
