// The module layer: the one factory and its lifetime, the class description
// and identifier bytes, and the entry bookkeeping.
#include "TestPlug.h"

#include "Vst3Module.h"

#include <gtest/gtest.h>

using namespace qvtest;

namespace
{
FUnknown* CreateTestEffect(void*)
{
  // The effect is returned through its IAudioProcessor base.
  return static_cast<IAudioProcessor*>(new TestEffect);
}

Vst3ModuleInfo TestModule()
{
  Vst3ModuleInfo info{};
  info.vendor = "Quabel";
  info.url = "https://example.invalid";
  info.email = "mailto:info@example.invalid";
  info.className = "QuabelVexmira";
  info.subCategories = "Fx|Distortion";
  info.classVendor = "";
  info.sdkVersion = "VST 3.5.2";
  info.classFlags = kSimpleModeSupported;
  // As ClassDescription shows, each of the three low bytes is one version part, so 0x00010101
  // reads as "1.1.1" and 0x000A0B0C as "10.11.12".
  info.versionWord = 0x00010101;
  info.classIdWord1 = 0xF2AEE70D;
  info.classIdWord2 = 0x00DE4F4E;
  // The two class id words and these two values together make up the 16 class id bytes checked in
  // ClassDescription.
  info.mfrId = 0x5176586D;    // QvXm
  info.uniqueId = 0x5175426C; // QuBl
  info.create = CreateTestEffect;
  return info;
}
} // namespace

TEST(Vst3Module, OneFactoryWithOneMoreReferencePerCall)
{
  // The test requires that no factory exists when it starts.
  ASSERT_FALSE(PluginFactoryExists());
  IPluginFactory* first = AcquirePluginFactory(TestModule());
  ASSERT_NE(first, nullptr);
  IPluginFactory* second = AcquirePluginFactory(TestModule());
  EXPECT_EQ(first, second);
  // Both calls return the same factory and each adds one reference, so the first release leaves 1
  // and the factory stays.
  EXPECT_EQ(second->release(), 1u);
  EXPECT_TRUE(PluginFactoryExists());
  // The last release destroys the factory.
  EXPECT_EQ(first->release(), 0u);
  // The destroyed factory is forgotten: the next call makes a new one.
  EXPECT_FALSE(PluginFactoryExists());
  IPluginFactory* third = AcquirePluginFactory(TestModule());
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->countClasses(), 1);
  third->release();
  EXPECT_FALSE(PluginFactoryExists());
}

TEST(Vst3Module, ClassDescription)
{
  const PClassInfo2 info = MakeClassInfo(TestModule());
  // cardinality is the value of kManyInstances, and classFlags 2 comes from kSimpleModeSupported.
  EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "QuabelVexmira");
  EXPECT_EQ(info.classFlags, 2u);
  EXPECT_STREQ(info.subCategories, "Fx|Distortion");
  EXPECT_STREQ(info.vendor, "");
  EXPECT_STREQ(info.version, "1.1.1");
  EXPECT_STREQ(info.sdkVersion, "VST 3.5.2");
#if defined(_WIN32)
  const uint8 expected[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                              'Q',  'v',  'X',  'm',  'Q',  'u',  'B',  'l'};
#else
  const uint8 expected[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                              'Q',  'v',  'X',  'm',  'Q',  'u',  'B',  'l'};
#endif
  EXPECT_EQ(std::memcmp(info.cid, expected, 16), 0);

  const PFactoryInfo factory = MakeFactoryInfo(TestModule());
  EXPECT_STREQ(factory.vendor, "Quabel");
  // The factory info carries the module vendor and flags 16.
  EXPECT_EQ(factory.flags, 16);

  char version[16];
  const std::pair<int, const char*> versions[] = {
      {0x00010101, "1.1.1"}, {0x00010100, "1.1.0"}, {0x000A0B0C, "10.11.12"}};
  for (const auto& v : versions)
  {
    // Formats versionWord into major.minor.sub, one byte per part, written into the 16-byte
    // buffer.
    FormatClassVersion(v.first, version, sizeof(version));
    EXPECT_STREQ(version, v.second);
  }
}

TEST(Vst3Module, FactoryCreatesAnInstanceTheHostOwnsAlone)
{
  const int live = TestEffect::sLiveInstances;
  IPluginFactory* factory = AcquirePluginFactory(TestModule());
  const PClassInfo2 info = MakeClassInfo(TestModule());
  void* obj = nullptr;
  // The instance is looked up by the cid that MakeClassInfo builds, and it is asked for
  // IComponent.
  ASSERT_EQ(factory->createInstance(info.cid, IComponent::iid, &obj), kResultOk);
  auto* component = static_cast<IComponent*>(obj);
  EXPECT_EQ(TestEffect::sLiveInstances, live + 1);
  void* controller = nullptr;
  // The same instance also answers IEditController; that reference is released right away.
  ASSERT_EQ(component->queryInterface(IEditController::iid, &controller), kResultOk);
  static_cast<IEditController*>(controller)->release();
  // The host's reference is the only one: releasing it gives 0 and destroys the effect.
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(TestEffect::sLiveInstances, live);
  factory->release();
}

TEST(Vst3Module, EntriesAndExitsAreCounted)
{
  const int before = Vst3ModuleEntryCount();
  int handle = 0;
  EXPECT_TRUE(Vst3ModuleEnter(&handle));
  // A null handle is accepted, and the call still counts as an entry.
  EXPECT_TRUE(Vst3ModuleEnter(nullptr));
  EXPECT_EQ(Vst3ModuleEntryCount(), before + 2);
  EXPECT_TRUE(Vst3ModuleExit());
  EXPECT_TRUE(Vst3ModuleExit());
  // Three exits after two entries leave the count at zero, not negative.
  EXPECT_TRUE(Vst3ModuleExit()); // one exit too many is harmless
  EXPECT_EQ(Vst3ModuleEntryCount(), 0);
}
