// What the effect declares to the framework: identity, channels, the 43
// parameters with their defaults, the default preset, instance creation.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "QuabelVexmira.h"

namespace
{

// One parameter as the framework stores it. shape is 1 for every row except the two crossover
// frequencies, which use 3.5.
struct Row
{
  int index;
  const char* name;
  int kind; // kParamBool, kParamInt, kParamDouble
  double def, min, max, step;
  const char* label;
  double shape;
};

// The parameter table as hosts and stored projects see it.
const Row kExpected[] = {
    {0, "Low Sat. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {1, "Low Sat Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {2, "Low Bit Red. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {3, "Low Bit Red. Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {4, "Low Exc. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {5, "Low Exc. Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {6, "Low Sat. Gain", kParamDouble, 0, 0, 60, 0.1, "dB", 1},
    {7, "Low DC Offset", kParamDouble, 0, 0, 100, 1, "%", 1},
    {8, "Low Bit res.", kParamInt, 24, 4, 24, 1, "bits", 1},
    {9, "Low even harm.", kParamDouble, 0, 0, 100, 1, "%", 1},
    {10, "Low odd harm.", kParamDouble, 0, 0, 100, 1, "%", 1},
    {11, "Mid Sat. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {12, "Mid Sat Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {13, "Mid Bit Red. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {14, "Mid Bit Red. Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {15, "Mid Exc. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {16, "Mid Exc. Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {17, "Mid Sat. Gain", kParamDouble, 0, 0, 60, 0.1, "dB", 1},
    {18, "Mid DC Offset", kParamDouble, 0, 0, 100, 1, "%", 1},
    {19, "Mid Bit res.", kParamInt, 24, 4, 24, 1, "bits", 1},
    {20, "Mid even harm.", kParamDouble, 0, 0, 100, 1, "%", 1},
    {21, "Mid odd harm.", kParamDouble, 0, 0, 100, 1, "%", 1},
    {22, "High Sat. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {23, "High Sat Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {24, "High Bit Red. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {25, "High Bit Red. Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {26, "High Exc. Dry/Wet", kParamDouble, 100, 0, 100, 1, "%", 1},
    {27, "High Exc. Bypass", kParamBool, 1, 0, 1, 0.1, "", 1},
    {28, "High Sat. Gain", kParamDouble, 0, 0, 60, 0.1, "dB", 1},
    {29, "High DC Offset", kParamDouble, 0, 0, 100, 1, "%", 1},
    {30, "High Bit res.", kParamInt, 24, 4, 24, 1, "bits", 1},
    {31, "High even harm.", kParamDouble, 0, 0, 100, 1, "%", 1},
    {32, "High odd harm.", kParamDouble, 0, 0, 100, 1, "%", 1},
    {33, "Freq. Low", kParamInt, 250, 50, 5000, 1, "Hz", 3.5},
    {34, "Freq. High", kParamInt, 2500, 200, 18000, 1, "Hz", 3.5},
    {35, "Low Level", kParamDouble, 0, -30, 6, 0.1, "dB", 1},
    {36, "Low Mute", kParamBool, 0, 0, 1, 0.1, "", 1},
    {37, "Mid Level", kParamDouble, 0, -30, 6, 0.1, "dB", 1},
    {38, "Mid Mute", kParamBool, 0, 0, 1, 0.1, "", 1},
    {39, "High Level", kParamDouble, 0, -30, 6, 0.1, "dB", 1},
    {40, "High Mute", kParamBool, 0, 0, 1, 0.1, "", 1},
    {41, "Multiband On/Off", kParamBool, 1, 0, 1, 0.1, "", 1},
    {42, "Oversample On/Off", kParamBool, 0, 0, 1, 0.1, "", 1},
};

// LegalIO accepts matching input and output counts of 1 or 2 but refuses mono in with stereo out.
// Whether an editor surface exists depends on the build flag.
TEST(QuabelVexmira, DescribesItselfToTheFramework)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  EXPECT_STREQ(plug->EffectName(), "QuabelVexmira");
  EXPECT_STREQ(plug->ProductName(), "");
  EXPECT_STREQ(plug->MfrName(), "Quabel");
  EXPECT_EQ(plug->EffectVersion(), 0x00010101);
  EXPECT_EQ(plug->UniqueID(), 0x5175426C); // 'QuBl'
  EXPECT_EQ(plug->MfrID(), 0x5176586D);    // 'QvXm'
  EXPECT_EQ(plug->GetLatency(), 0);
  EXPECT_FALSE(plug->DoesMIDI());
  EXPECT_FALSE(plug->DoesStateChunks());
  EXPECT_FALSE(plug->IsInstrument());
  EXPECT_TRUE(plug->LegalIO(1, 1));
  EXPECT_TRUE(plug->LegalIO(2, 2));
  EXPECT_FALSE(plug->LegalIO(1, 2));
  EXPECT_EQ(plug->NInChannels(), 2);
  EXPECT_EQ(plug->NOutChannels(), 2);
#ifdef QV_HAVE_PLATFORM_EDITOR
  EXPECT_NE(plug->GetEditorSurface(), nullptr); // the editor is built with the instance
#else
  EXPECT_EQ(plug->GetEditorSurface(), nullptr);
#endif
}

TEST(QuabelVexmira, DeclaresTheParameterTableWithItsDefaults)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  // This is an ASSERT so that GetParam is never called with an index the effect lacks.
  ASSERT_EQ(plug->NParams(), 43);
  for (const Row& r : kExpected)
  {
    // Attaches the parameter's name to every failure inside this iteration.
    SCOPED_TRACE(r.name);
    const IParam* p = plug->GetParam(r.index);
    EXPECT_STREQ(p->NameText(), r.name);
    EXPECT_EQ(p->mType, r.kind);
    // Value is checked as well as mDefault, so a new instance must start at its defaults.
    EXPECT_EQ(p->Value(), r.def);
    EXPECT_EQ(p->mDefault, r.def);
    EXPECT_EQ(p->mMin, r.min);
    EXPECT_EQ(p->mMax, r.max);
    EXPECT_EQ(p->mStep, r.step);
    EXPECT_STREQ(p->mLabel, r.label);
    EXPECT_STREQ(p->GroupText(), "");
    EXPECT_EQ(p->mShape, r.shape);
    // Bool parameters carry two display texts; every other kind carries none.
    EXPECT_EQ(p->DisplayTextCount(), r.kind == kParamBool ? 2 : 0);
  }
}

TEST(QuabelVexmira, DefaultPresetHoldsTheDefaults)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  ASSERT_EQ(plug->NPresets(), 1);
  const PresetSlot* preset = plug->GetPreset(0);
  EXPECT_TRUE(preset->mFilled);
  EXPECT_STREQ(preset->mName, "-");
  // The state is one 8-byte double per parameter in index order. GetDouble at offset 8·i returns
  // the next offset; for example, index 33 reads at 264, returns 272 and yields 250.
  ASSERT_EQ(preset->mState.Size(), 43 * 8);
  for (const Row& r : kExpected)
  {
    // Starts at -1, which is no default, so a read that leaves v alone fails.
    double v = -1.0;
    EXPECT_EQ(preset->mState.GetDouble(&v, 8 * r.index), 8 * r.index + 8);
    EXPECT_EQ(v, r.def) << r.name;
  }
  // Loading it after changes brings every default back through the hook.

  plug->SetSampleRate(44100.0);
  plug->ResetProcessing();
  plug->GetParam(kMidSatGain)->Set(30.0);
  // The change reaches the processor's target through ParamValueChanged after Set.
  plug->ParamValueChanged(kMidSatGain, false);
  EXPECT_EQ(plug->Dsp().Control(BandId::kMid, BandControl::kSatGain).mTarget, 30.0);
  // Loading must restore both the parameter and, through the hook, the processor's target.
  ASSERT_TRUE(plug->LoadPreset(0));
  EXPECT_EQ(plug->GetParam(kMidSatGain)->Value(), 0.0);
  EXPECT_EQ(plug->Dsp().Control(BandId::kMid, BandControl::kSatGain).mTarget, 0.0);
}

TEST(QuabelVexmira, ResetSetsRatesBypassesAndTargetsFromTheParameters)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  plug->SetSampleRate(48000.0);
  plug->ResetProcessing();
  const DistortionProcessor& dsp = plug->Dsp();
  // Oversampling is off by default, so the processed rate equals the host rate.
  EXPECT_EQ(dsp.OversampledRate(), 48000);
  EXPECT_EQ(dsp.Oversampling(), 1);
  // No block has been processed yet.
  EXPECT_EQ(dsp.LastBlockSize(), 0);
  for (int band = 0; band < 3; ++band)
  {
    // With every default, every stage of every band is bypassed.
    EXPECT_TRUE(dsp.Band(band).mSatBypass);
    EXPECT_TRUE(dsp.Band(band).mBitBypass);
    EXPECT_TRUE(dsp.Band(band).mExcBypass);
    EXPECT_EQ(dsp.Band(band).mRate, 48000);
  }
  // The crossover targets start at the table defaults, 250 and 2500 Hz.
  EXPECT_EQ(dsp.Edge(CrossoverEdge::kLow).mTarget, 250.0);
  EXPECT_EQ(dsp.Edge(CrossoverEdge::kHigh).mTarget, 2500.0);
  EXPECT_EQ(dsp.Control(BandId::kLow, BandControl::kBits).mTarget, 24.0);
  // Anti-alias filters designed with 9 dB after a reset, 12 dB after a switch.
  const auto stopband = [&]
  { return 20 * std::log10(std::abs(dsp.AntiAlias().mUpsampleFilter.Response(0.49))); };
  EXPECT_NEAR(stopband(), -9.0, 1e-6);
  plug->GetParam(kOversample)->Set(1.0);
  plug->ParamValueChanged(kOversample, false);
  EXPECT_EQ(dsp.Oversampling(), 4);
  // Turning oversampling on multiplies the rate by 4: 48000 × 4 = 192000.
  EXPECT_EQ(dsp.OversampledRate(), 192000);
  EXPECT_NEAR(20 * std::log10(std::abs(dsp.AntiAlias().mUpsampleFilter.Response(0.125))), -12.0,
              1e-6);
  // A later reset redesigns the filter to the 9 dB figure even though oversampling stays on.
  plug->ResetProcessing();
  EXPECT_NEAR(20 * std::log10(std::abs(dsp.AntiAlias().mUpsampleFilter.Response(0.125))), -9.0,
              1e-6);
  // Stage bypass parameters reach their bands.
  plug->GetParam(kHighBitBypass)->Set(0.0);
  // The high band is index 2, so kHighBitBypass reaches Band(2).
  plug->ParamValueChanged(kHighBitBypass, true);
  EXPECT_FALSE(dsp.Band(2).mBitBypass);
  // Indices outside the table change nothing.
  plug->ParamValueChanged(-1, false);
  plug->ParamValueChanged(43, false);
}

TEST(QuabelVexmira, ConcurrentCreationGivesIndependentInstances)
{
  constexpr int kThreads = 8;
  std::vector<QuabelVexmira*> made(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] { made[t] = MakePluginObject(); });
  for (std::thread& t : threads)
    t.join();
  std::set<QuabelVexmira*> distinct(made.begin(), made.end());
  // Eight distinct pointers means no two threads got the same instance.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
  for (QuabelVexmira* p : made)
  {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NParams(), 43);
    // 344 bytes is 43 parameters × 8 bytes.
    EXPECT_EQ(p->GetPreset(0)->mState.Size(), 344);
    IPlugBase* base = p;
    delete base; // through the base's virtual destructor
  }
}

} // namespace
