// The signal path without a plug-in around it: smoothing, crossover, bands,
// levels, mutes, oversampling and block handling.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <limits>
#include <random>
#include <vector>

#include "DistortionProcessor.h"
#include "DspSettings.h"

namespace
{

using C = BandControl;
constexpr BandId kLow = BandId::kLow;
constexpr BandId kMid = BandId::kMid;
constexpr BandId kHigh = BandId::kHigh;

// What the plug-in's reset does: scratch size, rate, every setting, and the
// anti-alias filters with 9 dB.
void Reset(DistortionProcessor& p, const DspSettings& s, double rate, int maxBlock = 512)
{
  p.SetMaxBlockFrames(maxBlock);
  p.Reset(s, rate, 9.0);
}

// Stereo signal held as two planar channels.
struct Stereo
{
  std::vector<double> left, right;
  explicit Stereo(int frames) : left(frames, 0.0), right(frames, 0.0) {}
  double* ptrs[2];
  double* const* Ptrs()
  {
    ptrs[0] = left.data();
    ptrs[1] = right.data();
    return ptrs;
  }
  int Frames() const { return static_cast<int>(left.size()); }
};

Stereo Noise(int frames, unsigned seed, double amplitude = 0.8)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-amplitude, amplitude);
  Stereo s(frames);
  for (int i = 0; i < frames; ++i)
  {
    s.left[i] = dist(gen);
    s.right[i] = dist(gen);
  }
  return s;
}

// Runs the whole signal through in blocks of the given size (the last block
// may be shorter).
Stereo RunBlocks(DistortionProcessor& p, Stereo in, int block, const BandSwitches& sw)
{
  Stereo out(in.Frames());
  double* inPtrs[2];
  double* outPtrs[2];
  for (int start = 0; start < in.Frames(); start += block)
  {
    const int n = std::min(block, in.Frames() - start);
    inPtrs[0] = in.left.data() + start;
    inPtrs[1] = in.right.data() + start;
    outPtrs[0] = out.left.data() + start;
    outPtrs[1] = out.right.data() + start;
    p.ProcessBlock(inPtrs, outPtrs, n, sw);
  }
  return out;
}

TEST(DistortionProcessor, FirstBlockStartsEverySmootherAtItsTarget)
{
  DistortionProcessor p;
  DspSettings v;
  v.Band(kMid).even = 0.0; // left at its default of 0
  v.Band(kHigh).odd = 35.0;
  v.Band(kLow).bits = 8.0;
  v.Band(kMid).satGain = 20.0;
  v.Band(kHigh).levelDb = -4.0;
  v.lowEdgeHz = 300.0;
  Reset(p, v, 44100.0);
  Stereo in(64);
  RunBlocks(p, in, 64, SwitchesOf(v));
  for (BandId band : kAllBands)
  {
    for (int c = 0; c < kBandControlCount; ++c)
    {
      const SmoothedValue& s = p.Control(band, static_cast<BandControl>(c));
      EXPECT_EQ(s.mCurrent, s.mTarget) << c;
      EXPECT_EQ(s.mTarget, v.Band(band).Control(static_cast<BandControl>(c))) << c;
    }
    EXPECT_EQ(p.Level(band).mCurrent, v.Band(band).levelDb);
  }
  EXPECT_EQ(p.Edge(CrossoverEdge::kLow).mCurrent, 300.0);
  EXPECT_EQ(p.Edge(CrossoverEdge::kHigh).mCurrent, 2500.0);
  // Band fields come from the targets, so no exciter keeps the amounts of
  // 1.0 it was constructed with.
  EXPECT_EQ(p.Band(1).mEven, 0.0);
  EXPECT_EQ(p.Band(1).mOdd, 0.0);
  EXPECT_EQ(p.Band(2).mOdd, 35.0);
  EXPECT_EQ(p.Band(0).mBits, 8);
  EXPECT_EQ(p.Band(0).mSatWet, 1.0);
  EXPECT_NEAR(p.Band(1).mGain, 10.0, 1e-9);
  // The crossover is designed at its frequencies from the first block on.
  const double lowEdge = std::abs(p.Crossover().mLowBandLP1.Response(300.0 / 44100.0));
  const double highEdge = std::abs(p.Crossover().mMidBandLP2.Response(2500.0 / 44100.0));
  EXPECT_NEAR(20 * std::log10(lowEdge), -3.0103, 1e-3);
  EXPECT_NEAR(20 * std::log10(highEdge), -3.0103, 1e-3);
}

