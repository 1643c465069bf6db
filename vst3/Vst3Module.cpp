/*
 * Builds, on demand, the one plug-in factory a module hands to hosts, and keeps the module's entry
 * count and handle. AcquirePluginFactory, under gFactoryMutex, either adds a reference to the live
 * factory or builds a ModuleFactory from the module's description and registers its single class
 * with the creation callback. When that factory is destroyed, its destructor clears the shared
 * pointer under the same lock, so the next call builds a fresh one. Entry and exit counting use
 * the same mutex.
 */
#include "Vst3Module.h"

#include "vst3kit/strings.h"

#include <cstdio>
#include <mutex>
#include <new>

using namespace Steinberg;

void* gPluginModuleHandle = nullptr;

namespace
{
std::mutex gFactoryMutex;
IPluginFactory* gPluginFactory = nullptr;
int gEntryCount = 0;

// The module's factory clears the module's pointer to it when it goes.
class ModuleFactory : public CPluginFactory
{
public:
  explicit ModuleFactory(const PFactoryInfo& info) : CPluginFactory(info) {}
  ~ModuleFactory() override
  {
    std::lock_guard<std::mutex> lock(gFactoryMutex);
    // Only clears the pointer when it still names this object, so a factory that is no longer the
    // shared one leaves the current pointer alone.
    if (gPluginFactory == static_cast<IPluginFactory*>(this)) gPluginFactory = nullptr;
  }
};
} // namespace

void FormatClassVersion(int versionWord, char* out, int outSize)
{
  const unsigned word = static_cast<unsigned>(versionWord);
  // Major takes 16 bits, minor and revision 8 each: a word of 0x010203 prints "1.2.3".
  std::snprintf(out, static_cast<size_t>(outSize), "%u.%u.%u", (word >> 16) & 0xFFFF,
                (word >> 8) & 0xFF, word & 0xFF);
}

PFactoryInfo MakeFactoryInfo(const Vst3ModuleInfo& info)
{
  PFactoryInfo factoryInfo;
  CopyToField(factoryInfo.vendor, sizeof(factoryInfo.vendor), info.vendor);
  CopyToField(factoryInfo.url, sizeof(factoryInfo.url), info.url);
  CopyToField(factoryInfo.email, sizeof(factoryInfo.email), info.email);
  factoryInfo.flags = PFactoryInfo::kUnicode;
  return factoryInfo;
}

PClassInfo2 MakeClassInfo(const Vst3ModuleInfo& info)
{
  PClassInfo2 classInfo;
  // Zeroing first leaves any field not copied below as an empty, terminated string.
  std::memset(&classInfo, 0, sizeof(classInfo));
  const Uid cid = MakeUid(info.classIdWord1, info.classIdWord2, static_cast<uint32>(info.mfrId),
                          static_cast<uint32>(info.uniqueId));
  std::memcpy(classInfo.cid, cid.bytes, 16);
  classInfo.cardinality = PClassInfo::kManyInstances;
  CopyToField(classInfo.category, sizeof(classInfo.category), kVstAudioEffectClass);
  CopyToField(classInfo.name, sizeof(classInfo.name), info.className);
  classInfo.classFlags = info.classFlags;
  CopyToField(classInfo.subCategories, sizeof(classInfo.subCategories), info.subCategories);
  CopyToField(classInfo.vendor, sizeof(classInfo.vendor), info.classVendor);
  char version[PClassInfo2::kVersionSize];
  FormatClassVersion(info.versionWord, version, sizeof(version));
  CopyToField(classInfo.version, sizeof(classInfo.version), version);
  CopyToField(classInfo.sdkVersion, sizeof(classInfo.sdkVersion), info.sdkVersion);
  return classInfo;
}

IPluginFactory* AcquirePluginFactory(const Vst3ModuleInfo& info)
{
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  if (gPluginFactory != nullptr)
  {
    gPluginFactory->addRef();
    return gPluginFactory;
  }
  auto* factory = new (std::nothrow) ModuleFactory(MakeFactoryInfo(info));
  if (factory == nullptr) return nullptr;
  // No extra addRef: the creation reference becomes the first caller's reference.
  factory->registerClass(MakeClassInfo(info), info.create, nullptr);
  gPluginFactory = factory;
  return gPluginFactory;
}

bool PluginFactoryExists()
{
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  return gPluginFactory != nullptr;
}

bool Vst3ModuleEnter(void* moduleHandle)
{
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  // The count rises on every entry, but only the first entry with a non-null handle records it; a
  // null handle leaves any earlier value in place.
  if (gEntryCount++ == 0 && moduleHandle != nullptr) gPluginModuleHandle = moduleHandle;
  return true;
}

bool Vst3ModuleExit()
{
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  // Extra exits stop at zero instead of going negative.
  if (gEntryCount > 0) --gEntryCount;
  return true;
}

int Vst3ModuleEntryCount()
{
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  return gEntryCount;
}
