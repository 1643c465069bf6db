// IPlugBase: construction, parameter changes from the editor and the
// attached editor surface.

#include "CorePlugFixture.h"

#include <gtest/gtest.h>

#include <limits>

TEST(IPlugBaseConstruction, DescriptionAndInitialState)
{
  // These arguments give three parameters, the channel list, two presets and a latency of 5.
  auto plug = MakeTestPlug(3, "1-1 2-2", 2, 5);
  EXPECT_EQ(plug->NParams(), 3);
  EXPECT_EQ(plug->GetParam(0)->mType, kParamNone);
  // An index past either end gives nullptr.
  EXPECT_EQ(plug->GetParam(3), nullptr);
  EXPECT_EQ(plug->GetParam(-1), nullptr);
  EXPECT_EQ(plug->NPresets(), 2);
  EXPECT_STREQ(plug->PresetName(1), "empty");
  EXPECT_EQ(plug->GetPreset(1)->mState.Size(), 0);
  EXPECT_STREQ(plug->EffectName(), "QuabelVexmira");
  EXPECT_EQ(plug->UniqueID(), FourCC("QuBl"));
  EXPECT_EQ(plug->MfrID(), 0x5176586D);
  EXPECT_EQ(plug->EffectVersion(), 0x00010101);
  EXPECT_EQ(plug->QueryHost(), kHostUninit);
  EXPECT_EQ(plug->PluginApiCode(), kAPISA);
  EXPECT_EQ(plug->GetSampleRate(), 44100.0);
  EXPECT_EQ(plug->GetBlockSize(), 0);
  EXPECT_EQ(plug->GetLatency(), 5);
  EXPECT_EQ(plug->GetTailSize(), 0);
  EXPECT_FALSE(plug->IsBypassed());
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
  EXPECT_EQ(plug->GetEditorSurface(), nullptr);
  // The plug has inputs, so a delay line of the latency's length is built. Its ring holds twice
  // that, 10.
  ASSERT_NE(plug->GetLatencyDelayLine(), nullptr);
  EXPECT_EQ(plug->GetLatencyDelayLine()->Length(), 5);
  EXPECT_EQ(plug->GetLatencyDelayLine()->mRing.GetSize(), 10);
}

TEST(IPlugBaseConstruction, NoDelayLineWithoutInputs)
{
  // "0-2" has no inputs, so no delay line is built. ChangeLatency still records the new latency.
  auto plug = MakeTestPlug(0, "0-2", 0, 4);
  EXPECT_EQ(plug->GetLatencyDelayLine(), nullptr);
  plug->ChangeLatency(8);
  EXPECT_EQ(plug->GetLatency(), 8);
}

// The parameter takes the rounded 3. The host is told of the edit with the raw 0.26. The change
// note has mRestoring false, unlike a state restore.
TEST(SetParameterFromGUI, SetsInformsWithTheValuePassedInAndNotifies)
{
  auto plug = MakeTestPlug(2);
  plug->GetParam(1)->SetupInt("Bits", 5, 0, 10);
  plug->SetParameterFromGUI(1, 0.26);
  EXPECT_EQ(plug->GetParam(1)->Value(), 3.0);
  ASSERT_EQ(plug->mHostCalls.size(), 1u);
  EXPECT_EQ(plug->mHostCalls[0].mCall, EffectOfflineAdapter::HostCall::kEdit);
  EXPECT_EQ(plug->mHostCalls[0].mParamIdx, 1);
  EXPECT_EQ(plug->mHostCalls[0].mValue, 0.26); // not the rounded 0.3
  ASSERT_EQ(plug->mParamChanges.size(), 1u);
  EXPECT_EQ(plug->mParamChanges[0].mParamIdx, 1);
  EXPECT_FALSE(plug->mParamChanges[0].mRestoring);
}

// Indices 1 and -1 fall outside the single parameter, and NaN is not a value. Each call is dropped
// before the host or the change log hears of it.
TEST(SetParameterFromGUI, BadIndexOrValueDoesNothing)
{
  auto plug = MakeTestPlug(1);
  plug->GetParam(0)->SetupDouble("d", 0.5, 0, 1, 0.01);
  plug->SetParameterFromGUI(1, 0.2);
  plug->SetParameterFromGUI(-1, 0.2);
  plug->SetParameterFromGUI(0, std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(plug->mHostCalls.empty());
  EXPECT_TRUE(plug->mParamChanges.empty());
  EXPECT_EQ(plug->GetParam(0)->Value(), 0.5);
}

// The editor and window layers ask the plug-in object, not its interface code.
TEST(HostQuestions, FollowThePluginInterface)
{
  // Only VST3 offers a parameter menu. Only VST3 and RTAS resize the editor frame.
  struct Case
  {
    int mApi;
    bool mParamMenu;
    bool mResizesFrame;
  };
  const Case cases[] = {
      {kAPIVST2, false, false}, {kAPIVST3, true, true},  {kAPIAU, false, false},
      {kAPIRTAS, false, true},  {kAPIAAX, false, false}, {kAPISA, false, false},
  };
  for (const Case& c : cases)
  {
    IPlugDescription d = TestDescription(0);
    d.mPluginApi = c.mApi;
    EffectOfflineAdapter plug(d);
    EXPECT_EQ(plug.PluginApiCode(), c.mApi);
    EXPECT_EQ(plug.HostOffersParamMenu(), c.mParamMenu) << c.mApi;
    EXPECT_EQ(plug.HostResizesEditorFrame(), c.mResizesFrame) << c.mApi;
  }
}
