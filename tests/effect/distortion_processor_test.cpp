// The signal path without a plug-in around it: smoothing, crossover, bands,
// levels, mutes, oversampling and block handling.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "DistortionProcessor.h"
#include "ParameterTable.h"

namespace {

std::vector<double> Defaults() {
  std::vector<double> values(kNumParams);
  for (int i = 0; i < kNumParams; ++i) {
    values[i] = kParamTable[i].defaultValue;
  }
  return values;
}

// What the plug-in's reset does: rate, every parameter, then the anti-alias
// filters with 9 dB.
void Reset(DistortionProcessor& p, const std::vector<double>& values, double rate, int maxBlock = 512) {
  p.SetMaxBlockFrames(maxBlock);
  p.PrepareForRate(rate);
  for (int i = 0; i < kNumParams; ++i) {
    p.ParamChanged(i, values[i], rate, 12.0);
  }
  p.SetupAntiAliasFilters(rate, 9.0);
}

BlockSwitches SwitchesOf(const std::vector<double>& v) {
  return {v[kMultiband] >= 0.5, v[kLowMute] >= 0.5, v[kMidMute] >= 0.5, v[kHighMute] >= 0.5};
}

// Stereo signal held as two planar channels.
struct Stereo {
  std::vector<double> left, right;
  explicit Stereo(int frames) : left(frames, 0.0), right(frames, 0.0) {}
  double* ptrs[2];
  double* const* Ptrs() {
    ptrs[0] = left.data();
    ptrs[1] = right.data();
    return ptrs;
  }
  int Frames() const { return static_cast<int>(left.size()); }
};

Stereo Noise(int frames, unsigned seed, double amplitude = 0.8) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-amplitude, amplitude);
  Stereo s(frames);
  for (int i = 0; i < frames; ++i) {
    s.left[i] = dist(gen);
    s.right[i] = dist(gen);
  }
  return s;
}

// Runs the whole signal through in blocks of the given size (the last block
// may be shorter).
Stereo RunBlocks(DistortionProcessor& p, Stereo in, int block, const BlockSwitches& sw) {
  Stereo out(in.Frames());
  double* inPtrs[2];
  double* outPtrs[2];
  for (int start = 0; start < in.Frames(); start += block) {
    const int n = std::min(block, in.Frames() - start);
    inPtrs[0] = in.left.data() + start;
    inPtrs[1] = in.right.data() + start;
    outPtrs[0] = out.left.data() + start;
    outPtrs[1] = out.right.data() + start;
    p.ProcessBlock(inPtrs, outPtrs, n, sw);
  }
  return out;
}

TEST(DistortionProcessor, FirstBlockStartsEverySmootherAtItsTarget) {
  DistortionProcessor p;
  std::vector<double> v = Defaults();
  v[kMidEven] = 0.0;  // left at its default of 0
  v[kHighOdd] = 35.0;
  v[kLowBits] = 8.0;
  v[kMidSatGain] = 20.0;
  Reset(p, v, 44100.0);
  Stereo in(64);
  RunBlocks(p, in, 64, SwitchesOf(v));
  for (int i = 0; i < kNumParams; ++i) {
    if (i == kMultiband || i == kOversample || i % kBandParamCount == kBandSatBypass) {
      continue;
    }
    EXPECT_EQ(p.Smoother(i).mCurrent, p.Smoother(i).mTarget) << i;
  }
  // Band fields come from the targets, so no exciter keeps the amounts of
  // 1.0 it was constructed with.
  EXPECT_EQ(p.Band(1).mEven, 0.0);
  EXPECT_EQ(p.Band(1).mOdd, 0.0);
  EXPECT_EQ(p.Band(2).mOdd, 35.0);
  EXPECT_EQ(p.Band(0).mBits, 8);
  EXPECT_EQ(p.Band(0).mSatWet, 1.0);
  EXPECT_NEAR(p.Band(1).mGain, 10.0, 1e-9);
  // The crossover is designed at its frequencies from the first block on.
  const double lowEdge = std::abs(p.Crossover().mLowBandLP1.Response(250.0 / 44100.0));
  const double highEdge = std::abs(p.Crossover().mMidBandLP2.Response(2500.0 / 44100.0));
  EXPECT_NEAR(20 * std::log10(lowEdge), -3.0103, 1e-3);
  EXPECT_NEAR(20 * std::log10(highEdge), -3.0103, 1e-3);
}

