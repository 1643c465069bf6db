/*
 * Runs the whole offline render loop for one plug-in session. Render sizes host-side bus buffers
 * once from the session's bus layout and binds them into a single ProcessData in 32- or 64-bit
 * form. Each block then reads input frames, copies them onto the main input bus and calls the
 * plug-in with a playing transport. It then writes the main output bus to the sink with the
 * latency frames cut away. Only bus 0 on each side is fed or read; other buses keep their
 * allocated buffers.
 */
#include "renderer.h"

#include <algorithm>
#include <chrono>

#include "vst3kit/hosting.h"

namespace qvrender
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Host-side buffers of one bus, in both sample sizes, allocated once.
struct BusBuffers
{
  // Holds per-channel sample storage in both sizes so one type serves either sample mode; only the
  // chosen size is filled and bound.
  std::vector<std::vector<float>> floats;
  std::vector<std::vector<double>> doubles;
  // Filled in the constructor from the data pointers of the vectors above; those vectors are never
  // resized afterwards, which keeps the pointers valid.
  std::vector<float*> floatPointers;
  std::vector<double*> doublePointers;

  BusBuffers(int channels, int frames)
      : floats(static_cast<std::size_t>(channels),
               std::vector<float>(static_cast<std::size_t>(frames))),
        doubles(static_cast<std::size_t>(channels),
                std::vector<double>(static_cast<std::size_t>(frames)))
  {
    for (auto& c : floats)
      floatPointers.push_back(c.data());
    for (auto& c : doubles)
      doublePointers.push_back(c.data());
  }
  // Points the host bus structure at this object's pointer array, so the object must outlive every
  // process call that uses the bus.
  void Bind(AudioBusBuffers& bus, bool useDouble)
  {
    bus.numChannels = static_cast<int32>(floats.size());
    bus.silenceFlags = 0;
    if (useDouble)
      bus.channelBuffers64 = doublePointers.empty() ? nullptr : doublePointers.data();
    else
      bus.channelBuffers32 = floatPointers.empty() ? nullptr : floatPointers.data();
  }
};

// One block of planar doubles.
struct Block
{
  std::vector<std::vector<double>> channels;
  std::vector<double*> pointers;

  Block(int channelCount, int frames)
      : channels(static_cast<std::size_t>(channelCount),
                 std::vector<double>(static_cast<std::size_t>(frames)))
  {
    for (auto& c : channels)
      pointers.push_back(c.data());
  }
};

} // namespace

