// The effect driven like a host drives it: mono and stereo, parameters
// through the framework, block-size changes, oversampling, and golden
// outputs for a few fixed settings.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "OfflineHost.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

// A fixed test signal: two sines, a little noise-like ripple and an impulse.
StereoBuffer TestSignal(int frames, double rate)
{
  StereoBuffer s(frames);
  for (int i = 0; i < frames; ++i)
  {
    s.left[i] =
        0.5 * std::sin(2 * kPi * 110.0 * i / rate) + 0.3 * std::sin(2 * kPi * 3300.0 * i / rate);
    s.right[i] = 0.6 * std::sin(2 * kPi * 700.0 * i / rate + 1.0) + 0.05 * std::sin(0.9 * i * i);
  }
  s.left[10] += 0.8;
  return s;
}

// All three stages running in every band, with settings away from their
// defaults.
void EverythingOn(OfflineHost& host)
{
  for (int band = 0; band < kBandCount; ++band)
  {
    const BandId id = kAllBands[band];
    const auto set = [&](BandControl control, double value)
    { host.SetParam(ParamIndexOf(DspTarget::Control(id, control)), value); };
    for (BandStage stage : {BandStage::kSaturator, BandStage::kBitReducer, BandStage::kExciter})
      host.SetParam(ParamIndexOf(DspTarget::Bypass(id, stage)), 0);
    set(BandControl::kSatMix, 70 + band);
    set(BandControl::kBitMix, 50 - band);
    set(BandControl::kExcMix, 60);
    set(BandControl::kSatGain, 12.0 + band);
    set(BandControl::kDcOffset, 10);
    set(BandControl::kBits, 8 + 2 * band);
    set(BandControl::kEven, 20);
    set(BandControl::kOdd, 10 + band);
  }
  host.SetParam(kLowLevel, -3.0);
  host.SetParam(kHighLevel, 2.0);
}

TEST(EffectProcessing, MonoMatchesTheLeftChannelOfStereoWithSilentRight)
{
  OfflineHost mono(44100.0, 256), stereo(44100.0, 256);
  EverythingOn(mono);
  EverythingOn(stereo);
  StereoBuffer in = TestSignal(2000, 44100.0);
  std::fill(in.right.begin(), in.right.end(), 0.0);
  const std::vector<double> monoOut = mono.RunMono(in.left, 256);
  const StereoBuffer stereoOut = stereo.Run(in, {256});
  EXPECT_EQ(monoOut, stereoOut.left);
  double energy = 0.0;
  for (double v : monoOut)
    energy += v * v;
  EXPECT_GT(energy, 1.0);
}

TEST(EffectProcessing, ChannelsAreProcessedIndependently)
{
  // Swapping the inputs swaps the outputs.
  OfflineHost a(48000.0, 128), b(48000.0, 128);
  EverythingOn(a);
  EverythingOn(b);
  StereoBuffer in = TestSignal(1024, 48000.0);
  StereoBuffer swapped = in;
  std::swap(swapped.left, swapped.right);
  const StereoBuffer outA = a.Run(in, {128});
  const StereoBuffer outB = b.Run(swapped, {128});
  EXPECT_EQ(outA.left, outB.right);
  EXPECT_EQ(outA.right, outB.left);
}

// With every parameter standing still the partition into blocks must not
// matter at all: the first block no longer glides from zero and a later
// block-size change keeps every value.
TEST(EffectProcessing, BlockSizeChangesLeaveSteadyOutputUntouched)
{
  for (double oversample : {0.0, 1.0})
  {
    OfflineHost steady(44100.0, 512), varying(44100.0, 512);
    for (OfflineHost* h : {&steady, &varying})
    {
      EverythingOn(*h);
      h->SetParam(kOversample, oversample);
      h->Reset(44100.0); // as at the start of playback
    }
    const StereoBuffer in = TestSignal(6000, 44100.0);
    const StereoBuffer a = steady.Run(in, {512});
    const StereoBuffer b = varying.Run(in, {64, 512, 1, 333, 128, 7});
    EXPECT_EQ(a.left, b.left) << "oversample " << oversample;
    EXPECT_EQ(a.right, b.right) << "oversample " << oversample;
  }
}