TEST(DistortionProcessor, BlockSizeChangeKeepsValuesAndOnlyChangesTheSpeed)
{
  DistortionProcessor p;
  DspSettings v;
  Reset(p, v, 44100.0);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  p.SetControl(kMid, C::kSatMix, 0.0);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  const double afterOne = p.Control(kMid, C::kSatMix).mCurrent;
  const double coefficient64 = std::exp(-1.0 / ((44100 / 64) * 0.005));
  EXPECT_DOUBLE_EQ(afterOne, coefficient64 * 100.0);

  RunBlocks(p, Stereo(100), 100, SwitchesOf(v));
  const double coefficient100 = std::exp(-1.0 / ((44100 / 100) * 0.005));
  EXPECT_EQ(p.Control(kMid, C::kSatMix).mCoefficient, coefficient100);
  EXPECT_DOUBLE_EQ(p.Control(kMid, C::kSatMix).mCurrent, coefficient100 * afterOne);
  // Settings that stood still did not move.
  EXPECT_EQ(p.Control(kMid, C::kBits).mCurrent, 24.0);
  EXPECT_EQ(p.Edge(CrossoverEdge::kLow).mCurrent, 250.0);
}

TEST(DistortionProcessor, BlockLongerThanTheRateJumpsToTargets)
{
  DistortionProcessor p;
  DspSettings v;
  Reset(p, v, 8000.0, 16384);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  p.SetLevel(kLow, -12.0);
  RunBlocks(p, Stereo(9000), 9000, SwitchesOf(v));
  EXPECT_EQ(p.Level(kLow).mCoefficient, 0.0);
  EXPECT_EQ(p.Level(kLow).mCurrent, -12.0);
}

TEST(DistortionProcessor, FrequencySmoothersTakeFourStepsPerBlock)
{
  DistortionProcessor p;
  DspSettings v;
  Reset(p, v, 48000.0);
  RunBlocks(p, Stereo(128), 128, SwitchesOf(v));
  p.SetCrossover(CrossoverEdge::kLow, 1000.0);
  p.SetControl(kMid, C::kSatGain, 10.0);
  RunBlocks(p, Stereo(128), 128, SwitchesOf(v));
  const double c = p.Edge(CrossoverEdge::kLow).mCoefficient;
  double f = 250.0;
  for (int i = 0; i < 4; ++i)
  {
    f = (1.0 - c) * 1000.0 + c * f;
  }
  EXPECT_EQ(p.Edge(CrossoverEdge::kLow).mCurrent, f);
  EXPECT_EQ(p.Control(kMid, C::kSatGain).mCurrent, (1.0 - c) * 10.0);
  // The last of the four filters holds the fourth step.
  EXPECT_NEAR(20 * std::log10(std::abs(p.Crossover().mMidBandHP2.Response(f / 48000.0))), -3.0103,
              1e-3);
}

TEST(DistortionProcessor, EmptyOrNegativeBlocksLeaveOutputsAlone)
{
  DistortionProcessor p;
  Reset(p, DspSettings{}, 44100.0);
  Stereo in = Noise(8, 3), out(8);
  out.left.assign(8, 7.0);
  out.right.assign(8, 7.0);
  for (int n : {0, -1, -512})
  {
    p.ProcessBlock(in.Ptrs(), out.Ptrs(), n, BandSwitches{});
  }
  EXPECT_EQ(out.left, std::vector<double>(8, 7.0));
  EXPECT_EQ(out.right, std::vector<double>(8, 7.0));
  EXPECT_EQ(p.LastBlockSize(), 0);
}