TEST(DistortionProcessor, BlockSizeChangeKeepsValuesAndOnlyChangesTheSpeed) {
  DistortionProcessor p;
  std::vector<double> v = Defaults();
  Reset(p, v, 44100.0);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  p.ParamChanged(kMidSatDryWet, 0.0, 44100.0, 12.0);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  const double afterOne = p.Smoother(kMidSatDryWet).mCurrent;
  const double coefficient64 = std::exp(-1.0 / ((44100 / 64) * 0.005));
  EXPECT_DOUBLE_EQ(afterOne, coefficient64 * 100.0);

  RunBlocks(p, Stereo(100), 100, SwitchesOf(v));
  const double coefficient100 = std::exp(-1.0 / ((44100 / 100) * 0.005));
  EXPECT_EQ(p.Smoother(kMidSatDryWet).mCoefficient, coefficient100);
  EXPECT_DOUBLE_EQ(p.Smoother(kMidSatDryWet).mCurrent, coefficient100 * afterOne);
  // Parameters that stood still did not move.
  EXPECT_EQ(p.Smoother(kMidBits).mCurrent, 24.0);
  EXPECT_EQ(p.Smoother(kFreqLow).mCurrent, 250.0);
}

TEST(DistortionProcessor, BlockLongerThanTheRateJumpsToTargets) {
  DistortionProcessor p;
  std::vector<double> v = Defaults();
  Reset(p, v, 8000.0, 16384);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  p.ParamChanged(kLowLevel, -12.0, 8000.0, 12.0);
  RunBlocks(p, Stereo(9000), 9000, SwitchesOf(v));
  EXPECT_EQ(p.Smoother(kLowLevel).mCoefficient, 0.0);
  EXPECT_EQ(p.Smoother(kLowLevel).mCurrent, -12.0);
}

TEST(DistortionProcessor, FrequencySmoothersTakeFourStepsPerBlock) {
  DistortionProcessor p;
  std::vector<double> v = Defaults();
  Reset(p, v, 48000.0);
  RunBlocks(p, Stereo(128), 128, SwitchesOf(v));
  p.ParamChanged(kFreqLow, 1000.0, 48000.0, 12.0);
  p.ParamChanged(kMidSatGain, 10.0, 48000.0, 12.0);
  RunBlocks(p, Stereo(128), 128, SwitchesOf(v));
  const double c = p.Smoother(kFreqLow).mCoefficient;
  double f = 250.0;
  for (int i = 0; i < 4; ++i) {
    f = (1.0 - c) * 1000.0 + c * f;
  }
  EXPECT_EQ(p.Smoother(kFreqLow).mCurrent, f);
  EXPECT_EQ(p.Smoother(kMidSatGain).mCurrent, (1.0 - c) * 10.0);
  // The last of the four filters holds the fourth step.
  EXPECT_NEAR(20 * std::log10(std::abs(p.Crossover().mMidBandHP2.Response(f / 48000.0))), -3.0103, 1e-3);
}

TEST(DistortionProcessor, EmptyOrNegativeBlocksLeaveOutputsAlone) {
  DistortionProcessor p;
  Reset(p, Defaults(), 44100.0);
  Stereo in = Noise(8, 3), out(8);
  out.left.assign(8, 7.0);
  out.right.assign(8, 7.0);
  for (int n : {0, -1, -512}) {
    p.ProcessBlock(in.Ptrs(), out.Ptrs(), n, BlockSwitches{});
  }
  EXPECT_EQ(out.left, std::vector<double>(8, 7.0));
  EXPECT_EQ(out.right, std::vector<double>(8, 7.0));
  EXPECT_EQ(p.LastBlockSize(), 0);
}