TEST(EffectProcessing, BlockSizeChangeDuringAGlideDoesNotRestartIt)
{
  OfflineHost steady(44100.0, 512), varying(44100.0, 512);
  const StereoBuffer lead = TestSignal(1024, 44100.0);
  for (OfflineHost* h : {&steady, &varying})
  {
    h->SetParam(kMidSatBypass, 0);
    h->Run(lead, {128});
    h->SetParam(kMidSatGain, 24.0); // starts a glide
  }
  const StereoBuffer in = TestSignal(4096, 44100.0);
  const StereoBuffer a = steady.Run(in, {128});
  const StereoBuffer b = varying.Run(in, {128, 64, 256, 100});
  // The glide runs at a speed tied to the block size, so the two differ a
  // little while it lasts, but neither jumps back toward 0 dB.
  const double gainNow = varying.Plug().Dsp().Band(1).mGain;
  EXPECT_GT(gainNow, 10.0);
  double worst = 0.0;
  for (int i = 0; i < in.Frames(); ++i)
    worst = std::max(worst, std::fabs(a.left[i] - b.left[i]));
  EXPECT_LT(worst, 0.2);
}

TEST(EffectProcessing, DefaultsGivePoint99TimesTheCrossoverSumOfAnImpulse)
{
  OfflineHost host(44100.0, 512);
  StereoBuffer impulse(4096);
  impulse.left[0] = 1.0;
  impulse.right[0] = 1.0;
  const StereoBuffer out = host.Run(impulse, {512});

  CrossoverNetwork x;
  for (int k = 0; k < 4; ++k)
  {
    x.SetupLowEdge(k, 250.0 / 44100.0);
    x.SetupHighEdge(k, 2500.0 / 44100.0);
  }
  std::vector<double> in(2 * 4096, 0.0), low(in.size()), mid(in.size()), high(in.size());
  in[0] = in[1] = 1.0;
  x.Split(in.data(), low.data(), mid.data(), high.data(), 4096);
  for (int i = 0; i < 4096; ++i)
  {
    const double sum = ((0.0 + 0.99 * low[2 * i]) + 0.99 * mid[2 * i]) + 0.99 * high[2 * i];
    ASSERT_NEAR(out.left[i], sum, 1e-15) << i;
    ASSERT_EQ(out.left[i], out.right[i]) << i;
  }
  // The crossover sum keeps the level: its spectrum stays within 1.5 dB of
  // flat between 50 Hz and 15 kHz (bins of the 4096-point impulse response).
  for (double f : {50.0, 250.0, 1000.0, 2500.0, 6000.0, 15000.0})
  {
    std::complex<double> h = 0.0;
    for (int i = 0; i < 4096; ++i)
      h += out.left[i] * std::polar(1.0, -2 * kPi * f * i / 44100.0);
    EXPECT_NEAR(20 * std::log10(std::abs(h) / 0.99), 0.0, 1.5) << f << " Hz";
  }
}

TEST(EffectProcessing, MultibandOffAndMutesFollowTheirParameters)
{
  OfflineHost host(44100.0, 256);
  host.SetParam(kMidSatBypass, 0);
  host.SetParam(kMultiband, 0);
  host.SetParam(kLowLevel, 6.0); // ignored with multiband off
  const StereoBuffer in = TestSignal(512, 44100.0);
  const StereoBuffer full = host.Run(in, {256});
  EXPECT_EQ(host.Plug().Dsp().Band(0).mDcBlocker.mLastIn[0], 0.0);
  EXPECT_NE(host.Plug().Dsp().Band(1).mDcBlocker.mLastIn[0], 0.0);
  // The output follows the input closely (mid band on the whole signal).
  double err = 0.0;
  for (int i = 0; i < 512; ++i)
    err = std::max(err, std::fabs(full.left[i] - 0.99 * in.left[i]));
  EXPECT_LT(err, 0.35);

  host.SetParam(kMultiband, 1);
  for (int mute : {kLowMute, kMidMute, kHighMute})
    host.SetParam(mute, 1);
  const StereoBuffer silent = host.Run(in, {256});
  EXPECT_EQ(silent.left, std::vector<double>(512, 0.0));
  EXPECT_EQ(silent.right, std::vector<double>(512, 0.0));
}

