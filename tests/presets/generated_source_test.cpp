// Preset source texts written by preset_dump_generator, compiled into a
// plug-in of their own, rebuild the presets they were dumped from.

#include "DumpSourcePlug.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace presettest;

namespace
{
// A plug-in built from the dumped texts, as an effect's constructor would.
class RebuiltPlug : public PresetTestPlug
{
public:
  explicit RebuiltPlug(int nPresets) : PresetTestPlug(kNumDumpParams, nPresets, false)
  {
    SetUpDumpParams(*this);
  }
  void MakeBankPresets()
  {
#include "dumped_bank.inc"
  }
  void MakeNamedPreset()
  {
#include "dumped_named.inc"
  }
};

bool SameState(const PresetSlot* a, const PresetSlot* b)
{
  return a->mState.Size() == b->mState.Size() &&
         std::memcmp(a->mState.Data(), b->mState.Data(), static_cast<size_t>(a->mState.Size())) ==
             0;
}
} // namespace

TEST(GeneratedPresetSource, BankBlobCallsRebuildEveryPreset)
{
  auto original = MakeDumpSourcePlug();
  RebuiltPlug rebuilt(kNumDumpPresets);
  rebuilt.MakeBankPresets();
  for (int i = 0; i < kNumDumpPresets; ++i)
  {
    EXPECT_STREQ(rebuilt.PresetName(i), original->PresetName(i)) << i;
    EXPECT_TRUE(rebuilt.GetPreset(i)->mFilled) << i;
    EXPECT_TRUE(SameState(rebuilt.GetPreset(i), original->GetPreset(i))) << i;
  }
  ASSERT_TRUE(rebuilt.LoadPreset(1));
  EXPECT_EQ(rebuilt.GetParam(kDrive)->Value(), 12.0);
  EXPECT_EQ(rebuilt.GetParam(kMode)->Value(), 2.0);
}

TEST(GeneratedPresetSource, NamedParameterCallRebuildsTheCurrentPreset)
{
  auto original = MakeDumpSourcePlug(); // preset 2 current
  RebuiltPlug rebuilt(1);
  rebuilt.MakeNamedPreset();
  EXPECT_STREQ(rebuilt.PresetName(0), "name");
  EXPECT_TRUE(SameState(rebuilt.GetPreset(0), original->GetPreset(2)));
  ASSERT_TRUE(rebuilt.LoadPreset(0));
  for (int i = 0; i < kNumDumpParams; ++i)
    EXPECT_EQ(rebuilt.GetParam(i)->Value(), original->GetParam(i)->Value()) << i;
}
