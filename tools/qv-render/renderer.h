#pragma once
// Runs an input signal through a started plug-in block by block, as a host's
// offline export does, and hands the main output bus on block by block: only
// block-sized buffers are held, whatever the length. Main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio_stream.h"
#include "plugin_session.h"

namespace qvrender
{

struct ParameterChange
{
  Steinberg::Vst::ParamID id = 0;
  double normalized = 0.0;
};

struct RenderSettings
{
  int blockSize = 512;
  bool useDouble = true;
  // Sent with the first block at offset 0, as a host sends its automation.
  std::vector<ParameterChange> firstBlockChanges;
  // Called after each block with the frames rendered so far and in all.
  std::function<void(std::uint64_t done, std::uint64_t total)> progress;
};

struct RenderResult
{
  std::uint64_t frames = 0;     // written to the output: as many as the input holds
  double processingSeconds = 0; // wall-clock time of the block loop
};

// The input's channels feed the main input bus (a mono input feeds every
// channel of it); the plug-in's latency is compensated: the input is
// followed by that many frames of silence and the first output frames are
// dropped, so the output lines up with the input. False with a message when
// the input cannot be read, the plug-in fails a process call or the output
// cannot be written.
bool Render(PluginSession& session, AudioSource& input, AudioSink& output,
            const RenderSettings& settings, RenderResult& result, std::string& error);

} // namespace qvrender