// Long blocks are cut into pieces of the prepared size; the result must be
// the same as in one piece, also while parameters glide and with
// oversampling.
TEST(DistortionProcessor, BlocksLongerThanThePreparedSizeGiveTheSameOutput)
{
  for (double oversample : {0.0, 1.0})
  {
    DspSettings v;
    v.oversample = oversample != 0.0;
    for (BandSettings& band : v.bands)
    {
      band.satBypass = band.bitBypass = band.excBypass = false;
      band.even = 20.0;
      band.bits = 10.0;
    }
    DistortionProcessor small, large;
    Reset(small, v, 44100.0, 64);
    Reset(large, v, 44100.0, 4096);
    EXPECT_EQ(small.PieceFrames(), 64);
    for (DistortionProcessor* p : {&small, &large})
    {
      RunBlocks(*p, Noise(1000, 4), 1000, SwitchesOf(v));
      p->SetCrossover(CrossoverEdge::kHigh, 6000.0);
      p->SetControl(kLow, C::kSatGain, 12.0);
    }
    const Stereo a = RunBlocks(small, Noise(3000, 5), 1000, SwitchesOf(v));
    const Stereo b = RunBlocks(large, Noise(3000, 5), 1000, SwitchesOf(v));
    EXPECT_EQ(a.left, b.left) << "oversample " << oversample;
    EXPECT_EQ(a.right, b.right) << "oversample " << oversample;
  }
}

