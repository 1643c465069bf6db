// The parameter table's binding to the typed settings of the signal path:
// every parameter drives one setting, values reach it inside the parameter's
// range, and the per-parameter path gives the same sound as a full set of
// settings.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "ParameterBinding.h"

namespace
{

using C = BandControl;
using S = BandStage;

// Builds one target for each setting in a fixed order: for each band, every control, the three
// stage bypasses, the level and the mute; then the two crossover edges and the two switches. The
// first test requires the count to equal kNumParams.
std::vector<DspTarget> EveryTarget()
{
  std::vector<DspTarget> all;
  for (BandId band : kAllBands)
  {
    // Casting each integer below kBandControlCount to BandControl assumes the controls are
    // numbered from zero without gaps. A gap would leave a control with no target.
    for (int c = 0; c < kBandControlCount; ++c)
      all.push_back(DspTarget::Control(band, static_cast<BandControl>(c)));
    // Only these three stages have bypass targets, and ExpectSameSettings compares the same three.
    for (BandStage stage : {S::kSaturator, S::kBitReducer, S::kExciter})
      all.push_back(DspTarget::Bypass(band, stage));
    all.push_back(DspTarget::Level(band));
    all.push_back(DspTarget::Mute(band));
  }
  all.push_back(DspTarget::Crossover(CrossoverEdge::kLow));
  all.push_back(DspTarget::Crossover(CrossoverEdge::kHigh));
  all.push_back(DspTarget::Switch(DspTargetKind::kMultiband));
  all.push_back(DspTarget::Switch(DspTargetKind::kOversampling));
  return all;
}

// Compares field by field with exact equality, not a tolerance, so two routes to the settings must
// agree bit for bit. Each message names the band and control index, so a failure points at one
// setting.
void ExpectSameSettings(const DspSettings& a, const DspSettings& b)
{
  for (BandId band : kAllBands)
  {
    const BandSettings& x = a.Band(band);
    const BandSettings& y = b.Band(band);
    for (int c = 0; c < kBandControlCount; ++c)
      EXPECT_EQ(x.Control(static_cast<C>(c)), y.Control(static_cast<C>(c)))
          << "band " << static_cast<int>(band) << " control " << c;
    for (BandStage stage : {S::kSaturator, S::kBitReducer, S::kExciter})
      EXPECT_EQ(x.Bypass(stage), y.Bypass(stage)) << static_cast<int>(stage);
    EXPECT_EQ(x.levelDb, y.levelDb);
    EXPECT_EQ(x.mute, y.mute);
  }
  EXPECT_EQ(a.lowEdgeHz, b.lowEdgeHz);
  EXPECT_EQ(a.highEdgeHz, b.highEdgeHz);
  EXPECT_EQ(a.multiband, b.multiband);
  EXPECT_EQ(a.oversample, b.oversample);
}

// Shows a one-to-one mapping: as many targets as parameters, each target's index holding that
// target in the table, and all indices distinct.
TEST(ParameterBinding, EveryParameterDrivesItsOwnSetting)
{
  const std::vector<DspTarget> all = EveryTarget();
  // This is an ASSERT so that a count mismatch stops the test before the per-target checks run.
  ASSERT_EQ(static_cast<int>(all.size()), kNumParams);
  std::set<int> indices;
  for (const DspTarget& t : all)
  {
    const int index = ParamIndexOf(t);
    // A negative index means the target has no parameter. Stopping here keeps kParamTable from
    // being indexed with it.
    ASSERT_GE(index, 0) << static_cast<int>(t.kind);
    EXPECT_TRUE(kParamTable[index].target == t);
    indices.insert(index);
  }
  // The target count equals kNumParams and every index is valid, so kNumParams distinct indices
  // means no two targets share a parameter.
  EXPECT_EQ(static_cast<int>(indices.size()), kNumParams);

  // The names tell the same story as the targets.
  const struct
  {
    int index;
    DspTarget target;
  } rows[] = {
      {kLowSatDryWet, DspTarget::Control(BandId::kLow, C::kSatMix)},
      {kMidSatGain, DspTarget::Control(BandId::kMid, C::kSatGain)},
      {kHighBits, DspTarget::Control(BandId::kHigh, C::kBits)},
      {kMidOdd, DspTarget::Control(BandId::kMid, C::kOdd)},
      {kHighBitBypass, DspTarget::Bypass(BandId::kHigh, S::kBitReducer)},
      {kLowExcBypass, DspTarget::Bypass(BandId::kLow, S::kExciter)},
      {kMidLevel, DspTarget::Level(BandId::kMid)},
      {kHighMute, DspTarget::Mute(BandId::kHigh)},
      {kFreqHigh, DspTarget::Crossover(CrossoverEdge::kHigh)},
      {kOversample, DspTarget::Switch(DspTargetKind::kOversampling)},
  };
  // Spot checks that tie the named index constants to their targets, so a renamed or reordered
  // constant shows up with the table's name in the message.
  for (const auto& r : rows)
    EXPECT_EQ(ParamIndexOf(r.target), r.index) << kParamTable[r.index].name;
}

// The defaults reach the settings from two places, the table and DspSettings' own initialisers.
// This test keeps them from drifting apart. The switches are built separately: by default
// multiband is on and no band is muted.
TEST(ParameterBinding, TableDefaultsAreTheDefaultSettings)
{
  const DspSettings fromTable =
      SettingsFromParams([](int index) { return kParamTable[index].defaultValue; });
  ExpectSameSettings(fromTable, DspSettings{});
  const BandSwitches switches =
      BandSwitchesFromParams([](int index) { return kParamTable[index].defaultValue; });
  EXPECT_TRUE(switches.multiband);
  EXPECT_FALSE(switches.mute[0] || switches.mute[1] || switches.mute[2]);
}

// Values reach the processor's targets inside their parameter's range; what
// is not a number, an index outside the table, mutes and the multiband
// switch change nothing there.
TEST(ParameterBinding, ValuesReachTheProcessorInsideTheirRange)
{
  DistortionProcessor p;
  p.Reset(DspSettings{}, 44100.0, 9.0);
  // Each row pairs a value sent with the clamped value expected. For example, 1e12 bits becomes
  // the maximum 24, -3 DC offset becomes 0, -5 Hz on the high edge becomes 200, and 40 dB of level
  // becomes 6.
  const struct
  {
    int index;
    double value;
    double expected;
    // A reference into p, so each row reads the processor's live target after ApplyParamToDsp.
    const SmoothedValue& target;
  } rows[] = {
      {kMidSatGain, 30.0, 30.0, p.Control(BandId::kMid, C::kSatGain)},
      {kLowBits, 1e12, 24.0, p.Control(BandId::kLow, C::kBits)},
      {kHighDcOffset, -3.0, 0.0, p.Control(BandId::kHigh, C::kDcOffset)},
      {kFreqHigh, -5.0, 200.0, p.Edge(CrossoverEdge::kHigh)},
      {kFreqLow, 1000.0, 1000.0, p.Edge(CrossoverEdge::kLow)},
      {kHighLevel, 40.0, 6.0, p.Level(BandId::kHigh)},
      {kLowExcDryWet, 55.0, 55.0, p.Control(BandId::kLow, C::kExcMix)},
  };
  for (const auto& r : rows)
  {
    ApplyParamToDsp(p, r.index, r.value, 44100.0, 12.0);
    EXPECT_EQ(r.target.mTarget, r.expected) << kParamTable[r.index].name;
    // Sends NaN and both infinities after a good value. For kMidSatGain, clamping +infinity would
    // give 60, not 30, so non-finite values must leave the target untouched.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
      ApplyParamToDsp(p, r.index, bad, 44100.0, 12.0);
    EXPECT_EQ(r.target.mTarget, r.expected) << kParamTable[r.index].name;
  }

  // A value of 0 clears the mid band's bit-reducer bypass. The NaN that follows must not set it
  // again.
  ApplyParamToDsp(p, kMidBitBypass, 0.0, 44100.0, 12.0);
  EXPECT_FALSE(p.Band(1).mBitBypass);
  ApplyParamToDsp(p, kMidBitBypass, std::nan(""), 44100.0, 12.0);
  EXPECT_FALSE(p.Band(1).mBitBypass);
  // NaN leaves oversampling at factor 1. The value 1.0 turns on factor 4, giving 44100 × 4 =
  // 176400.
  ApplyParamToDsp(p, kOversample, std::nan(""), 44100.0, 12.0);
  EXPECT_EQ(p.Oversampling(), 1);
  ApplyParamToDsp(p, kOversample, 1.0, 44100.0, 12.0);
  EXPECT_EQ(p.Oversampling(), 4);
  EXPECT_EQ(p.OversampledRate(), 176400);

  // A snapshot to compare against. The ignored indices are one below and one past the table, plus
  // the multiband switch and two mutes, which BandSwitchesFromParams handles instead.
  const DistortionProcessor before = p;
  const int ignored[] = {-1, kNumParams, kMultiband, kLowMute, kMidMute};
  for (int index : ignored)
    ApplyParamToDsp(p, index, 1.0, 44100.0, 12.0);
  EXPECT_EQ(p.Oversampling(), before.Oversampling());
  EXPECT_EQ(p.LastBlockSize(), before.LastBlockSize());
}

// The mute array runs low, mid, high, so setting only kHighMute sets mute[2] alone.
TEST(ParameterBinding, SwitchesFollowMultibandAndMutes)
{
  std::vector<double> values(kNumParams);
  for (int i = 0; i < kNumParams; ++i)
    values[i] = kParamTable[i].defaultValue;
  values[kMultiband] = 0.0;
  values[kHighMute] = 1.0;
  const BandSwitches s = BandSwitchesFromParams([&](int index) { return values[index]; });
  EXPECT_FALSE(s.multiband);
  EXPECT_FALSE(s.mute[0]);
  EXPECT_FALSE(s.mute[1]);
  EXPECT_TRUE(s.mute[2]);
}

// The plug-in's reset hands the parameters over one by one; a full set of
// settings (what the benchmark and tools use) must give the same sound.
TEST(ParameterBinding, OneByOneGivesTheSameOutputAsAFullSetOfSettings)
{
  // A fixed seed makes every trial reproducible.
  std::mt19937 gen(17);
  for (int trial = 0; trial < 6; ++trial)
  {
    std::vector<double> values(kNumParams);
    for (int i = 0; i < kNumParams; ++i)
    {
      const ParamSpec& spec = kParamTable[i];
      std::uniform_real_distribution<double> dist(spec.min, spec.max);
      // Bool and int parameters are rounded so they land on whole values inside their range.
      // Doubles are drawn from the range uniformly.
      values[i] = spec.kind == ParamSetupKind::kDouble ? dist(gen) : std::round(dist(gen));
    }
    // Multiband is off only on trials 2 and 5, oversampling is on for odd trials, and the rate is
    // 44100 for trials 0–2 and 96000 for trials 3–5. This mixes both switches with both rates.
    values[kMultiband] = trial % 3 != 2;
    values[kOversample] = trial % 2;
    const double rate = trial < 3 ? 44100.0 : 96000.0;

    // oneByOne follows the plug-in's reset order (prepare for the rate, apply each parameter, then
    // design the anti-alias filters). whole gets a single Reset with a full set of settings.
    DistortionProcessor oneByOne, whole;
    oneByOne.SetMaxBlockFrames(256);
    oneByOne.PrepareForRate(rate);
    for (int i = 0; i < kNumParams; ++i)
      ApplyParamToDsp(oneByOne, i, values[i], rate, 12.0);
    oneByOne.SetupAntiAliasFilters(rate, 9.0);
    whole.SetMaxBlockFrames(256);
    const DspSettings settings = SettingsFromParams([&](int index) { return values[index]; });
    whole.Reset(settings, rate, 9.0);
    const BandSwitches switches = BandSwitchesFromParams([&](int index) { return values[index]; });

    std::uniform_real_distribution<double> noise(-0.9, 0.9);
    std::vector<double> left(1500), right(1500);
    for (size_t i = 0; i < left.size(); ++i)
    {
      left[i] = noise(gen);
      right[i] = noise(gen);
    }
    // Both processors start from copies of the same noise and process in place, since input and
    // output pointers are the same.
    std::vector<double> outA[2] = {left, right}, outB[2] = {left, right};
    double* a[2] = {outA[0].data(), outA[1].data()};
    double* b[2] = {outB[0].data(), outB[1].data()};
    // Five blocks of 300 frames each, offset into the same buffers.
    for (int start = 0; start < 1500; start += 300)
    {
      double* pa[2] = {a[0] + start, a[1] + start};
      double* pb[2] = {b[0] + start, b[1] + start};
      oneByOne.ProcessBlock(pa, pa, 300, switches);
      whole.ProcessBlock(pb, pb, 300, switches);
    }
    // Exact vector equality, so the two setup routes must give identical output, smoothing
    // included.
    EXPECT_EQ(outA[0], outB[0]) << trial;
    EXPECT_EQ(outA[1], outB[1]) << trial;
  }
}

} // namespace
