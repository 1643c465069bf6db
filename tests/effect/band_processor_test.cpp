// The band processor: its edge cases, and its one-pass processing against the
// stage-by-stage algorithm (six copies, each stage on its own copy, mixed,
// scaled and summed), which it must reproduce to rounding (its arithmetic is
// regrouped for speed).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "BandProcessor.h"
#include "BandStages.h"

namespace
{

// The band algorithm step by step, as the band's sound is defined.
void ReferenceProcess(BandProcessor& band, double* buffer, int count)
{
  // s, b and e feed the saturator, bit crusher and exciter. sd, bd and ed keep the dry input for
  // each stage's wet/dry mix.
  std::vector<double> s(buffer, buffer + count), sd = s, b = s, bd = s, e = s, ed = s;
  for (int i = 0; i < count; ++i)
  {
    // The buffer is cleared so it can collect the three stage sums, each starting from 0.0.
    buffer[i] = 0.0;
  }
  if (!band.mSatBypass)
  {
    band.Saturate(s.data(), count);
  }
  if (!band.mBitBypass)
  {
    // The depth minus one, masked to 0..31, is the shift. For example mBits 4 gives shift 3 and d
    // = 8, so 0.3 becomes t = 2.4, q = 2 and 0.25. Shift 31 would overflow 1 << 31, so d is given
    // as -2^31 directly.
    const int shift = (band.mBits - 1) & 31;
    const double d = shift == 31 ? -2147483648.0 : static_cast<double>(1 << shift);
    for (double& v : b)
    {
      const double t = d * v;
      // Products outside the int range map to INT32_MIN instead of being cast out of range.
      const int q = (t > -2147483649.0 && t < 2147483648.0) ? static_cast<int>(t) : INT32_MIN;
      v = q / d;
    }
  }
  if (!band.mExcBypass)
  {
    band.Excite(e.data(), count);
  }
  for (int i = 0; i < count; ++i)
  {
    // Each stage is mixed with its dry copy by its wet amount and then scaled by 0.33. With wet 0,
    // every stage gives 0.33 of the input, and the three together give 0.99.
    s[i] = s[i] * band.mSatWet;
    sd[i] = sd[i] * (1.0 - band.mSatWet);
    b[i] = b[i] * band.mBitWet;
    bd[i] = bd[i] * (1.0 - band.mBitWet);
    e[i] = e[i] * band.mExcWet;
    ed[i] = ed[i] * (1.0 - band.mExcWet);
    s[i] = s[i] + sd[i];
    b[i] = b[i] + bd[i];
    e[i] = e[i] + ed[i];
    s[i] *= 0.33;
    b[i] *= 0.33;
    e[i] *= 0.33;
  }
  // The sums run in three separate loops, adding s, then b, then e, so rounding follows this exact
  // grouping.
  for (int i = 0; i < count; ++i)
    buffer[i] = buffer[i] + s[i];
  for (int i = 0; i < count; ++i)
    buffer[i] = buffer[i] + b[i];
  for (int i = 0; i < count; ++i)
    buffer[i] = buffer[i] + e[i];
}

std::vector<double> Noise(int count, unsigned seed, double amplitude)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-amplitude, amplitude);
  std::vector<double> v(count);
  for (double& x : v)
  {
    x = dist(gen);
  }
  return v;
}

// A bypassed stage leaves its copy as the input, so three stages at 0.33 each give 0.99 of the
// input.
TEST(BandProcessor, AllStagesBypassedGivesPoint99OfTheInput)
{
  BandProcessor band;
  band.mSatBypass = band.mBitBypass = band.mExcBypass = true;
  std::vector<double> buffer = Noise(256, 1, 1.0);
  const std::vector<double> input = buffer;
  band.Process(buffer.data(), 256);
  for (size_t i = 0; i < buffer.size(); ++i)
  {
    EXPECT_NEAR(buffer[i], 0.99 * input[i], 1e-15);
  }
}

// At wet 0 the saturator's output is hidden, yet Saturate still runs and moves the DC blocker's
// history. Only bypass skips it, so mLastIn stays 0.
TEST(BandProcessor, StageAtWetZeroContributesItsDryInputButSaturatorStillAdvances)
{
  BandProcessor band;
  band.mSatWet = band.mBitWet = band.mExcWet = 0.0;
  band.mDcOffset = 0.5;
  std::vector<double> buffer = Noise(64, 2, 0.5);
  const std::vector<double> input = buffer;
  band.Process(buffer.data(), 64);
  for (size_t i = 0; i < buffer.size(); ++i)
  {
    EXPECT_NEAR(buffer[i], 0.99 * input[i], 1e-15);
  }
  EXPECT_NE(band.mDcBlocker.mLastIn[0], 0.0);

  BandProcessor bypassed;
  bypassed.mSatBypass = true;
  bypassed.Process(buffer.data(), 64);
  EXPECT_EQ(bypassed.mDcBlocker.mLastIn[0], 0.0);
}