TEST(DistortionProcessor, InPlaceBuffersGiveTheSameOutput)
{
  DspSettings v;
  v.Band(kMid).excBypass = false;
  v.Band(kMid).odd = 30.0;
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
TEST(DistortionProcessor, DefaultsGivePoint99TimesTheSumOfTheCrossoverBands)
{
  DspSettings v;
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  Stereo impulse(2048);
  impulse.left[0] = 1.0;
  impulse.right[3] = -0.5;
  const Stereo out = RunBlocks(p, impulse, 256, SwitchesOf(v));

  CrossoverNetwork x;
  for (int k = 0; k < 4; ++k)
  {
    x.SetupLowEdge(k, 250.0 / 44100.0);
    x.SetupHighEdge(k, 2500.0 / 44100.0);
  }
  std::vector<double> in(2 * 2048), low(in.size()), mid(in.size()), high(in.size());
  for (int i = 0; i < 2048; ++i)
  {
    in[2 * i] = impulse.left[i];
    in[2 * i + 1] = impulse.right[i];
  }
  x.Split(in.data(), low.data(), mid.data(), high.data(), 2048);
  double energy = 0.0;
  for (int i = 0; i < 2048; ++i)
  {
    const double sumL = low[2 * i] + mid[2 * i] + high[2 * i];
    const double sumR = low[2 * i + 1] + mid[2 * i + 1] + high[2 * i + 1];
    EXPECT_NEAR(out.left[i], 0.99 * sumL, 1e-15) << i;
    EXPECT_NEAR(out.right[i], 0.99 * sumR, 1e-15) << i;
    energy += out.left[i] * out.left[i];
  }
  EXPECT_GT(energy, 0.1); // the bands really carry the impulse
}

TEST(DistortionProcessor, MultibandOffRunsOnlyTheMidBandOnTheFullSignal)
{
  DspSettings v;
  v.multiband = false;
  v.Band(kMid).satBypass = false;
  v.Band(kMid).satGain = 12.0;
  v.Band(kMid).dcOffset = 20.0;
  v.Band(kMid).levelDb = -6.0;
  v.Band(kLow).satBypass = false;
  v.Band(kLow).levelDb = 3.0;
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  const Stereo in = Noise(512, 7);
  const Stereo out = RunBlocks(p, in, 512, SwitchesOf(v));

  BandProcessor mid = p.Band(1); // settings as the block used them, history from the start
  mid.mDcBlocker = DcBlocker{};
  mid.mDcBlocker.SetRate(44100);
  std::vector<double> buffer(2 * 512);
  for (int i = 0; i < 512; ++i)
  {
    buffer[2 * i] = in.left[i];
    buffer[2 * i + 1] = in.right[i];
  }
  mid.Process(buffer.data(), 1024);
  const double gain = std::exp(-6.0 * DistortionProcessor::kDbToGain);
  for (int i = 0; i < 512; ++i)
  {
    ASSERT_EQ(out.left[i], buffer[2 * i] * gain) << i;
    ASSERT_EQ(out.right[i], buffer[2 * i + 1] * gain) << i;
  }
  // The low and high bands did not advance.
  EXPECT_EQ(p.Band(0).mDcBlocker.mLastIn[0], 0.0);
  EXPECT_EQ(p.Level(kLow).mCurrent, 3.0);
}

TEST(DistortionProcessor, MutesSilenceTheirBands)
{
  struct Row
  {
    bool low, mid, high;
  } rows[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
  for (const Row& r : rows)
  {
    DspSettings v;
    v.Band(kLow).mute = r.low;
    v.Band(kMid).mute = r.mid;
    v.Band(kHigh).mute = r.high;
    DspSettings solo;
    DistortionProcessor muted, full;
    Reset(muted, v, 44100.0);
    Reset(full, solo, 44100.0);
    const Stereo out = RunBlocks(muted, Noise(1024, 8), 128, SwitchesOf(v));
    if (r.low && r.mid && r.high)
    {
      EXPECT_EQ(out.left, std::vector<double>(1024, 0.0));
      EXPECT_EQ(out.right, std::vector<double>(1024, 0.0));
      continue;
    }
    // Compare with the crossover bands of the unmuted network.
    CrossoverNetwork x;
    for (int k = 0; k < 4; ++k)
    {
      x.SetupLowEdge(k, 250.0 / 44100.0);
      x.SetupHighEdge(k, 2500.0 / 44100.0);
    }
    const Stereo in = Noise(1024, 8);
    std::vector<double> inter(2048), low(2048), mid(2048), high(2048);
    for (int i = 0; i < 1024; ++i)
    {
      inter[2 * i] = in.left[i];
      inter[2 * i + 1] = in.right[i];
    }
    x.Split(inter.data(), low.data(), mid.data(), high.data(), 1024);
    for (int i = 0; i < 1024; ++i)
    {
      const double expected = 0.99 * ((r.low ? 0.0 : low[2 * i]) + (r.mid ? 0.0 : mid[2 * i]) +
                                      (r.high ? 0.0 : high[2 * i]));
      ASSERT_NEAR(out.left[i], expected, 1e-12) << i;
    }
  }
}

TEST(DistortionProcessor, MutedBandStandsStillAndResumes)
{
  DspSettings v;
  v.Band(kHigh).satBypass = false;
  v.Band(kHigh).mute = true;
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  p.SetLevel(kHigh, -10.0); // target moves before the first block starts it
  RunBlocks(p, Noise(256, 9), 128, SwitchesOf(v));
  const DcBlocker before = p.Band(2).mDcBlocker;
  EXPECT_EQ(before.mLastIn[0], 0.0);
  p.SetLevel(kHigh, 0.0);
  RunBlocks(p, Noise(256, 9), 128, SwitchesOf(v));
  EXPECT_EQ(p.Level(kHigh).mCurrent, -10.0); // not stepped while muted
  v.Band(kHigh).mute = false;
  RunBlocks(p, Noise(128, 9), 128, SwitchesOf(v));
  EXPECT_NE(p.Band(2).mDcBlocker.mLastIn[0], 0.0);
  EXPECT_GT(p.Level(kHigh).mCurrent, -10.0);
}

// Oversampling: rates, anti-alias filters and a sine passing through.
TEST(DistortionProcessor, OversamplingAtCommonRates)
{
  for (double rate : {44100.0, 48000.0})
  {
    DspSettings v;
    v.oversample = true;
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
    for (int i = 0; i < frames; ++i)
    {
      in.left[i] = in.right[i] = 0.5 * std::sin(2 * 3.14159265358979 * 1000.0 * i / rate);
    }
    const Stereo out = RunBlocks(p, in, 512, SwitchesOf(v));
    double peak = 0.0;
    for (int i = frames / 2; i < frames; ++i)
    {
      ASSERT_TRUE(std::isfinite(out.left[i]));
      peak = std::max(peak, std::fabs(out.left[i]));
    }
    EXPECT_NEAR(20 * std::log10(peak / 0.5), 20 * std::log10(0.99), 0.5) << rate;

    // Switching it off again: factor 1, 12 dB design, smoothers restart at target.
    p.SetOversampling(false, rate, 12.0);
    EXPECT_EQ(p.Oversampling(), 1);
    EXPECT_EQ(p.OversampledRate(), static_cast<int>(rate));
    EXPECT_EQ(p.LastBlockSize(), 0);
  }
}

TEST(DistortionProcessor, OversamplingChangeUsesTwelveDecibelsAndStartsAtTargets)
{
  DspSettings v;
  DistortionProcessor p;
  Reset(p, v, 44100.0);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  p.SetCrossover(CrossoverEdge::kLow, 1000.0);
  p.SetOversampling(true, 44100.0, 12.0);
  EXPECT_NEAR(20 * std::log10(std::abs(p.AntiAlias().mDownsampleFilter.Response(0.125))), -12.0,
              1e-6);
  RunBlocks(p, Stereo(64), 64, SwitchesOf(v));
  EXPECT_EQ(p.Edge(CrossoverEdge::kLow).mCurrent, 1000.0);
  EXPECT_NEAR(20 * std::log10(std::abs(p.Crossover().mLowBandLP2.Response(1000.0 / 176400.0))),
              -3.0103, 1e-3);
}

TEST(DistortionProcessor, RefusesValuesThatAreNotNumbers)
{
  DistortionProcessor p;
  Reset(p, DspSettings{}, 44100.0);
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
  {
    p.SetControl(kMid, C::kSatGain, bad);
    p.SetLevel(kLow, bad);
    p.SetCrossover(CrossoverEdge::kHigh, bad);
  }
  EXPECT_EQ(p.Control(kMid, C::kSatGain).mTarget, 0.0);
  EXPECT_EQ(p.Level(kLow).mTarget, 0.0);
  EXPECT_EQ(p.Edge(CrossoverEdge::kHigh).mTarget, 2500.0);
}

// Extreme settings at extreme host rates never put a NaN or an infinity out.
TEST(DistortionProcessor, ExtremeSettingsStayFinite)
{
  for (double rate : {8000.0, 22050.0, 44100.0, 192000.0, 0.0})
  {
    for (double oversample : {0.0, 1.0})
    {
      DspSettings v;
      v.oversample = oversample != 0.0;
      for (BandSettings& band : v.bands)
      {
        band.satBypass = band.bitBypass = band.excBypass = false;
        band.satGain = 60.0;
        band.dcOffset = 100.0;
        band.bits = 4.0;
        band.even = 100.0;
        band.odd = 100.0;
        band.levelDb = 6.0;
      }
      v.lowEdgeHz = 5000.0;
      v.highEdgeHz = 18000.0;
      DistortionProcessor p;
      Reset(p, v, rate);
      Stereo in = Noise(4096, 11, 1.0);
      in.left[100] = 1.0;
      const Stereo out = RunBlocks(p, in, 333, SwitchesOf(v));
      for (int i = 0; i < 4096; ++i)
      {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]))
            << "rate " << rate << " oversample " << oversample << " frame " << i;
      }
    }
  }
}

