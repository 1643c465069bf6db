// Frames per second of QuabelVexmira::ProcessBlockDouble at 44.1 kHz stereo,
// one item per frame, with every stage of every band running, multiband on.
// The "x_realtime" counter (seconds of audio per second of CPU, printed as a
// rate) is the multiple of real time on one core (items per
// second / 44100). Targets: at least 400x without oversampling, 100x with it,
// and silence after loud input within 1.2x the cost of signal.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "QuabelVexmira.h"

namespace {

constexpr double kRate = 44100.0;

std::unique_ptr<QuabelVexmira> MakeBusyEffect(int block, bool oversample)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  plug->SetSampleRate(kRate);
  plug->ChangeBlockSize(block);
  for (int band = 0; band < 3; ++band)
  {
    const int b = band * kBandParamCount;
    const double values[][2] = {{kBandSatBypass, 0}, {kBandBitBypass, 0}, {kBandExcBypass, 0},
                                {kBandSatDryWet, 80}, {kBandBitDryWet, 40}, {kBandExcDryWet, 60},
                                {kBandSatGain, 18}, {kBandDcOffset, 15}, {kBandBits, 10},
                                {kBandEven, 30}, {kBandOdd, 20}};
    for (const auto& v : values)
      plug->GetParam(b + static_cast<int>(v[0]))->Set(v[1]);
  }
  plug->GetParam(kOversample)->Set(oversample ? 1.0 : 0.0);
  plug->ResetProcessing();
  return plug;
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
void BM_ProcessBlockDouble(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  const bool oversample = state.range(1) != 0;
  const bool silentAfterLoud = state.range(2) != 0;
  std::unique_ptr<QuabelVexmira> plug = MakeBusyEffect(block, oversample);
  Buffers buffers(block);
  buffers.Fill(1, 1.0);
  if (silentAfterLoud)
  {
    // One second of loud input leaves every filter and DC blocker ringing;
    // from then on the input is silent.
    for (int done = 0; done < kRate; done += block)
      plug->ProcessBlockDouble(buffers.in, buffers.out, block);
    buffers.Fill(1, 0.0);
    // Let the tails decay into the range where denormals would appear.
    for (int done = 0; done < 10 * kRate; done += block)
      plug->ProcessBlockDouble(buffers.in, buffers.out, block);
  }
  for (auto _ : state)
  {
    plug->ProcessBlockDouble(buffers.in, buffers.out, block);
    benchmark::DoNotOptimize(buffers.outL.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * block);
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(block) / kRate, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ProcessBlockDouble)
    ->ArgNames({"block", "oversample", "silent"})
    ->ArgsProduct({{64, 512}, {0, 1}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
