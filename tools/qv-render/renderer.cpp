#include "renderer.h"

#include <algorithm>
#include <chrono>

namespace qvrender {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Host-side buffers of every bus, in both sample sizes, allocated once.
struct BusBuffers {
  std::vector<std::vector<float>> floats;
  std::vector<std::vector<double>> doubles;
  std::vector<float*> floatPointers;
  std::vector<double*> doublePointers;

  BusBuffers(int channels, int frames)
      : floats(static_cast<std::size_t>(channels), std::vector<float>(static_cast<std::size_t>(frames))),
        doubles(static_cast<std::size_t>(channels), std::vector<double>(static_cast<std::size_t>(frames))) {
    for (auto& c : floats) floatPointers.push_back(c.data());
    for (auto& c : doubles) doublePointers.push_back(c.data());
  }
  void Bind(AudioBusBuffers& bus, bool useDouble) {
    bus.numChannels = static_cast<int32>(floats.size());
    bus.silenceFlags = 0;
    if (useDouble) {
      bus.channelBuffers64 = doublePointers.empty() ? nullptr : doublePointers.data();
    } else {
      bus.channelBuffers32 = floatPointers.empty() ? nullptr : floatPointers.data();
    }
  }
};

}  // namespace

bool Render(PluginSession& session, const AudioBuffer& input, const RenderSettings& settings,
            RenderResult& result, std::string& error) {
  const BusLayout& buses = session.Buses();
  const int block = settings.blockSize;
  const bool useDouble = settings.useDouble;
  const std::size_t frames = input.FrameCount();
  const std::size_t latency = session.LatencySamples();
  const std::size_t total = frames + latency;

  std::vector<BusBuffers> ins, outs;
  for (int c : buses.inputChannels) ins.emplace_back(c, block);
  for (int c : buses.outputChannels) outs.emplace_back(c, block);
  std::vector<AudioBusBuffers> inBuses(ins.size()), outBuses(outs.size());
  for (std::size_t b = 0; b < ins.size(); ++b) ins[b].Bind(inBuses[b], useDouble);
  for (std::size_t b = 0; b < outs.size(); ++b) outs[b].Bind(outBuses[b], useDouble);

  const int outChannels = buses.outputChannels.empty() ? 0 : buses.outputChannels[0];
  result.output.sampleRate = input.sampleRate;
  result.output.Resize(outChannels, frames);

  ParameterChanges inputChanges;
  ParameterChanges outputChanges;
  ProcessContext context{};
  context.sampleRate = input.sampleRate;
  context.tempo = 120.0;
  context.timeSigNumerator = 4;
  context.timeSigDenominator = 4;

  ProcessData data{};
  data.processMode = kOffline;
  data.symbolicSampleSize = useDouble ? kSample64 : kSample32;
  data.numInputs = static_cast<int32>(inBuses.size());
  data.numOutputs = static_cast<int32>(outBuses.size());
  data.inputs = inBuses.empty() ? nullptr : inBuses.data();
  data.outputs = outBuses.empty() ? nullptr : outBuses.data();
  data.inputParameterChanges = &inputChanges;
  data.outputParameterChanges = &outputChanges;
  data.processContext = &context;

  for (const ParameterChange& change : settings.firstBlockChanges) {
    int32 index = 0, point = 0;
    if (auto* queue = inputChanges.addParameterData(change.id, index))
      queue->addPoint(0, change.normalized, point);
  }

  const auto started = std::chrono::steady_clock::now();
  for (std::size_t pos = 0; pos < total; pos += static_cast<std::size_t>(block)) {
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(block), total - pos));
    // Main input: the file's channels (a mono file on every channel), then silence.
    if (!ins.empty()) {
      for (int c = 0; c < buses.inputChannels[0]; ++c) {
        const auto& source = input.channels[static_cast<std::size_t>(
            std::min(c, input.ChannelCount() - 1))];
        for (int i = 0; i < n; ++i) {
          const std::size_t f = pos + static_cast<std::size_t>(i);
          const double v = f < frames ? source[f] : 0.0;
          if (useDouble) {
            ins[0].doubles[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = v;
          } else {
            ins[0].floats[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = static_cast<float>(v);
          }
        }
      }
    }
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid |
                    ProcessContext::kTimeSigValid | ProcessContext::kProjectTimeMusicValid;
    context.projectTimeSamples = static_cast<TSamples>(pos);
    context.projectTimeMusic = static_cast<double>(pos) / input.sampleRate * (context.tempo / 60.0);
    data.numSamples = n;
    outputChanges.Clear();
    if (!session.Process(data)) {
      error = "plug-in failed to process the block at frame " + std::to_string(pos);
      return false;
    }
    inputChanges.Clear();
    // Collect the main output, dropping the first `latency` frames.
    for (int c = 0; c < outChannels; ++c) {
      auto& target = result.output.channels[static_cast<std::size_t>(c)];
      for (int i = 0; i < n; ++i) {
        const std::size_t f = pos + static_cast<std::size_t>(i);
        if (f < latency) continue;
        target[f - latency] = useDouble
                                  ? outs[0].doubles[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)]
                                  : outs[0].floats[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
      }
    }
  }
  result.processingSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return true;
}

}  // namespace qvrender