// Every stage of every band running, with oversampling and multiband as
// given.
DspSettings BusySettings(bool oversample, bool multiband)
{
  DspSettings v;
  v.oversample = oversample;
  v.multiband = multiband;
  for (BandSettings& band : v.bands)
  {
    band.satBypass = band.bitBypass = band.excBypass = false;
    band.satGain = 18.0;
    band.dcOffset = 15.0;
    band.bits = 10.0;
    band.even = 30.0;
    band.odd = 20.0;
  }
  return v;
}

// A sample that is not a finite number (from a host or a file) counts as
// silence at the input: the output is everywhere the same as with silence in
// its place, so it is finite and recovers at once instead of carrying the
// NaN in a filter's history for good.
TEST(DistortionProcessor, NonFiniteInputSamplesCountAsSilence)
{
  const struct
  {
    const char* name;
    bool oversample, multiband;
  } paths[] = {{"multiband", false, true},
               {"multiband, oversampled", true, true},
               {"mid band only", false, false},
               {"mid band only, oversampled", true, false}};
  const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
  constexpr int kBlock = 64;
  const struct
  {
    const char* name;
    int frame;
    int channels; // 1 left, 2 right, 3 both
  } places[] = {{"first frame", 0, 3},
                {"block start", 3 * kBlock, 1},
                {"block end", 4 * kBlock - 1, 2},
                {"inside a block", 5 * kBlock + 17, 3},
                {"last frame", 16 * kBlock - 1, 1}};
  for (const auto& path : paths)
  {
    for (double value : bad)
    {
      for (const auto& place : places)
      {
        const DspSettings v = BusySettings(path.oversample, path.multiband);
        Stereo dirty = Noise(16 * kBlock, 21);
        Stereo silent = dirty;
        if (place.channels & 1)
        {
          dirty.left[place.frame] = value;
          silent.left[place.frame] = 0.0;
        }
        if (place.channels & 2)
        {
          dirty.right[place.frame] = value;
          silent.right[place.frame] = 0.0;
        }
        // A run of bad samples too, over a block boundary.
        for (int f = 9 * kBlock - 3; f < 9 * kBlock + 3; ++f)
        {
          dirty.left[f] = dirty.right[f] = value;
          silent.left[f] = silent.right[f] = 0.0;
        }
        DistortionProcessor a, b;
        Reset(a, v, 44100.0, kBlock);
        Reset(b, v, 44100.0, kBlock);
        const Stereo outDirty = RunBlocks(a, dirty, kBlock, SwitchesOf(v));
        const Stereo outSilent = RunBlocks(b, silent, kBlock, SwitchesOf(v));
        for (int i = 0; i < dirty.Frames(); ++i)
          ASSERT_TRUE(std::isfinite(outDirty.left[i]) && std::isfinite(outDirty.right[i]))
              << path.name << ", " << value << " at " << place.name << ": frame " << i;
        EXPECT_EQ(outDirty.left, outSilent.left)
            << path.name << ", " << value << " at " << place.name;
        EXPECT_EQ(outDirty.right, outSilent.right)
            << path.name << ", " << value << " at " << place.name;
      }
    }
  }
}

