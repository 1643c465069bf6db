#pragma once
// Which plug-in interface runs the object (PluginApi) and which host loaded
// it (HostCode), and identifying a host from the name it reports.
// Pure functions and constants, any thread.

// Plug-in interface codes.
enum PluginApi
{
  kAPIVST2 = 0,
  kAPIVST3 = 1,
  kAPIAU = 2,
  kAPIRTAS = 3,
  kAPIAAX = 4,
  kAPISA = 5,
};

// Host codes: -1 until identified, 0 for an unknown host. IdentifyHost never
// produces 6, 10, 11 or 19.
enum HostCode
{
  kHostUninit = -1,
  kHostUnknown = 0,
  kHostReaper = 1,
  kHostProTools = 2,
  kHostCubase = 3,
  kHostNuendo = 4,
  kHostSonar = 5,
  kHostFL = 7,
  kHostSamplitude = 8,
  kHostAbletonLive = 9,
  kHostMelodyneStudio = 12,
  kHostVSTScanner = 13,
  kHostAULab = 14,
  kHostForte = 15,
  kHostChainer = 16,
  kHostAudition = 17,
  kHostOrion = 18,
  kHostSAWStudio = 20,
  kHostLogic = 21,
  kHostGarageBand = 22,
  kHostDigitalPerformer = 23,
  kHostStandalone = 24,
  kHostAudioMulch = 25,
  kHostStudioOne = 26,
  kHostVST3TestHost = 27,
  kHostArdour = 28,
};

// The host code for a host's name: the first of a fixed list of lower-case
// substrings found in the lower-cased name decides; none gives kHostUnknown.
// A null name counts as empty. Names longer than 255 bytes are cut.
int IdentifyHost(const char* name);

// The display name of a plug-in interface code: "VST2", "VST3", "AU",
// "RTAS", "AAX", "Standalone", or "" for any other code.
const char* PluginApiDisplayName(int apiCode);

// The display name of a host code ("Reaper", "ProTools", ...; "Unknown" for
// codes without one, 0 and -1 among them) into out[outSize], cut to fit.
// Names are at most 18 characters, so 19 bytes always suffice.
constexpr int kHostDisplayNameSize = 19;
void HostDisplayName(int hostCode, char* out, int outSize);

// The processor architecture the module was built for: "x64" or "x86".
const char* BuildArchitectureName();