// Long blocks are cut into pieces of the prepared size; the result must be
// the same as in one piece, also while parameters glide and with
// oversampling.
TEST(DistortionProcessor, BlocksLongerThanThePreparedSizeGiveTheSameOutput) {
  for (double oversample : {0.0, 1.0}) {
    std::vector<double> v = Defaults();
    v[kOversample] = oversample;
    for (int band = 0; band < 3; ++band) {
      v[band * kBandParamCount + kBandSatBypass] = 0.0;
      v[band * kBandParamCount + kBandBitBypass] = 0.0;
      v[band * kBandParamCount + kBandExcBypass] = 0.0;
      v[band * kBandParamCount + kBandEven] = 20.0;
      v[band * kBandParamCount + kBandBits] = 10.0;
    }
    DistortionProcessor small, large;
    Reset(small, v, 44100.0, 64);
    Reset(large, v, 44100.0, 4096);
    EXPECT_EQ(small.PieceFrames(), 64);
    for (DistortionProcessor* p : {&small, &large}) {
      RunBlocks(*p, Noise(1000, 4), 1000, SwitchesOf(v));
      p->ParamChanged(kFreqHigh, 6000.0, 44100.0, 12.0);
      p->ParamChanged(kLowSatGain, 12.0, 44100.0, 12.0);
    }
    const Stereo a = RunBlocks(small, Noise(3000, 5), 1000, SwitchesOf(v));
    const Stereo b = RunBlocks(large, Noise(3000, 5), 1000, SwitchesOf(v));
    EXPECT_EQ(a.left, b.left) << "oversample " << oversample;
    EXPECT_EQ(a.right, b.right) << "oversample " << oversample;
  }
}

TEST(DistortionProcessor, InPlaceBuffersGiveTheSameOutput) {
  std::vector<double> v = Defaults();
  v[kMidExcBypass] = 0.0;
  v[kMidOdd] = 30.0;
  DistortionProcessor a, b;
  Reset(a, v, 44100.0, 128);
  Reset(b, v, 44100.0, 128);
  const Stereo separate = RunBlocks(a, Noise(300, 6), 300, SwitchesOf(v));
  Stereo shared = Noise(300, 6);
  shared.Ptrs();
  b.ProcessBlock(shared.ptrs, shared.ptrs, 300, SwitchesOf(v));
  EXPECT_EQ(separate.left, shared.left);
  EXPECT_EQ(separate.right, shared.right);
}

// With every default (all stages bypassed, multiband on, 0 dB levels) the
// output is 0.99 times the sum of the three crossover bands.
TEST(DistortionProcessor, DefaultsGivePoint99TimesTheSumOfTheCrossoverBands) {
  std::vector<double> v = Defaults();
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  Stereo impulse(2048);
  impulse.left[0] = 1.0;
  impulse.right[3] = -0.5;
  const Stereo out = RunBlocks(p, impulse, 256, SwitchesOf(v));

  CrossoverNetwork x;
  for (int k = 0; k < 4; ++k) {
    x.SetupLowEdge(k, 250.0 / 44100.0);
    x.SetupHighEdge(k, 2500.0 / 44100.0);
  }
  std::vector<double> in(2 * 2048), low(in.size()), mid(in.size()), high(in.size());
  for (int i = 0; i < 2048; ++i) {
    in[2 * i] = impulse.left[i];
    in[2 * i + 1] = impulse.right[i];
  }
  x.Split(in.data(), low.data(), mid.data(), high.data(), 2048);
  double energy = 0.0;
  for (int i = 0; i < 2048; ++i) {
    const double sumL = low[2 * i] + mid[2 * i] + high[2 * i];
    const double sumR = low[2 * i + 1] + mid[2 * i + 1] + high[2 * i + 1];
    EXPECT_NEAR(out.left[i], 0.99 * sumL, 1e-15) << i;
    EXPECT_NEAR(out.right[i], 0.99 * sumR, 1e-15) << i;
    energy += out.left[i] * out.left[i];
  }
  EXPECT_GT(energy, 0.1);  // the bands really carry the impulse
}

TEST(DistortionProcessor, MultibandOffRunsOnlyTheMidBandOnTheFullSignal) {
  std::vector<double> v = Defaults();
  v[kMultiband] = 0.0;
  v[kMidSatBypass] = 0.0;
  v[kMidSatGain] = 12.0;
  v[kMidDcOffset] = 20.0;
  v[kMidLevel] = -6.0;
  v[kLowSatBypass] = 0.0;
  v[kLowLevel] = 3.0;
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  const Stereo in = Noise(512, 7);
  const Stereo out = RunBlocks(p, in, 512, SwitchesOf(v));

  BandProcessor mid = p.Band(1);  // settings as the block used them, history from the start
  mid.mDcBlocker = DcBlocker{};
  mid.mDcBlocker.SetRate(44100);
  std::vector<double> buffer(2 * 512);
  for (int i = 0; i < 512; ++i) {
    buffer[2 * i] = in.left[i];
    buffer[2 * i + 1] = in.right[i];
  }
  mid.Process(buffer.data(), 1024);
  const double gain = std::exp(-6.0 * DistortionProcessor::kDbToGain);
  for (int i = 0; i < 512; ++i) {
    ASSERT_EQ(out.left[i], buffer[2 * i] * gain) << i;
    ASSERT_EQ(out.right[i], buffer[2 * i + 1] * gain) << i;
  }
  // The low and high bands did not advance.
  EXPECT_EQ(p.Band(0).mDcBlocker.mLastIn[0], 0.0);
  EXPECT_EQ(p.Smoother(kLowLevel).mCurrent, 3.0);
}