// Finite input far beyond full scale cannot overflow any stage either.
TEST(DistortionProcessor, HugeFiniteInputStaysFinite)
{
  for (bool oversample : {false, true})
  {
    DspSettings v = BusySettings(oversample, true);
    for (BandSettings& band : v.bands)
    {
      band.satGain = 60.0;
      band.even = band.odd = 100.0;
      band.bits = 4.0;
      band.levelDb = 6.0;
    }
    DistortionProcessor p;
    Reset(p, v, 44100.0, 128);
    Stereo in = Noise(2048, 22, 1.0);
    for (int f = 100; f < 140; ++f)
    {
      in.left[f] = (f % 2 ? 1.0 : -1.0) * 1e300;
      in.right[f] = std::numeric_limits<double>::max();
    }
    in.left[700] = -std::numeric_limits<double>::max();
    const Stereo out = RunBlocks(p, in, 128, SwitchesOf(v));
    for (int i = 0; i < 2048; ++i)
      ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]))
          << "oversample " << oversample << " frame " << i;
  }
}

// The crossover runs its filters as chains held in registers; the bands must
// be exactly what the eight filters give frame by frame, also while the edges
// move between calls.
TEST(CrossoverNetwork, SplitMatchesTheFiltersFrameByFrame)
{
  CrossoverNetwork x, reference;
  std::vector<double> in(2 * 256), low(in.size()), mid(in.size()), high(in.size());
  for (int call = 0; call < 4; ++call)
  {
    for (int k = 0; k < CrossoverNetwork::kFiltersPerEdge; ++k)
    {
      for (CrossoverNetwork* n : {&x, &reference})
      {
        n->SetupLowEdge(k, (200.0 + 50 * call + k) / 176400.0);
        n->SetupHighEdge(k, (3000.0 - 100 * call) / 176400.0);
      }
    }
    const int frames = 255 + call % 2; // odd and even lengths
    const Stereo noise = Noise(frames, 30 + call);
    for (int i = 0; i < frames; ++i)
    {
      in[2 * i] = noise.left[i];
      in[2 * i + 1] = noise.right[i];
    }
    x.Split(in.data(), low.data(), mid.data(), high.data(), frames);
    for (int f = 0; f < frames; ++f)
    {
      using namespace qv::dsp;
      CrossoverNetwork& r = reference;
      const StereoPair v = LoadPair(in.data() + 2 * f);
      double l[2], m[2], h[2];
      StorePair(l, r.mLowBandLP2.ProcessFrame(r.mLowBandLP1.ProcessFrame(v)));
      StorePair(m, r.mMidBandLP2.ProcessFrame(r.mMidBandLP1.ProcessFrame(
                       r.mMidBandHP2.ProcessFrame(r.mMidBandHP1.ProcessFrame(v)))));
      StorePair(h, r.mHighBandHP2.ProcessFrame(r.mHighBandHP1.ProcessFrame(v)));
      for (int c = 0; c < 2; ++c)
      {
        ASSERT_EQ(low[2 * f + c], l[c]) << call << "/" << f;
        ASSERT_EQ(mid[2 * f + c], m[c]) << call << "/" << f;
        ASSERT_EQ(high[2 * f + c], h[c]) << call << "/" << f;
      }
    }
  }
}

} // namespace
