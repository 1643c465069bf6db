#pragma once
// Runs an input signal through a started plug-in block by block, as a host's
// offline export does, and collects the main output bus. Main thread.

#include <string>
#include <vector>

#include "audio_buffer.h"
#include "plugin_session.h"

namespace qvrender {

struct ParameterChange {
  Steinberg::Vst::ParamID id = 0;
  double normalized = 0.0;
};

struct RenderSettings {
  int blockSize = 512;
  bool useDouble = true;
  // Sent with the first block at offset 0, as a host sends its automation.
  std::vector<ParameterChange> firstBlockChanges;
};

struct RenderResult {
  AudioBuffer output;            // as long as the input, latency removed
  double processingSeconds = 0;  // wall-clock time of the block loop
};

// The input's channels feed the main input bus (a mono input feeds every
// channel of it); the plug-in's latency is compensated: the input is
// followed by that many frames of silence and the first output frames are
// dropped, so the output lines up with the input. False with a message when
// the plug-in fails a process call.
bool Render(PluginSession& session, const AudioBuffer& input, const RenderSettings& settings,
            RenderResult& result, std::string& error);

}  // namespace qvrender
