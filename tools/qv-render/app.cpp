#include "app.h"

#include <cstdio>
#include <string>

#include "options.h"
#include "parameter_settings.h"
#include "plugin_session.h"
#include "renderer.h"
#include "state_patch.h"
#include "test_signal.h"
#include "wav_io.h"

namespace qvrender {

namespace {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "qv-render: %s\n", message.c_str());
  return code;
}

void ListParameters(PluginSession& session) {
  auto* controller = session.Controller();
  std::printf("%s (%s): %zu parameters\n", session.ClassName().c_str(), session.Vendor().c_str(),
              session.Parameters().size());
  for (const auto& p : session.Parameters()) {
    const double lo = controller->normalizedParamToPlain(p.id, 0.0);
    const double hi = controller->normalizedParamToPlain(p.id, 1.0);
    const double def = controller->normalizedParamToPlain(p.id, p.defaultNormalized);
    std::printf("  id %-10u %-24s %g .. %g, default %g%s%s%s\n", p.id, ("\"" + p.title + "\"").c_str(),
                lo, hi, def, p.units.empty() ? "" : (" " + p.units).c_str(),
                p.IsBypass() ? " (bypass)" : "", p.IsProgramChange() ? " (program)" : "");
  }
}

const ParameterDescription* BypassParameter(const PluginSession& session) {
  for (const auto& p : session.Parameters())
    if (p.IsBypass()) return &p;
  return nullptr;
}

}  // namespace

int RunQvRender(int argc, const char* const* argv, const char* defaultPluginPath) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "qv-render: %s\n%s", error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::printf("%s", UsageText().c_str());
    return kExitOk;
  }
  if (options.pluginPath.empty()) options.pluginPath = defaultPluginPath ? defaultPluginPath : "";
  if (options.pluginPath.empty()) return Fail(kExitUsage, "no --plugin given and no default built in");

  // The input first: a missing file should not wait for the plug-in to load.
  AudioBuffer input;
  if (options.inputPath.empty()) {
    input = MakeTestSignal(options.sampleRate, options.seconds);
  } else {
    if (!ReadSoundFile(options.inputPath, input, error)) return Fail(kExitFile, error);
    if (options.sampleRateGiven && options.sampleRate != input.sampleRate)
      return Fail(kExitUsage, "'" + options.inputPath + "' is " + std::to_string(input.sampleRate) +
                                  " Hz; qv-render does not resample (drop --rate)");
  }

  PluginSession session;
  if (!session.Open(options.pluginPath, error)) return Fail(kExitPlugin, error);
  if (options.listParameters) {
    ListParameters(session);
    return kExitOk;
  }
  const BusLayout& buses = session.Buses();
  if (buses.outputChannels.empty() || buses.outputChannels[0] < 1)
    return Fail(kExitPlugin, "plug-in has no audio output");
  if (!buses.inputChannels.empty() && input.ChannelCount() > buses.inputChannels[0] &&
      input.ChannelCount() > 1)
    return Fail(kExitFile, "input has " + std::to_string(input.ChannelCount()) +
                               " channels; the plug-in's main input takes " +
                               std::to_string(buses.inputChannels[0]));

  // Parameters reach the plug-in as a restored project: through its state.
  ResolvedSettings settings;
  if (!ResolveSettings(options.settings, session, settings, error)) return Fail(kExitUsage, error);
  if (options.bypass) {
    settings.bypassGiven = true;
    settings.bypass = true;
  }
  const ParameterDescription* bypassParameter = BypassParameter(session);
  if (!settings.values.empty() || settings.bypassGiven) {
    std::size_t stored = 0;
    if (!StoredParameterCount(session.Parameters(), stored, error)) return Fail(kExitPlugin, error);
    std::vector<char> componentState, controllerState;
    if (!session.SaveState(componentState, controllerState, error)) return Fail(kExitPlugin, error);
    // The parameter chunk lives in whichever of the two states has its size.
    std::vector<char>& state =
        controllerState.size() == ParameterStateSize(stored) ? controllerState : componentState;
    if (!PatchParameterState(state, stored, settings.values, settings.bypassGiven, settings.bypass,
                             error))
      return Fail(kExitPlugin, error);
    if (!session.RestoreState(componentState, controllerState, error)) return Fail(kExitPlugin, error);
  }

  bool useDouble = session.SupportsDouble();
  if (options.precision == Precision::Single) useDouble = false;
  if (options.precision == Precision::Double && !useDouble)
    return Fail(kExitPlugin, "plug-in cannot process 64-bit samples");
  if (!session.Start(input.sampleRate, options.blockSize, useDouble, error))
    return Fail(kExitPlugin, error);

  RenderSettings renderSettings;
  renderSettings.blockSize = options.blockSize;
  renderSettings.useDouble = useDouble;
  // A host keeps its bypass switch and sends it with the first block: the
  // processing set-up may have reset the plug-in's own flag.
  if (settings.bypassGiven && bypassParameter)
    renderSettings.firstBlockChanges.push_back({bypassParameter->id, settings.bypass ? 1.0 : 0.0});
  RenderResult result;
  if (!Render(session, input, renderSettings, result, error)) return Fail(kExitPlugin, error);
  session.Close();

  if (!WriteWavFile(options.outputPath, result.output, options.format, error))
    return Fail(kExitFile, error);

  const double seconds = static_cast<double>(input.FrameCount()) / input.sampleRate;
  const double factor = result.processingSeconds > 0 ? seconds / result.processingSeconds : 0.0;
  if (!options.quiet) {
    std::printf("qv-render: %zu frames, %.3f s at %d Hz, %d-bit, block %d: processed in %.3f s, "
                "real-time factor %.1f -> %s\n",
                input.FrameCount(), seconds, input.sampleRate, useDouble ? 64 : 32,
                options.blockSize, result.processingSeconds, factor, options.outputPath.c_str());
  }
  return kExitOk;
}

}  // namespace qvrender
