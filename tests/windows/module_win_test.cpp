// The Windows VST3 module as a host loads it: LoadLibrary, the three
// undecorated entry points, the factory with the class identifier in COM
// byte order, and the editor images inside the module as "PNG" resources.
#include "lice/lice.h"
#include "vst3abi/factory.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using EntryFn = bool (*)();
using FactoryFn = Steinberg::IPluginFactory*(QV_VSTCALL*)();

class ModuleWinTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // QV_MODULE_PATH comes from the build; a failed load stops the test here, with the Windows
    // error code in the message.
    module = LoadLibraryA(QV_MODULE_PATH);
    ASSERT_NE(module, nullptr) << QV_MODULE_PATH << " error " << GetLastError();
  }
  void TearDown() override
  {
    if (module) FreeLibrary(module);
  }
  template <class F> F Entry(const char* name)
  {
    // GetProcAddress gives null for a name the module does not export, which the tests below rely
    // on; the cast through void* turns its generic procedure pointer into the requested type F.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  HMODULE module = nullptr;
};

TEST_F(ModuleWinTest, EntryPointsAreUndecoratedAndAlwaysSucceed)
{
  auto init = Entry<EntryFn>("InitDll");
  auto exit = Entry<EntryFn>("ExitDll");
  ASSERT_NE(init, nullptr);
  ASSERT_NE(exit, nullptr);
  EXPECT_NE(Entry<FactoryFn>("GetPluginFactory"), nullptr);
  // Only the plain name may be exported, so a lookup of either decorated form must find nothing.
  EXPECT_EQ(Entry<FactoryFn>("GetPluginFactory@0"), nullptr);
  EXPECT_EQ(Entry<FactoryFn>("_GetPluginFactory@0"), nullptr);
  // Each entry point is called twice and must report success both times.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(init()) << i;
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(exit()) << i;
}

TEST_F(ModuleWinTest, FactoryDescribesOneClassWithItsComOrderedId)
{
  auto init = Entry<EntryFn>("InitDll");
  auto exit = Entry<EntryFn>("ExitDll");
  auto get = Entry<FactoryFn>("GetPluginFactory");
  ASSERT_TRUE(init && exit && get);
  ASSERT_TRUE(init());
  Steinberg::IPluginFactory* factory = get();
  ASSERT_NE(factory, nullptr);
  // Each call hands out the same factory with one more reference, so the extra one is released at
  // once and one reference stays for the checks below.
  EXPECT_EQ(get(), factory); // the same factory, one more reference
  factory->release();
  EXPECT_EQ(factory->countClasses(), 1);
  Steinberg::PClassInfo info = {};
  ASSERT_EQ(factory->getClassInfo(0, &info), Steinberg::kResultOk);
  EXPECT_STREQ(info.name, "QuabelVexmira");
  EXPECT_STREQ(info.category, "Audio Module Class");
  const unsigned char expected[16] = {0x0D, 0xE7, 0xAE, 0xF2, 0xDE, 0x00, 0x4E, 0x4F,
                                      'Q',  'v',  'X',  'm',  'Q',  'u',  'B',  'l'};
  EXPECT_EQ(std::memcmp(info.cid, expected, 16), 0);
  // Drops the reference from the first get() before ExitDll.
  factory->release();
  EXPECT_TRUE(exit());
}

TEST_F(ModuleWinTest, EditorImagesAreResourcesOfTypePng)
{
  struct Case
  {
    int id;
    int width, height;
  } const cases[] = {{101, 64, 6464}, {102, 1024, 480}, {103, 40, 80}};
  for (const Case& c : cases)
  {
    // Resources 101 to 103 must decode to the listed sizes, and the caller deletes each bitmap.
    LICE_IBitmap* bm = LICE_LoadPNGFromResource(module, c.id, nullptr);
    ASSERT_NE(bm, nullptr) << c.id;
    EXPECT_EQ(bm->getWidth(), c.width) << c.id;
    EXPECT_EQ(bm->getHeight(), c.height) << c.id;
    delete bm;
  }
  // Nothing is stored under 104, so loading it gives null.
  EXPECT_EQ(LICE_LoadPNGFromResource(module, 104, nullptr), nullptr);
}

} // namespace
