// Frames per second of the effect's signal path (DistortionProcessor, set up
// from typed settings as the plug-in's reset sets it up) at 44.1 kHz stereo,
// one item per frame, with every stage of every band running, multiband on.
// The "x_realtime" counter (seconds of audio per second of CPU, printed as a
// rate) is the multiple of real time on one core (items per second / 44100).
// Targets: at least 600x without oversampling, 150x with it, and silence
// after loud input within 1.2x the cost of signal.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "DistortionProcessor.h"
#include "DspSettings.h"

namespace
{

constexpr double kRate = 44100.0;
// The stopband the plug-in designs its anti-alias filters with after a reset.
constexpr double kAntiAliasStopbandDb = 9.0;

DspSettings BusySettings(bool oversample)
{
  DspSettings settings;
  for (BandSettings& band : settings.bands)
  {
    band.satBypass = band.bitBypass = band.excBypass = false;
    band.satMix = 80;
    band.bitMix = 40;
    band.excMix = 60;
    band.satGain = 18;
    band.dcOffset = 15;
    band.bits = 10;
    band.even = 30;
    band.odd = 20;
  }
  settings.oversample = oversample;
  return settings;
}

struct Buffers
{
  std::vector<double> inL, inR, outL, outR;
  double* in[2];
  double* out[2];
  explicit Buffers(int block) : inL(block), inR(block), outL(block), outR(block)
  {
    in[0] = inL.data();
    in[1] = inR.data();
    out[0] = outL.data();
    out[1] = outR.data();
  }
  void Fill(unsigned seed, double amplitude)
  {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-amplitude, amplitude);
    for (size_t i = 0; i < inL.size(); ++i)
    {
      inL[i] = dist(gen);
      inR[i] = dist(gen);
    }
  }
};

// Arguments: block size, oversampling (0/1), silent after loud (0/1).
void BM_ProcessBlock(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  const bool oversample = state.range(1) != 0;
  const bool silentAfterLoud = state.range(2) != 0;
  const DspSettings settings = BusySettings(oversample);
  const BandSwitches switches = SwitchesOf(settings);
  DistortionProcessor dsp;
  dsp.SetMaxBlockFrames(block);
  dsp.Reset(settings, kRate, kAntiAliasStopbandDb);
  Buffers buffers(block);
  buffers.Fill(1, 1.0);
  if (silentAfterLoud)
  {
    // One second of loud input leaves every filter and DC blocker ringing;
    // from then on the input is silent.
    for (int done = 0; done < kRate; done += block)
      dsp.ProcessBlock(buffers.in, buffers.out, block, switches);
    buffers.Fill(1, 0.0);
    // Let the tails decay into the range where denormals would appear.
    for (int done = 0; done < 10 * kRate; done += block)
      dsp.ProcessBlock(buffers.in, buffers.out, block, switches);
  }
  for (auto _ : state)
  {
    dsp.ProcessBlock(buffers.in, buffers.out, block, switches);
    benchmark::DoNotOptimize(buffers.outL.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * block);
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(block) / kRate,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ProcessBlock)
    ->ArgNames({"block", "oversample", "silent"})
    ->ArgsProduct({{64, 512}, {0, 1}, {0, 1}});

} // namespace

BENCHMARK_MAIN();
