#pragma once
// The plug-in whose presets the preset-source test dumps as source text and
// compiles back in: four parameters of every kind and three presets with
// names that need escaping.

#include "PresetTestPlugs.h"

namespace presettest
{
enum DumpParam
{
  kOn,
  kSteps,
  kMode,
  kDrive,
  kNumDumpParams
};

inline const char* const kDumpParamNames[kNumDumpParams] = {"kOn", "kSteps", "kMode", "kDrive"};
constexpr int kNumDumpPresets = 3;

inline void SetUpDumpParams(IPlugBase& plug)
{
  plug.GetParam(kOn)->SetupBool("On", true);
  plug.GetParam(kSteps)->SetupInt("Steps", 4, 0, 10);
  plug.GetParam(kMode)->SetupEnum("Mode", 0, 3);
  plug.GetParam(kDrive)->SetupDouble("Drive", 0.0, -12.0, 12.0, 0.25, "dB");
}

inline std::unique_ptr<PresetTestPlug> MakeDumpSourcePlug()
{
  auto plug = MakePlug(kNumDumpParams, kNumDumpPresets, false);
  SetUpDumpParams(*plug);
  plug->MakePresetFromValues("Clean \"quoted\"", false, 2, 0, -1.5);
  plug->MakePresetFromValues("Back\\slash\nnew line\ttab", true, 10, 2, 12.0);
  plug->MakePresetFromNamedParams("Named", 2, kDrive, 3.25, kMode, 1);
  plug->LoadPreset(2);
  return plug;
}
} // namespace presettest
