/*
 * Helpers for tests that run the qv-render executable. RunQvRender builds a shell command with
 * every argument quoted, sends stdout and stderr to files in a fresh per-run directory, runs it
 * through std::system, and turns the wait status into an exit code. The remaining functions read
 * and write 64-bit float WAV files and measure levels and differences between buffers.
 */
#include "tool_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/wait.h>

#include "wav_io.h"

namespace qvtest
{

namespace
{

// Single-quotes a word for a POSIX shell. An embedded quote closes the quoting, adds an escaped
// quote and reopens, so it's becomes 'it'\''s'.
std::string Quote(const std::string& word)
{
  std::string q = "'";
  for (char c : word)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A missing or unreadable file gives an empty string.
std::string Slurp(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace

std::string WorkDir(const std::string& testName)
{
  // Removing first makes sure no file from an earlier run is mistaken for this run's output.
  const std::filesystem::path dir = std::filesystem::path(QV_TEST_WORK_DIR) / testName;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

ToolRun RunQvRender(const std::vector<std::string>& args)
{
  // Tests run in parallel processes: each run gets a directory of its own.
  static int runs = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "run";
  // Parameterized test names contain '/', which would otherwise create nested directories.
  for (char& c : name)
    if (c == '/') c = '_';
  const std::string dir = WorkDir(name + ".run" + std::to_string(++runs));
  std::string command = Quote(QV_RENDER_EXE);
  for (const auto& a : args)
    command += " " + Quote(a);
  command += " >" + Quote(dir + "/out.txt") + " 2>" + Quote(dir + "/err.txt");
  const int status = std::system(command.c_str());
  ToolRun run;
  // A killed process is reported the way shells report it, 128 plus the signal number, so signal
  // 11 gives 139.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = Slurp(dir + "/out.txt");
  run.err = Slurp(dir + "/err.txt");
  return run;
}

void WriteExactWav(const std::string& path, const qvrender::AudioBuffer& audio)
{
  std::string error;
  ASSERT_TRUE(qvrender::WriteWavFile(path, audio, qvrender::OutputFormat::Float64, error)) << error;
}

qvrender::AudioBuffer ReadWav(const std::string& path)
{
  qvrender::AudioBuffer audio;
  std::string error;
  EXPECT_TRUE(qvrender::ReadSoundFile(path, audio, error)) << error;
  return audio;
}

double Rms(const qvrender::AudioBuffer& audio)
{
  double sum = 0;
  std::size_t n = 0;
  for (const auto& c : audio.channels)
    for (double v : c)
    {
      sum += v * v;
      ++n;
    }
  // An empty buffer gives 0 instead of dividing by zero.
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

double Peak(const qvrender::AudioBuffer& audio)
{
  double peak = 0;
  for (const auto& c : audio.channels)
    for (double v : c)
      peak = std::max(peak, std::fabs(v));
  return peak;
}

double MaxDifference(const qvrender::AudioBuffer& a, const qvrender::AudioBuffer& b, double gain)
{
  // Infinity fails any tolerance a caller compares against.
  if (a.ChannelCount() != b.ChannelCount() || a.FrameCount() != b.FrameCount())
    return std::numeric_limits<double>::infinity();
  double worst = 0;
  for (std::size_t c = 0; c < a.channels.size(); ++c)
    for (std::size_t i = 0; i < a.FrameCount(); ++i)
      worst = std::max(worst, std::fabs(a.channels[c][i] - gain * b.channels[c][i]));
  return worst;
}

} // namespace qvtest
