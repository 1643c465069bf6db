#include "IPlugHost.h"

#include <cstring>

namespace
{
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
  char lower[256];
  size_t n = 0;
  if (name)
  {
    for (; n < sizeof(lower) - 1 && name[n]; ++n)
    {
      const char c = name[n];
      lower[n] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  lower[n] = 0;

  for (const HostEntry& entry : kHostTable)
    if (std::strstr(lower, entry.mSubstring)) return entry.mCode;
  return kHostUnknown;
}