TEST(DistortionProcessor, MutesSilenceTheirBands) {
  struct Row {
    bool low, mid, high;
  } rows[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
  for (const Row& r : rows) {
    std::vector<double> v = Defaults();
    v[kLowMute] = r.low;
    v[kMidMute] = r.mid;
    v[kHighMute] = r.high;
    std::vector<double> solo = Defaults();
    DistortionProcessor muted, full;
    Reset(muted, v, 44100.0);
    Reset(full, solo, 44100.0);
    const Stereo out = RunBlocks(muted, Noise(1024, 8), 128, SwitchesOf(v));
    if (r.low && r.mid && r.high) {
      EXPECT_EQ(out.left, std::vector<double>(1024, 0.0));
      EXPECT_EQ(out.right, std::vector<double>(1024, 0.0));
      continue;
    }
    // Compare with the crossover bands of the unmuted network.
    CrossoverNetwork x;
    for (int k = 0; k < 4; ++k) {
      x.SetupLowEdge(k, 250.0 / 44100.0);
      x.SetupHighEdge(k, 2500.0 / 44100.0);
    }
    const Stereo in = Noise(1024, 8);
    std::vector<double> inter(2048), low(2048), mid(2048), high(2048);
    for (int i = 0; i < 1024; ++i) {
      inter[2 * i] = in.left[i];
      inter[2 * i + 1] = in.right[i];
    }
    x.Split(inter.data(), low.data(), mid.data(), high.data(), 1024);
    for (int i = 0; i < 1024; ++i) {
      const double expected =
          0.99 * ((r.low ? 0.0 : low[2 * i]) + (r.mid ? 0.0 : mid[2 * i]) + (r.high ? 0.0 : high[2 * i]));
      ASSERT_NEAR(out.left[i], expected, 1e-12) << i;
    }
  }
}

TEST(DistortionProcessor, MutedBandStandsStillAndResumes) {
  std::vector<double> v = Defaults();
  v[kHighSatBypass] = 0.0;
  v[kHighMute] = 1.0;
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  p.ParamChanged(kHighLevel, -10.0, 44100.0, 12.0);  // target moves before the first block starts it
  RunBlocks(p, Noise(256, 9), 128, SwitchesOf(v));
  const DcBlocker before = p.Band(2).mDcBlocker;
  EXPECT_EQ(before.mLastIn[0], 0.0);
  p.ParamChanged(kHighLevel, 0.0, 44100.0, 12.0);
  RunBlocks(p, Noise(256, 9), 128, SwitchesOf(v));
  EXPECT_EQ(p.Smoother(kHighLevel).mCurrent, -10.0);  // not stepped while muted
  v[kHighMute] = 0.0;
  RunBlocks(p, Noise(128, 9), 128, SwitchesOf(v));
  EXPECT_NE(p.Band(2).mDcBlocker.mLastIn[0], 0.0);
  EXPECT_GT(p.Smoother(kHighLevel).mCurrent, -10.0);
}

// Oversampling: rates, anti-alias filters and a sine passing through.
TEST(DistortionProcessor, OversamplingAtCommonRates) {
  for (double rate : {44100.0, 48000.0}) {
    std::vector<double> v = Defaults();
    v[kOversample] = 1.0;
    DistortionProcessor p;
    Reset(p, v, rate);
    EXPECT_EQ(p.Oversampling(), 4);
    EXPECT_EQ(p.OversampledRate(), static_cast<int>(4 * rate));
    EXPECT_EQ(p.Band(0).mRate, static_cast<int>(4 * rate));
    // Stopband edge at the host's Nyquist frequency, 9 dB after a reset.
    const double edge = 20 * std::log10(std::abs(p.AntiAlias().mUpsampleFilter.Response(0.125)));
    EXPECT_NEAR(edge, -9.0, 1e-6);

    // A 1 kHz sine in the mid band comes out at about 0.99 of its level.
    const int frames = 8192;
    Stereo in(frames);
    for (int i = 0; i < frames; ++i) {
      in.left[i] = in.right[i] = 0.5 * std::sin(2 * 3.14159265358979 * 1000.0 * i / rate);
    }
    const Stereo out = RunBlocks(p, in, 512, SwitchesOf(v));
    double peak = 0.0;
    for (int i = frames / 2; i < frames; ++i) {
      ASSERT_TRUE(std::isfinite(out.left[i]));
      peak = std::max(peak, std::fabs(out.left[i]));
    }
    EXPECT_NEAR(20 * std::log10(peak / 0.5), 20 * std::log10(0.99), 0.5) << rate;

    // Switching it off again: factor 1, 12 dB design, smoothers restart at target.
    p.ParamChanged(kOversample, 0.0, rate, 12.0);
    EXPECT_EQ(p.Oversampling(), 1);
    EXPECT_EQ(p.OversampledRate(), static_cast<int>(rate));
    EXPECT_EQ(p.LastBlockSize(), 0);
  }
}

TEST(DistortionProcessor, OversamplingChangeUsesTwelveDecibelsAndStartsAtTargets) {
  std::vector<double> v = Defaults();
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  p.ParamChanged(kFreqLow, 1000.0, 44100.0, 12.0);
  p.ParamChanged(kOversample, 1.0, 44100.0, 12.0);
  EXPECT_NEAR(20 * std::log10(std::abs(p.AntiAlias().mDownsampleFilter.Response(0.125))), -12.0, 1e-6);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  EXPECT_EQ(p.Smoother(kFreqLow).mCurrent, 1000.0);
  EXPECT_NEAR(20 * std::log10(std::abs(p.Crossover().mLowBandLP2.Response(1000.0 / 176400.0))), -3.0103, 1e-3);
}

TEST(DistortionProcessor, RefusesValuesThatAreNotNumbersAndLimitsTargets) {
  DistortionProcessor p;
  std::vector<double> v = Defaults();
  Reset(p, v, 44100.0);
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    p.ParamChanged(kMidSatGain, bad, 44100.0, 12.0);
    p.ParamChanged(kOversample, bad, 44100.0, 12.0);
    p.ParamChanged(kLowSatBypass, bad, 44100.0, 12.0);
  }
  EXPECT_EQ(p.Smoother(kMidSatGain).mTarget, 0.0);
  EXPECT_EQ(p.Oversampling(), 1);
  EXPECT_TRUE(p.Band(0).mSatBypass);
  p.ParamChanged(kLowBits, 1e12, 44100.0, 12.0);
  EXPECT_EQ(p.Smoother(kLowBits).mTarget, 24.0);
  p.ParamChanged(kFreqHigh, -5.0, 44100.0, 12.0);
  EXPECT_EQ(p.Smoother(kFreqHigh).mTarget, 200.0);
  p.ParamChanged(-1, 1.0, 44100.0, 12.0);
  p.ParamChanged(kNumParams, 1.0, 44100.0, 12.0);
}

