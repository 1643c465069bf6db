#pragma once
// The VST3 module around a plug-in: its one factory with the class
// description, the module entry bookkeeping and the module handle. Each
// plug-in module describes itself with a Vst3ModuleInfo (Vst3ThisModule,
// defined by the plug-in's module source); the exported entry points
// (Vst3ModuleExports.cpp) build on these functions. Hosts call them from one
// thread; the factory pointer is still guarded by a lock.

#include "vst3abi/factory.h"
#include "vst3kit/pluginfactory.h"

// What one plug-in module describes to hosts.
struct Vst3ModuleInfo
{
  // Factory information.
  const char* vendor;
  const char* url;
  const char* email;
  // The one class.
  const char* className;
  const char* subCategories;
  const char* classVendor;
  const char* sdkVersion;
  Steinberg::uint32 classFlags;
  int versionWord; // major << 16 | minor << 8 | revision
  // The class identifier's four words: two fixed words, then the maker's and
  // the effect's four-character codes.
  Steinberg::uint32 classIdWord1;
  Steinberg::uint32 classIdWord2;
  int mfrId;
  int uniqueId;
  // Makes a new instance (one reference, as IAudioProcessor), or null.
  Steinberg::CPluginFactory::CreateFunction create;
};

// The description of the module being built (defined once per module).
const Vst3ModuleInfo& Vst3ThisModule();

// The factory information and class description a module registers.
Steinberg::PFactoryInfo MakeFactoryInfo(const Vst3ModuleInfo& info);
Steinberg::PClassInfo2 MakeClassInfo(const Vst3ModuleInfo& info);
// "major.minor.revision" of a version word.
void FormatClassVersion(int versionWord, char* out, int outSize);

// The module's factory: created on the first call, with one more reference
// for the caller on every call (the first call's reference is the creation
// reference). Null when it cannot be created. When the last reference goes,
// the factory is destroyed and the next call makes a new one.
Steinberg::IPluginFactory* AcquirePluginFactory(const Vst3ModuleInfo& info);
// Whether a factory object exists right now (for tests).
bool PluginFactoryExists();

// Entry bookkeeping for the platform entry points, which hosts may call more
// than once: the first entry and the last exit do the work. Both return true.
bool Vst3ModuleEnter(void* moduleHandle);
bool Vst3ModuleExit();
int Vst3ModuleEntryCount();

// The module's own handle as the Windows editor layer uses it to load its
// resources (the dlopen handle on Linux, the bundle on macOS); null before
// the first entry.
extern void* gPluginModuleHandle;
