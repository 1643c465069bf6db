#pragma once
// Command-line options of qv-render and their parser. Pure data, no I/O:
// main() prints what the parser reports.

#include <string>
#include <vector>

namespace qvrender
{

// Sample format of the WAV file qv-render writes.
enum class OutputFormat
{
  Float32,
  Float64,
  Pcm24
};

// Which sample size qv-render asks the plug-in to process in.
enum class Precision
{
  Auto,
  Single,
  Double
};

// One --set "Name=value": the value is kept as text, so that it can be
// checked against the plug-in's own parameter list once that is loaded.
struct ParamSetting
{
  std::string name;
  std::string value;
};

struct Options
{
  std::string pluginPath; // empty: the bundle built next to the tool
  std::string inputPath;  // empty: the built-in test signal
  std::string outputPath;
  int blockSize = 512;
  int sampleRate = 48000; // of the built-in signal
  bool sampleRateGiven = false;
  double seconds = 4.0; // length of the built-in signal
  bool secondsGiven = false;
  std::vector<ParamSetting> settings;
  bool bypass = false;
  OutputFormat format = OutputFormat::Float32;
  Precision precision = Precision::Auto;
  bool listParameters = false;
  bool quiet = false;
  bool help = false;
};

// Parses argv[1..argc-1]. Returns false with a one-line message in `error`
// when an option is unknown, lacks its value or has a value out of range.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The --help text.
std::string UsageText();

} // namespace qvrender
