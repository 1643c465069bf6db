/*
 * Runs one offline render from the command line: it parses options, opens the input (a sound file
 * or the built-in test signal), loads the plug-in, writes any requested parameter values into the
 * plug-in's saved state and restores it, then starts processing and streams the input through
 * Render into a WAV file. The order matters: the input is checked before the plug-in loads, state
 * is patched before Start, and the bypass value is also queued for the first block. Every failure
 * prints one line on stderr and maps to an ExitCode; a failed render deletes its partial output.
 */
#include "app.h"

#include <cstdio>
#include <memory>
#include <string>

#include "options.h"
#include "parameter_settings.h"
#include "plugin_session.h"
#include "progress_line.h"
#include "renderer.h"
#include "state_patch.h"
#include "test_signal.h"
#include "wav_io.h"

namespace qvrender
{

namespace
{

// Prints the prefixed message and hands back the code, so that callers can write return Fail(...)
// in one line.
int Fail(int code, const std::string& message)
{
  std::fprintf(stderr, "qv-render: %s\n", message.c_str());
  return code;
}

// Shows each parameter's range by converting the normalized ends 0 and 1, and the normalized
// default, to plain values through the controller. Units get a leading space only when present.
void ListParameters(PluginSession& session)
{
  auto* controller = session.Controller();
  std::printf("%s (%s): %zu parameters\n", session.ClassName().c_str(), session.Vendor().c_str(),
              session.Parameters().size());
  for (const auto& p : session.Parameters())
  {
    const double lo = controller->normalizedParamToPlain(p.id, 0.0);
    const double hi = controller->normalizedParamToPlain(p.id, 1.0);
    const double def = controller->normalizedParamToPlain(p.id, p.defaultNormalized);
    std::printf("  id %-10u %-24s %g .. %g, default %g%s%s%s\n", p.id,
                ("\"" + p.title + "\"").c_str(), lo, hi, def,
                p.units.empty() ? "" : (" " + p.units).c_str(), p.IsBypass() ? " (bypass)" : "",
                p.IsProgramChange() ? " (program)" : "");
  }
}

// Returns the first parameter flagged as bypass, or null when the plug-in has none.
const ParameterDescription* BypassParameter(const PluginSession& session)
{
  for (const auto& p : session.Parameters())
    if (p.IsBypass()) return &p;
  return nullptr;
}

} // namespace

int RunQvRender(int argc, const char* const* argv, const char* defaultPluginPath)
{
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error))
  {
    std::fprintf(stderr, "qv-render: %s\n%s", error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  if (options.help)
  {
    std::printf("%s", UsageText().c_str());
    return kExitOk;
  }
  // A null built-in default becomes empty, so the next check reports that no plug-in path is
  // known.
  if (options.pluginPath.empty()) options.pluginPath = defaultPluginPath ? defaultPluginPath : "";
  if (options.pluginPath.empty())
    return Fail(kExitUsage, "no --plugin given and no default built in");

  // The input first: a missing file should not wait for the plug-in to load.
  std::unique_ptr<AudioSource> input;
  if (options.inputPath.empty())
  {
    // Without an input file, the test signal takes its rate and length from the options.
    input.reset(new TestSignal(options.sampleRate, options.seconds));
  }
  else
  {
    auto file = std::make_unique<SoundFileReader>();
    if (!file->Open(options.inputPath, error)) return Fail(kExitFile, error);
    // This check runs only for an explicit --rate. Otherwise the file's own rate drives Start and
    // the writer, because both read input->SampleRate().
    if (options.sampleRateGiven && options.sampleRate != file->SampleRate())
      return Fail(kExitUsage, "'" + options.inputPath + "' is " +
                                  std::to_string(file->SampleRate()) +
                                  " Hz; qv-render does not resample (drop --rate)");
    if (file->DeclaredFrames() > 0)
      std::fprintf(stderr,
                   "qv-render: '%s' is truncated: its header declares %llu frames, the file holds "
                   "%llu; rendering the %llu present\n",
                   options.inputPath.c_str(),
                   static_cast<unsigned long long>(file->DeclaredFrames()),
                   static_cast<unsigned long long>(file->FrameCount()),
                   static_cast<unsigned long long>(file->FrameCount()));
    input = std::move(file);
  }

  PluginSession session;
  if (!session.Open(options.pluginPath, error)) return Fail(kExitPlugin, error);
  if (options.listParameters)
  {
    ListParameters(session);
    return kExitOk;
  }
  const BusLayout& buses = session.Buses();
  // The width of the first output bus sets the WAV file's channel count, so a plug-in without one
  // cannot be rendered.
  if (buses.outputChannels.empty() || buses.outputChannels[0] < 1)
    return Fail(kExitPlugin, "plug-in has no audio output");
  // Mono input passes whatever the bus width. Wider input fails only when it exceeds the main
  // input bus: 2 channels into a 1-channel bus fails, 1 into 2 passes. Without an input bus the
  // check is skipped.
  if (!buses.inputChannels.empty() && input->ChannelCount() > buses.inputChannels[0] &&
      input->ChannelCount() > 1)
    return Fail(kExitFile, "input has " + std::to_string(input->ChannelCount()) +
                               " channels; the plug-in's main input takes " +
                               std::to_string(buses.inputChannels[0]));

  // Parameters reach the plug-in as a restored project: through its state.
  ResolvedSettings settings;
  if (!ResolveSettings(options.settings, session, settings, error)) return Fail(kExitUsage, error);
  if (options.bypass)
  {
    settings.bypassGiven = true;
    settings.bypass = true;
  }
  const ParameterDescription* bypassParameter = BypassParameter(session);
  // The state round trip happens only when there is something to change, so an unchanged plug-in
  // keeps its freshly loaded state.
  if (!settings.values.empty() || settings.bypassGiven)
  {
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
    // Both states go back, even though only one was patched, so that component and controller stay
    // consistent.
    if (!session.RestoreState(componentState, controllerState, error))
      return Fail(kExitPlugin, error);
  }

  bool useDouble = session.SupportsDouble();
  // Double precision is used when the plug-in supports it. --single overrides that, and an
  // explicit double request fails when the plug-in lacks support.
  if (options.precision == Precision::Single) useDouble = false;
  if (options.precision == Precision::Double && !useDouble)
    return Fail(kExitPlugin, "plug-in cannot process 64-bit samples");
  if (!session.Start(input->SampleRate(), options.blockSize, useDouble, error))
    return Fail(kExitPlugin, error);

  RenderSettings renderSettings;
  renderSettings.blockSize = options.blockSize;
  renderSettings.useDouble = useDouble;
  // A host keeps its bypass switch and sends it with the first block: the
  // processing set-up may have reset the plug-in's own flag.
  if (settings.bypassGiven && bypassParameter)
    renderSettings.firstBlockChanges.push_back({bypassParameter->id, settings.bypass ? 1.0 : 0.0});
  WavWriter output;
  if (!output.Open(options.outputPath, input->SampleRate(), buses.outputChannels[0], options.format,
                   error))
    return Fail(kExitFile, error);
  // The progress line stays silent under --quiet or when stderr is not a terminal.
  ProgressLine progress(!options.quiet && ProgressLine::StderrIsTerminal(), input->SampleRate());
  renderSettings.progress = [&progress](std::uint64_t done, std::uint64_t total)
  { progress.Update(done, total); };
  RenderResult result;
  const bool rendered = Render(session, *input, output, renderSettings, result, error);
  // Finish runs before the result is checked, so the progress line is closed on failure too.
  progress.Finish();
  if (!rendered)
  {
    // No half-written file is left behind as if it were a result.
    std::string ignored;
    // The writer is closed before its file is deleted. Its own error is dropped because the render
    // error is the one reported.
    output.Finish(ignored);
    RemoveFile(options.outputPath);
    // The exit code depends on the message prefix: errors starting with "plug-in" give
    // kExitPlugin, and all others give kExitFile.
    return Fail(error.find("plug-in") == 0 ? kExitPlugin : kExitFile, error);
  }
  session.Close();
  if (!output.Finish(error)) return Fail(kExitFile, error);

  const double seconds = static_cast<double>(result.frames) / input->SampleRate();
  // The factor is audio time divided by processing time. 96000 frames at 48000 Hz is 2 s;
  // processed in 0.5 s, that gives 4.0. A zero time yields 0 rather than a division by zero.
  const double factor = result.processingSeconds > 0 ? seconds / result.processingSeconds : 0.0;
  if (!options.quiet)
  {
    std::printf("qv-render: %llu frames, %.3f s at %d Hz, %d-bit, block %d: processed in %.3f s, "
                "real-time factor %.1f -> %s\n",
                static_cast<unsigned long long>(result.frames), seconds, input->SampleRate(),
                useDouble ? 64 : 32, options.blockSize, result.processingSeconds, factor,
                options.outputPath.c_str());
  }
  return kExitOk;
}

} // namespace qvrender
