// The plug-in object and its attached editor surface: value pushes on
// attaching and on loading a preset, and ownership of the surface.

#include "CorePlugFixture.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <limits>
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

// The entries for a parameter change from outside: what each sets, what the
// editor's controls are given, what the hook and the host hear.
TEST(ParameterChangeFromOutside, EachSourceSetsShowsAndNotifiesAsItShould)
{
  auto plug = MakeTestPlug(2);
  plug->GetParam(1)->SetupInt("Bits", 5, 0, 10);
  auto* gui = new RecordingGraphics(plug.get());
  plug->AttachEditorSurface(gui);
  gui->mPushes.clear();

  // Host automation: the normalised value as sent, stepped in the parameter.
  plug->SetParameterFromHost(1, 0.26);
  EXPECT_EQ(plug->GetParam(1)->Value(), 3.0);
  ASSERT_EQ(gui->mPushes.size(), 1u);
  EXPECT_EQ(gui->mPushes[0].mParamIdx, 1);
  EXPECT_TRUE(gui->mPushes[0].mNormalized);
  EXPECT_EQ(gui->mPushes[0].mValue, 0.26);

  // A plain value from a caller acting as the host: clamped; the controls
  // get the parameter's value in plain units.
  plug->SetParameterValueFromHost(1, 42.0);
  EXPECT_EQ(plug->GetParam(1)->Value(), 10.0);
  ASSERT_EQ(gui->mPushes.size(), 2u);
  EXPECT_FALSE(gui->mPushes[1].mNormalized);
  EXPECT_EQ(gui->mPushes[1].mValue, 10.0);

  // Neither goes back to the host; both reach the hook as a live change.
  EXPECT_TRUE(plug->mHostCalls.empty());
  ASSERT_EQ(plug->mParamChanges.size(), 2u);
  for (const auto& change : plug->mParamChanges)
  {
    EXPECT_EQ(change.mParamIdx, 1);
    EXPECT_FALSE(change.mRestoring);
  }

  // The editor's own edit tells the host and leaves the controls alone (the
  // control that made it already shows the value).
  plug->SetParameterFromGUI(1, 0.5);
  EXPECT_EQ(plug->GetParam(1)->Value(), 5.0);
  EXPECT_EQ(gui->mPushes.size(), 2u);
  ASSERT_EQ(plug->mHostCalls.size(), 1u);
  EXPECT_EQ(plug->mHostCalls[0].mCall, EffectOfflineAdapter::HostCall::kEdit);
  EXPECT_EQ(plug->mParamChanges.size(), 3u);
}

TEST(ParameterChangeFromOutside, BadIndexOrValueChangesNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto plug = MakeTestPlug(1);
  plug->GetParam(0)->SetupDouble("d", 0.5, 0, 1, 0.01);
  auto* gui = new RecordingGraphics(plug.get());
  plug->AttachEditorSurface(gui);
  gui->mPushes.clear();

  plug->SetParameterFromHost(1, 0.2);
  plug->SetParameterFromHost(-1, 0.2);
  plug->SetParameterFromHost(0, nan);
  plug->SetParameterValueFromHost(1, 0.2);
  plug->SetParameterValueFromHost(0, nan);
  plug->SetParameterValueFromHost(0, inf);
  EXPECT_EQ(plug->GetParam(0)->Value(), 0.5);
  EXPECT_TRUE(gui->mPushes.empty());
  EXPECT_TRUE(plug->mParamChanges.empty());
}
