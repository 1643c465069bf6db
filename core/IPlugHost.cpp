/*
 * Maps the name a host reports to a HostCode through a table of lower-case substrings, and turns
 * interface codes and host codes back into display names. IdentifyHost lower-cases the name into a
 * local buffer and returns the code of the first table entry found in it. HostDisplayName indexes
 * a separate table by host code, so a host's name is held in both tables. Nothing is shared
 * between calls.
 */
#include "IPlugHost.h"

#include <cstring>

namespace
{
// One table row: a lower-case substring to search for and the HostCode it stands for.
struct HostEntry
{
  const char* mSubstring;
  int mCode;
};

// Order matters: the first substring found decides.
constexpr HostEntry kHostTable[] = {
    {"cubase", kHostCubase},
    {"reaper", kHostReaper},
    {"nuendo", kHostNuendo},
    {"cakewalk", kHostSonar},
    {"samplitude", kHostSamplitude},
    {"fruity", kHostFL},
    {"live", kHostAbletonLive},
    {"melodyne", kHostMelodyneStudio},
    {"vstmanlib", kHostVSTScanner},
    {"aulab", kHostAULab},
    {"garageband", kHostGarageBand},
    {"forte", kHostForte},
    {"chainer", kHostChainer},
    {"audition", kHostAudition},
    {"orion", kHostOrion},
    {"sawstudio", kHostSAWStudio},
    {"logic", kHostLogic},
    {"digital", kHostDigitalPerformer},
    {"audiomulch", kHostAudioMulch},
    {"presonus", kHostStudioOne},
    {"vst3plugintesthost", kHostVST3TestHost},
    {"protools", kHostProTools},
    {"ardour", kHostArdour},
    {"standalone", kHostStandalone},
};
} // namespace

int IdentifyHost(const char* name)
{
  // Room for 255 characters and the terminator; longer names are cut here, so a substring past
  // byte 255 is never found.
  char lower[256];
  size_t n = 0;
  if (name)
  {
    for (; n < sizeof(lower) - 1 && name[n]; ++n)
    {
      const char c = name[n];
      // Only ASCII A to Z is lowered; every other byte, UTF-8 bytes included, is copied unchanged.
      lower[n] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  lower[n] = 0;

  for (const HostEntry& entry : kHostTable)
    if (std::strstr(lower, entry.mSubstring)) return entry.mCode;
  return kHostUnknown;
}

const char* PluginApiDisplayName(int apiCode)
{
  static const char* const kNames[] = {"VST2", "VST3", "AU", "RTAS", "AAX", "Standalone"};
  if (apiCode < 0 || apiCode >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "";
  return kNames[apiCode];
}

void HostDisplayName(int hostCode, char* out, int outSize)
{
  // Indexed by host code; codes without a name of their own are null.
  static const char* const kNames[] = {
      nullptr,      "Reaper",     "ProTools",   "Cubase",
      "Nuendo",     "Sonar",      "Vegas",      "FLStudio",
      "Samplitude", "Live",       nullptr,      nullptr,
      nullptr,      "VSTScanner", "AULab",      "Forte",
      "Chainer",    "Audition",   "Orion",      nullptr,
      "SAWStudio",  "Logic",      "GarageBand", "DigitalPerformer",
      "Standalone", "AudioMulch", "StudioOne",  "VST3PluginTestHost",
      "Ardour"};
  if (!out || outSize <= 0) return;
  const int n = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
  // Codes outside the table and codes with a null entry both end up as "Unknown", for example -1
  // and 12.
  const char* name = (hostCode >= 0 && hostCode < n) ? kNames[hostCode] : nullptr;
  if (!name) name = "Unknown";
  std::strncpy(out, name, static_cast<size_t>(outSize) - 1);
  out[outSize - 1] = 0;
}

const char* BuildArchitectureName()
{
  return sizeof(void*) == 8 ? "x64" : "x86";
}
