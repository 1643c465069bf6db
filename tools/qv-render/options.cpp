/*
 * Parses qv-render's command line into an Options record and supplies the help text. ParseOptions
 * walks argv once from index 1: each option either sets a flag or takes the following argument
 * through a local helper that advances the index. Numbers go through strict parsers that reject
 * trailing text, overflow and non-finite values. After the walk it checks the rules that involve
 * more than one option, and it reports every problem as a one-line message rather than printing
 * it.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace qvrender
{
namespace
{

// Only a text that is entirely a base-10 integer within [minimum, maximum] passes: "12x", "" and
// values beyond the range of long, for which strtol sets ERANGE, all fail. Because strtol skips
// leading blanks and takes a sign, " 12" and "+12" pass.
bool ParseInt(const std::string& text, long minimum, long maximum, long& out)
{
  if (text.empty()) return false;
  char* end = nullptr;
  // errno is cleared because strtol sets it only on failure, and a stale value would otherwise
  // reject a good number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < minimum || v > maximum) return false;
  out = v;
  return true;
}

bool ParseDouble(const std::string& text, double& out)
{
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan", so isfinite rejects them here.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

} // namespace

std::string UsageText()
{
  return "usage: qv-render [--plugin PATH.vst3] [--in IN.wav] --out OUT.wav [--block N]\n"
         "                 [--set \"Parameter Name=plain value\"]... [--bypass]\n"
         "                 [--format float|double|pcm24] [--rate HZ] [--seconds S]\n"
         "                 [--precision auto|32|64] [--list] [--quiet]\n"
         "\n"
         "Loads a VST3 module the way a host does and renders a WAV file through it.\n"
         "Without --in a built-in test signal (chord, noise; S seconds at HZ) is used.\n"
         "--set gives a parameter's plain value (as the plug-in shows it, e.g. dB, %, Hz;\n"
         "switches take 0/1 or their texts); --list prints the plug-in's parameters.\n"
         "Exit codes: 0 rendered, 2 bad arguments or parameter, 3 unreadable input or\n"
         "unwritable output, 4 plug-in failed to load or to process.\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& o, std::string& error)
{
  for (int i = 1; i < argc; ++i)
  {
    const std::string arg = argv[i];
    // The helper consumes the next argument by advancing i, so the loop does not see it again; at
    // the end of argv it fails with a message that names the option.
    auto value = [&](std::string& out)
    {
      if (i + 1 >= argc)
      {
        error = "option " + arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    // --help only sets a flag, and parsing continues, so a bad option later on the line still
    // fails.
    if (arg == "--help" || arg == "-h")
    {
      o.help = true;
    }
    else if (arg == "--plugin")
    {
      if (!value(o.pluginPath)) return false;
    }
    else if (arg == "--in")
    {
      if (!value(o.inputPath)) return false;
    }
    else if (arg == "--out")
    {
      if (!value(o.outputPath)) return false;
    }
    else if (arg == "--block")
    {
      long n = 0;
      if (!value(v)) return false;
      // 1 << 20 is 1048576, the upper bound given in the message.
      if (!ParseInt(v, 1, 1 << 20, n))
      {
        error = "--block must be a whole number from 1 to 1048576, not '" + v + "'";
        return false;
      }
      o.blockSize = static_cast<int>(n);
    }
    else if (arg == "--rate")
    {
      long n = 0;
      if (!value(v)) return false;
      if (!ParseInt(v, 8000, 768000, n))
      {
        error = "--rate must be a whole number of Hz from 8000 to 768000, not '" + v + "'";
        return false;
      }
      o.sampleRate = static_cast<int>(n);
      o.sampleRateGiven = true;
    }
    else if (arg == "--seconds")
    {
      double s = 0;
      if (!value(v)) return false;
      // Zero and negative values fail, as does anything above 3600; for example 0.5 is accepted.
      if (!ParseDouble(v, s) || s <= 0 || s > 3600)
      {
        error = "--seconds must be a number above 0 and at most 3600, not '" + v + "'";
        return false;
      }
      o.seconds = s;
      o.secondsGiven = true;
    }
    else if (arg == "--set")
    {
      if (!value(v)) return false;
      // The text is split at the last '=', so a name may contain '=' but a value may not: "A=B=3"
      // gives the name "A=B" and the value "3". The name and the value must both be non-empty.
      const auto eq = v.rfind('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == v.size())
      {
        error = "--set needs \"Parameter Name=value\", not '" + v + "'";
        return false;
      }
      // Settings are kept in command-line order, duplicates included, and are left untrimmed; they
      // are matched against the plug-in only after it has loaded.
      o.settings.push_back({v.substr(0, eq), v.substr(eq + 1)});
    }
    else if (arg == "--bypass")
    {
      o.bypass = true;
    }
    else if (arg == "--format")
    {
      if (!value(v)) return false;
      if (v == "float")
      {
        o.format = OutputFormat::Float32;
      }
      else if (v == "double")
      {
        o.format = OutputFormat::Float64;
      }
      else if (v == "pcm24")
      {
        o.format = OutputFormat::Pcm24;
      }
      else
      {
        error = "--format must be float, double or pcm24, not '" + v + "'";
        return false;
      }
    }
    else if (arg == "--precision")
    {
      if (!value(v)) return false;
      if (v == "auto")
      {
        o.precision = Precision::Auto;
      }
      else if (v == "32")
      {
        o.precision = Precision::Single;
      }
      else if (v == "64")
      {
        o.precision = Precision::Double;
      }
      else
      {
        error = "--precision must be auto, 32 or 64, not '" + v + "'";
        return false;
      }
    }
    else if (arg == "--list")
    {
      o.listParameters = true;
    }
    else if (arg == "--quiet")
    {
      o.quiet = true;
    }
    else
    {
      error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
  }
  // With --help the checks below are skipped, so "--help" on its own succeeds without --out.
  if (o.help) return true;
  // --list may run without an output file.
  if (o.outputPath.empty() && !o.listParameters)
  {
    error = "--out OUT.wav is required";
    return false;
  }
  // The flag is checked rather than the value, so even "--seconds 4" together with --in fails;
  // --rate together with --in is not rejected here.
  if (!o.inputPath.empty() && o.secondsGiven)
  {
    error = "--seconds applies to the built-in signal only, not to --in";
    return false;
  }
  return true;
}

} // namespace qvrender
