// The plug-in object and its attached editor surface: value pushes on
// attaching and on loading a preset, and ownership of the surface.

#include "CorePlugFixture.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AttachEditorSurface, PushesNormalisedValuesThenCreatesBitmapsAndOwnsIt)
{
  int destroyed = 0;
  {
    auto plug = MakeTestPlug(3);
    plug->GetParam(0)->SetupDouble("a", 5.0, 0.0, 10.0, 0.1);
    plug->GetParam(2)->SetupBool("b", true);
    auto* gui = new RecordingGraphics(plug.get(), &destroyed);
    plug->AttachEditorSurface(gui);
    EXPECT_EQ(plug->GetEditorSurface(), gui);
    ASSERT_EQ(gui->mPushes.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
      EXPECT_EQ(gui->mPushes[i].mParamIdx, i);
      EXPECT_TRUE(gui->mPushes[i].mNormalized);
    }
    EXPECT_DOUBLE_EQ(gui->mPushes[0].mValue, 0.5);
    EXPECT_DOUBLE_EQ(gui->mPushes[2].mValue, 1.0);
    EXPECT_EQ(gui->mCreateDrawBitmaps, 1);

    plug->AttachEditorSurface(nullptr);
    EXPECT_EQ(plug->GetEditorSurface(), gui);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1); // deleted with the plug-in object
}

TEST(Presets, LoadRestoresStateAndRefreshesTheEditor)
{
  constexpr int kParams = 4;
  auto plug = MakeTestPlug(kParams, "1-1 2-2", 1);
  std::vector<double> defaults;
  for (int i = 0; i < kParams; ++i)
  {
    plug->GetParam(i)->SetupDouble("p", i - 1.5, -10.0, 10.0, 0.001);
    defaults.push_back(plug->GetParam(i)->Value());
  }
  plug->AddDefaultPresets("-", 1);
  auto* gui = new RecordingGraphics(plug.get());
  plug->AttachEditorSurface(gui);
  gui->mPushes.clear();

  for (int i = 0; i < kParams; ++i)
    plug->GetParam(i)->mValue = 7.0;
  EXPECT_TRUE(plug->LoadPreset(0));
  for (int i = 0; i < kParams; ++i)
    EXPECT_EQ(plug->GetParam(i)->Value(), defaults[i]);
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
  EXPECT_EQ(plug->mPresetLoadedCount, 1);
  ASSERT_EQ(gui->mPushes.size(), static_cast<size_t>(kParams));
  EXPECT_EQ(gui->mPushes[3].mParamIdx, 3);
  EXPECT_FALSE(gui->mPushes[3].mNormalized);
  EXPECT_EQ(gui->mPushes[3].mValue, defaults[3]);
}