TEST(EffectProcessing, OversamplingAtCommonHostRates)
{
  for (double rate : {44100.0, 48000.0})
  {
    OfflineHost host(rate, 512);
    EverythingOn(host);
    host.SetParam(kOversample, 1);
    EXPECT_EQ(host.Plug().Dsp().OversampledRate(), static_cast<int>(4 * rate));
    EXPECT_EQ(host.Plug().Dsp().LastBlockSize(), 0);
    const StereoBuffer out = host.Run(TestSignal(4096, rate), {512});
    double energy = 0.0;
    for (int i = 0; i < 4096; ++i)
    {
      ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]));
      energy += out.left[i] * out.left[i];
    }
    EXPECT_GT(energy, 10.0);
    // The crossover runs at the oversampled rate.
    const double edge =
        std::abs(host.Plug().Dsp().Crossover().mLowBandLP1.Response(250.0 / (4 * rate)));
    EXPECT_NEAR(20 * std::log10(edge), -3.0103, 1e-3);
  }
}

TEST(EffectProcessing, BlocksLongerThanTheHostsMaximumAreCut)
{
  // The core hands at most its block size to the effect; the rest of a
  // longer request is not processed.
  OfflineHost host(44100.0, 64);
  StereoBuffer in = TestSignal(100, 44100.0);
  StereoBuffer out(100);
  out.left.assign(100, 5.0);
  double* ins[2] = {in.left.data(), in.right.data()};
  double* outs[2] = {out.left.data(), out.right.data()};
  host.Plug().BindInputBuffers(0, 2, ins);
  host.Plug().BindOutputBuffers(0, 2, outs);
  host.Plug().RunProcessing(100);
  EXPECT_NE(out.left[63], 5.0);
  EXPECT_EQ(out.left[64], 5.0);
}

// Golden outputs: frames of the effect's output for fixed settings and a
// fixed signal. They pin the sound, so that faster code can be proven to
// produce the same output.
struct Golden
{
  const char* label;
  double rate;
  bool everythingOn;
  bool oversample;
  bool multiband;
  double values[8]; // left and right at frames 0, 300, 777, 2047
};

const int kGoldenFrames[] = {0, 300, 777, 2047};

const Golden kGolden[] = {
#include "GoldenOutputs.inc"
};

StereoBuffer RunGolden(const Golden& g)
{
  OfflineHost host(g.rate, 512);
  if (g.everythingOn) EverythingOn(host);
  host.SetParam(kOversample, g.oversample);
  host.SetParam(kMultiband, g.multiband);
  host.Reset(g.rate);
  return host.Run(TestSignal(2048, g.rate), {512, 256});
}

TEST(EffectProcessing, GoldenOutputs)
{
  for (const Golden& g : kGolden)
  {
    const StereoBuffer out = RunGolden(g);
    for (int k = 0; k < 4; ++k)
    {
      const int f = kGoldenFrames[k];
      EXPECT_NEAR(out.left[f], g.values[2 * k], 1e-12 * (1.0 + std::fabs(g.values[2 * k])))
          << g.label << " frame " << f;
      EXPECT_NEAR(out.right[f], g.values[2 * k + 1], 1e-12 * (1.0 + std::fabs(g.values[2 * k + 1])))
          << g.label << " frame " << f;
    }
  }
  if (std::getenv("QV_PRINT_GOLDEN"))
  {
    for (const Golden& g : kGolden)
    {
      const StereoBuffer out = RunGolden(g);
      std::printf("    {\"%s\", %.1f, %s, %s, %s,\n     {", g.label, g.rate,
                  g.everythingOn ? "true" : "false", g.oversample ? "true" : "false",
                  g.multiband ? "true" : "false");
      for (int k = 0; k < 4; ++k)
        std::printf("%.17g, %.17g%s", out.left[kGoldenFrames[k]], out.right[kGoldenFrames[k]],
                    k < 3 ? ", " : "");
      std::printf("}},\n");
    }
  }
}

} // namespace
