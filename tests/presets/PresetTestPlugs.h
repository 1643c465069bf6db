#pragma once
// Small plug-in objects for the preset, program-file and dump tests and the
// fuzz targets, all built here so that a change to how plug-in objects are
// constructed is made in one place.

#include "FourCC.h"
#include "IPlugBase.h"
#include "EffectOfflineAdapter.h"
#include "IPlugDescription.h"

#include <cstring>
#include <memory>

namespace presettest
{
constexpr int kVersion = 0x00010101; // 1.1.1, decimal 10101
constexpr int kUniqueId = FourCC("QuBl");

// The one place where the tests construct plug-in objects: the offline
// adapter, which records host notifications and parameter-change hooks.
inline IPlugDescription PresetTestDescription(int nParams, int nPresets, bool chunks,
                                              const char* channelIO)
{
  IPlugDescription d;
  d.mEffectName = "PresetTest";
  d.mMfrName = "Quabel";
  d.mVersion = kVersion;
  d.mUniqueID = kUniqueId;
  d.mMfrID = FourCC("QvXm");
  d.mChannelIO = channelIO;
  d.mNParams = nParams;
  d.mNPresets = nPresets;
  d.mDoesChunks = chunks;
  return d;
}

class PresetTestPlug : public EffectOfflineAdapter
{
public:
  PresetTestPlug(int nParams, int nPresets, bool chunks, const char* channelIO = "1-1 2-2")
      : EffectOfflineAdapter(PresetTestDescription(nParams, nPresets, chunks, channelIO))
  {
  }
};

inline std::unique_ptr<PresetTestPlug> MakePlug(int nParams, int nPresets, bool chunks,
                                                const char* channelIO = "1-1 2-2")
{
  return std::make_unique<PresetTestPlug>(nParams, nPresets, chunks, channelIO);
}

// Three parameters (a switch, a whole number 0..10, a level -24..12 dB with
// step 0.5) and three presets; values as written in the golden tables.
inline std::unique_ptr<PresetTestPlug> MakeThreeParamPlug(bool chunks = false, int nPresets = 3)
{
  auto plug = MakePlug(3, nPresets, chunks);
  plug->GetParam(0)->SetupBool("Drive On", true);
  plug->GetParam(1)->SetupInt("Stages", 3, 0, 10);
  plug->GetParam(2)->SetupDouble("Level", -6.0, -24.0, 12.0, 0.5, "dB");
  return plug;
}

// A plug-in that keeps state chunks: nParams doubles 0..1 with step 0.001,
// parameter i at i / 64, and one preset made from the current state.
inline std::unique_ptr<PresetTestPlug> MakeChunkPlug(int nParams = 43, int nPresets = 2)
{
  auto plug = MakePlug(nParams, nPresets, true);
  for (int i = 0; i < nParams; ++i)
    plug->GetParam(i)->SetupDouble("Value", i / 64.0, 0.0, 1.0, 0.001);
  return plug;
}

// A plug-in with a state reader of its own: its state is "QVcs", a count
// and one double per parameter, and its reader applies each value as it
// reads it, so a state cut short leaves the values before the cut applied
// (the bank and file readers must put them back).
class OwnStatePlug : public PresetTestPlug
{
public:
  OwnStatePlug(int nParams, int nPresets) : PresetTestPlug(nParams, nPresets, true)
  {
    for (int i = 0; i < nParams; ++i)
      GetParam(i)->SetupDouble("Value", 0.5, 0.0, 1.0, 0.01);
  }

  bool WriteState(StateBlob* blob) override
  {
    bool ok = blob->PutBytes("QVcs", 4) && blob->PutInt32(NParams());
    for (int i = 0; i < NParams(); ++i)
      ok = blob->PutDouble(GetParam(i)->Value()) && ok;
    return ok;
  }

  int ReadState(const StateBlob* blob, int position) override
  {
    char magic[4];
    int32_t count = 0;
    position = blob->GetBytes(magic, 4, position);
    position = blob->GetInt32(&count, position);
    if (position < 0 || std::memcmp(magic, "QVcs", 4) != 0 || count != NParams()) return -1;
    for (int i = 0; i < count; ++i)
    {
      double v = 0.0;
      position = blob->GetDouble(&v, position);
      if (position < 0) return -1; // values before the cut stay applied
      GetParam(i)->Set(v);
      ParamValueChanged(i, true);
    }
    return position;
  }
};

inline std::unique_ptr<OwnStatePlug> MakeOwnStatePlug(int nParams = 3, int nPresets = 3)
{
  return std::make_unique<OwnStatePlug>(nParams, nPresets);
}

// Whether every filled preset holds exactly one state (stateSize bytes) and
// every unfilled one none.
inline bool EveryPresetHoldsOneState(const IPlugBase& plug, int stateSize)
{
  for (int i = 0; i < plug.NPresets(); ++i)
  {
    const PresetSlot* slot = plug.GetPreset(i);
    if (slot->mState.Size() != (slot->mFilled ? stateSize : 0)) return false;
  }
  return true;
}
} // namespace presettest