TEST(BandProcessor, StagesRunInParallelOnTheBandInput)
{
  // One stereo frame through every stage at full wet: the result is 0.33
  // times the sum of the three curves applied to the same input.
  BandProcessor band;
  band.SetRate(44100);
  band.mBits = 4;
  band.mEven = 10.0;
  band.mOdd = 5.0;
  double frame[2] = {0.3, -0.3};
  band.Process(frame, 2);
  DcBlocker blocker;
  blocker.SetRate(44100);
  // The expected left sample is rebuilt from the stage functions: a DC blocker at the same rate
  // stepped once on channel 0, the 4-bit quantization of 0.3 (0.25), and the excite curve. Each
  // term is scaled by 0.33 and added in the same order.
  const double s = blocker.Step(0, SaturateSample(0.3, 1.0, 0.0));
  const double expected = ((0.0 + s * 0.33) + 0.25 * 0.33) + ExciteSample(0.3, 10.0, 5.0) * 0.33;
  EXPECT_NEAR(frame[0], expected, 1e-15);
}

struct Setting
{
  bool satBypass, bitBypass, excBypass;
  double gain, offset, satWet, bitWet, excWet, even, odd;
  int bits;
};

TEST(BandProcessor, OnePassMatchesStageByStageToRounding)
{
  std::vector<Setting> settings;
  for (int mode = 0; mode < 8; ++mode)
  {
    // Bits 4, 2 and 1 of mode choose which stages are bypassed, which covers all eight
    // combinations.
    settings.push_back({(mode & 4) != 0, (mode & 2) != 0, (mode & 1) != 0, 3.7, 0.25, 0.6, 0.3, 0.8,
                        40.0, 7.0, 6});
  }
  settings.push_back(
      {false, false, false, 1000.0, 1.0, 1.0, 1.0, 1.0, 100.0, 100.0, 4});          // extremes
  settings.push_back({false, false, false, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 24}); // all dry
  settings.push_back({false, false, false, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0});  // depth 0
  settings.push_back(
      {false, false, false, 1.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 24}); // construction state
  for (size_t k = 0; k < settings.size(); ++k)
  {
    const Setting& st = settings[k];
    BandProcessor fused, reference;
    for (BandProcessor* b : {&fused, &reference})
    {
      b->SetRate(176400);
      b->mSatBypass = st.satBypass;
      b->mBitBypass = st.bitBypass;
      b->mExcBypass = st.excBypass;
      b->mGain = st.gain;
      b->mDcOffset = st.offset;
      b->mSatWet = st.satWet;
      b->mBitWet = st.bitWet;
      b->mExcWet = st.excWet;
      b->mEven = st.even;
      b->mOdd = st.odd;
      b->mBits = st.bits;
    }
    // Three blocks, so the DC blocker's history carries over.
    for (unsigned block = 0; block < 3; ++block)
    {
      // There are 200 values, which is 100 interleaved stereo frames. Amplitude 1.5 takes the
      // input past unit range.
      std::vector<double> a = Noise(2 * 100, 10 + block, 1.5);
      std::vector<double> r = a;
      fused.Process(a.data(), static_cast<int>(a.size()));
      ReferenceProcess(reference, r.data(), static_cast<int>(r.size()));
      for (size_t i = 0; i < a.size(); ++i)
      {
        // The tolerance is relative, 1e-13 times (1 + |r|), so large outputs may differ by
        // proportionally more rounding.
        ASSERT_NEAR(a[i], r[i], 1e-13 * (1.0 + std::fabs(r[i])))
            << "setting " << k << ", block " << block << ", sample " << i;
      }
    }
  }
}

TEST(BandProcessor, SetRateRecomputesTheDcBlockerButKeepsItsHistory)
{
  BandProcessor band;
  EXPECT_EQ(band.mRate, 44100);
  // This is the blocker coefficient the default 44100 rate gives. At 192000 it must come out
  // closer to 1.
  EXPECT_DOUBLE_EQ(band.mDcBlocker.mB1, 0.9985762558940384);
  band.mDcBlocker.mLastIn[1] = 0.25;
  band.SetRate(192000);
  EXPECT_EQ(band.mRate, 192000);
  EXPECT_GT(band.mDcBlocker.mB1, 0.9996);
  EXPECT_EQ(band.mDcBlocker.mLastIn[1], 0.25);
}

} // namespace