// Extreme settings at extreme host rates never put a NaN or an infinity out.
TEST(DistortionProcessor, ExtremeSettingsStayFinite) {
  for (double rate : {8000.0, 22050.0, 44100.0, 192000.0, 0.0}) {
    for (double oversample : {0.0, 1.0}) {
      std::vector<double> v = Defaults();
      v[kOversample] = oversample;
      for (int band = 0; band < 3; ++band) {
        const int b = band * kBandParamCount;
        v[b + kBandSatBypass] = v[b + kBandBitBypass] = v[b + kBandExcBypass] = 0.0;
        v[b + kBandSatGain] = 60.0;
        v[b + kBandDcOffset] = 100.0;
        v[b + kBandBits] = 4.0;
        v[b + kBandEven] = 100.0;
        v[b + kBandOdd] = 100.0;
      }
      v[kFreqLow] = 5000.0;
      v[kFreqHigh] = 18000.0;
      v[kLowLevel] = v[kMidLevel] = v[kHighLevel] = 6.0;
      DistortionProcessor p;
      Reset(p, v, rate);
      Stereo in = Noise(4096, 11, 1.0);
      in.left[100] = 1.0;
      const Stereo out = RunBlocks(p, in, 333, SwitchesOf(v));
      for (int i = 0; i < 4096; ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]))
            << "rate " << rate << " oversample " << oversample << " frame " << i;
      }
    }
  }
}

}  // namespace