bool Render(PluginSession& session, AudioSource& input, AudioSink& output,
            const RenderSettings& settings, RenderResult& result, std::string& error)
{
  const BusLayout& buses = session.Buses();
  const int block = settings.blockSize;
  const bool useDouble = settings.useDouble;
  const std::uint64_t frames = input.FrameCount();
  const std::uint64_t latency = session.LatencySamples();
  // The render runs latency frames past the input's end, feeding silence. Example: with 1000 input
  // frames, a latency of 100 and a block of 512, the blocks at 0, 512 and 1024 hold 512, 512 and
  // 76 frames. They keep 412, 512 and 76, writing exactly 1000.
  const std::uint64_t total = frames + latency;
  const int sampleRate = input.SampleRate();

  std::vector<BusBuffers> ins, outs;
  for (int c : buses.inputChannels)
    ins.emplace_back(c, block);
  for (int c : buses.outputChannels)
    outs.emplace_back(c, block);
  std::vector<AudioBusBuffers> inBuses(ins.size()), outBuses(outs.size());
  for (std::size_t b = 0; b < ins.size(); ++b)
    ins[b].Bind(inBuses[b], useDouble);
  for (std::size_t b = 0; b < outs.size(); ++b)
    outs[b].Bind(outBuses[b], useDouble);

  // Only the first output bus is written to the sink, so its channel count sizes the block handed
  // on; with no output bus, 0 channels are written.
  const int outChannels = buses.outputChannels.empty() ? 0 : buses.outputChannels[0];
  Block source(input.ChannelCount(), block);
  Block rendered(outChannels, block);
  // A const view of the same pointers, in the form the sink's Write takes.
  const std::vector<const double*> renderedChannels(rendered.pointers.begin(),
                                                    rendered.pointers.end());

  ParameterChanges inputChanges;
  ParameterChanges outputChanges;
  ProcessContext context{};
  context.sampleRate = sampleRate;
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

  // Queued at sample offset 0 before the loop and cleared after the first process call, so only
  // the first block carries them.
  for (const ParameterChange& change : settings.firstBlockChanges)
    inputChanges.addChange(change.id, 0, change.normalized);

  result.frames = 0;
  const auto started = std::chrono::steady_clock::now();
  for (std::uint64_t pos = 0; pos < total; pos += static_cast<std::uint64_t>(block))
  {
    const int n =
        static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(block), total - pos));
    // The input's frames of this block, then silence.
    const int fromInput =
        pos < frames ? static_cast<int>(std::min<std::uint64_t>(n, frames - pos)) : 0;
    // Reads only the frames the input still holds. Once pos passes the input's end nothing is
    // read, and the rest of the block is zero-filled below.
    if (fromInput > 0 && !input.Read(source.pointers.data(), fromInput, error)) return false;
    // Main input: the file's channels (a mono file on every channel).
    if (!ins.empty())
    {
      for (int c = 0; c < buses.inputChannels[0]; ++c)
      {
        // Channels beyond the input's last one repeat that last channel. A mono file feeds every
        // channel; a stereo file on four channels feeds channels 2 and 3 from its second channel.
        const auto& from =
            source.channels[static_cast<std::size_t>(std::min(c, input.ChannelCount() - 1))];
        for (int i = 0; i < n; ++i)
        {
          const double v = i < fromInput ? from[static_cast<std::size_t>(i)] : 0.0;
          if (useDouble)
            ins[0].doubles[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = v;
          else
            ins[0].floats[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                static_cast<float>(v);
        }
      }
    }
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid |
                    ProcessContext::kTimeSigValid | ProcessContext::kProjectTimeMusicValid;
    context.projectTimeSamples = static_cast<TSamples>(pos);
    // Musical position in quarter notes at the fixed 120 bpm: frame 48000 at 48000 Hz is 1 s, so 2
    // quarter notes.
    context.projectTimeMusic = static_cast<double>(pos) / sampleRate * (context.tempo / 60.0);
    data.numSamples = n;
    // Cleared before each call so changes the plug-in reports do not pile up across blocks; they
    // are never read here.
    outputChanges.clear();
    if (!session.Process(data))
    {
      error = "plug-in failed to process the block at frame " + std::to_string(pos);
      return false;
    }
    inputChanges.clear();
    // The main output, without the first `latency` frames.
    const std::uint64_t skip = pos < latency ? std::min<std::uint64_t>(n, latency - pos) : 0;
    const int keep = n - static_cast<int>(skip);
    for (int c = 0; c < outChannels; ++c)
    {
      auto& target = rendered.channels[static_cast<std::size_t>(c)];
      for (int i = 0; i < keep; ++i)
      {
        const auto f = static_cast<std::size_t>(i) + static_cast<std::size_t>(skip);
        target[static_cast<std::size_t>(i)] = useDouble
                                                  ? outs[0].doubles[static_cast<std::size_t>(c)][f]
                                                  : outs[0].floats[static_cast<std::size_t>(c)][f];
      }
    }
    // A block made entirely of latency frames writes nothing.
    if (keep > 0 && !output.Write(renderedChannels.data(), keep, error)) return false;
    result.frames += static_cast<std::uint64_t>(keep);
    // Progress counts processed frames against a total that includes the latency, not frames
    // written.
    if (settings.progress) settings.progress(pos + static_cast<std::uint64_t>(n), total);
  }
  result.processingSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return true;
}

} // namespace qvrender
