// qv-render on the test module: exact output for known settings, latency
// compensation, the host's call order and every error path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "test_signal.h"
#include "tool_support.h"

namespace
{

using qvtest::MaxDifference;
using qvtest::ReadWav;
using qvtest::RunQvRender;

// A per-test working directory, the path of the input WAV written there and the exact samples it
// holds, kept as the reference for comparisons.
struct Fixture
{
  std::string dir;
  std::string input;
  qvrender::AudioBuffer signal;
};

// Builds the 48 kHz test signal of the given length and writes it without loss, so later
// comparisons can demand exact equality.
Fixture MakeInput(const std::string& name, double seconds = 0.25)
{
  Fixture f;
  f.dir = qvtest::WorkDir(name);
  f.input = f.dir + "/in.wav";
  f.signal = qvrender::MakeTestSignal(48000, seconds);
  qvtest::WriteExactWav(f.input, f.signal);
  return f;
}

// Each case renders through the test module with one block size, precision and gain. The output
// must be the input times the gain with the module's delay removed: exact for 64-bit and for auto,
// and within 1e-7 for 32-bit processing.
TEST(QvRenderOnTestModule, OutputIsTheGainTimesTheInputAlignedForEveryBlockSize)
{
  const Fixture f = MakeInput("gain");
  struct Case
  {
    const char* block;
    const char* precision;
    const char* gain;
    double expected;
    double tolerance;
  };
  // The module delays by 37 frames: blocks shorter, equal and longer than
  // that, a block longer than the whole file, and both sample sizes.
  const Case cases[] = {
      {"1", "64", "0.5", 0.5, 0.0},        {"36", "64", "1.5", 1.5, 0.0},
      {"37", "64", "2", 2.0, 0.0},         {"500", "64", "0", 0.0, 0.0},
      {"65536", "64", "1", 1.0, 0.0},      {"64", "32", "0.5", 0.5, 1e-7},
      {"1000", "auto", "0.25", 0.25, 0.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string("block ") + c.block + ", precision " + c.precision + ", gain " +
                 c.gain);
    const std::string out = f.dir + "/out.wav";
    const auto run = RunQvRender({"--plugin", QV_TEST_BUNDLE, "--in", f.input, "--out", out,
                                  "--block", c.block, "--precision", c.precision, "--format",
                                  "double", "--set", std::string("Gain=") + c.gain});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rendered = ReadWav(out);
    // The rendered length must equal the input's, so compensating the delay may neither pad nor
    // cut the file.
    ASSERT_EQ(rendered.FrameCount(), f.signal.FrameCount());
    EXPECT_LE(MaxDifference(rendered, f.signal, c.expected), c.tolerance);
  }
}

TEST(QvRenderOnTestModule, BypassGivesBackTheInput)
{
  const Fixture f = MakeInput("bypass");
  // Bypass by flag, by --set with the name in either case, and with a word or a number as the
  // value must all give the input back exactly, although Gain=0 alone would give silence.
  for (const std::vector<std::string>& how :
       {std::vector<std::string>{"--bypass"}, std::vector<std::string>{"--set", "Bypass=on"},
        std::vector<std::string>{"--set", "bypass=1"}})
  {
    std::vector<std::string> args = {
        "--plugin",         QV_TEST_BUNDLE, "--in",   f.input, "--out",
        f.dir + "/out.wav", "--format",     "double", "--set", "Gain=0"};
    args.insert(args.end(), how.begin(), how.end());
    const auto run = RunQvRender(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(MaxDifference(ReadWav(f.dir + "/out.wav"), f.signal), 0.0) << how.back();
  }
}

TEST(QvRenderOnTestModule, MonoInputFeedsBothChannels)
{
  Fixture f = MakeInput("mono");
  // Dropping the second channel and rewriting the file makes a one-channel input, and both output
  // channels must equal that channel.
  f.signal.channels.resize(1);
  qvtest::WriteExactWav(f.input, f.signal);
  const auto run = RunQvRender({"--plugin", QV_TEST_BUNDLE, "--in", f.input, "--out",
                                f.dir + "/out.wav", "--format", "double"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto rendered = ReadWav(f.dir + "/out.wav");
  ASSERT_EQ(rendered.ChannelCount(), 2);
  EXPECT_EQ(rendered.channels[0], f.signal.channels[0]);
  EXPECT_EQ(rendered.channels[1], f.signal.channels[0]);
}

TEST(QvRenderOnTestModule, ATruncatedInputIsSaidAndWhatIsPresentIsRendered)
{
  const Fixture f = MakeInput("truncated"); // 12000 frames of 16 bytes
  std::vector<char> bytes;
  {
    std::ifstream in(f.input, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Cuts 2000 frames' worth of bytes while the header still declares 12000, leaving 10000 frames.
  // Block 333 does not divide 10000, so the last block is partial.
  bytes.resize(bytes.size() - 2000 * 16);
  std::ofstream(f.input, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::string out = f.dir + "/out.wav";
  const auto run = RunQvRender({"--plugin", QV_TEST_BUNDLE, "--in", f.input, "--out", out,
                                "--format", "double", "--block", "333", "--set", "Gain=2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("truncated"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("declares 12000 frames, the file holds 10000"), std::string::npos)
      << run.err;
  const auto rendered = ReadWav(out);
  ASSERT_EQ(rendered.FrameCount(), 10000u);
  qvrender::AudioBuffer present = f.signal;
  for (auto& channel : present.channels)
    channel.resize(10000);
  // Only the 10000 frames present are expected, each doubled by Gain=2.
  EXPECT_EQ(MaxDifference(rendered, present, 2.0), 0.0);
}

TEST(QvRenderOnTestModule, PrintsOneLineWithFramesSecondsAndRealTimeFactor)
{
  const std::string dir = qvtest::WorkDir("summary");
  const auto run = RunQvRender({"--plugin", QV_TEST_BUNDLE, "--out", dir + "/out.wav", "--seconds",
                                "0.5", "--rate", "44100"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // There must be exactly one line on stdout and nothing on stderr. 0.5 s at 44100 Hz gives 22050
  // frames.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_NE(run.out.find("22050 frames, 0.500 s at 44100 Hz"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("real-time factor"), std::string::npos) << run.out;
  const auto rendered = ReadWav(dir + "/out.wav");
  EXPECT_EQ(rendered.FrameCount(), 22050u);
  EXPECT_EQ(rendered.sampleRate, 44100);
  EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(QvRenderOnTestModule, DrivesThePlugInInTheHostsOrder)
{
  const std::string dir = qvtest::WorkDir("order");
  const std::string log = dir + "/calls.log";
  // The variable names the file the test module writes its calls to, read back below one per line.
  // It is set only around this one run, and unset before any assertion can return early.
  setenv("QV_TEST_MODULE_LOG", log.c_str(), 1);
  const auto run = RunQvRender({"--plugin", QV_TEST_BUNDLE, "--out", dir + "/out.wav", "--seconds",
                                "0.1", "--set", "Gain=1"});
  unsetenv("QV_TEST_MODULE_LOG");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(log);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);)
    calls.push_back(line);
  // Creation, initialization and the state transfer from component to controller come before
  // setupProcessing and activation. Teardown runs in the reverse order: processing off, inactive,
  // controller terminated before the component, then the module exits.
  const std::vector<std::string> expected = {
      "ModuleEntry",
      "GetPluginFactory",
      "createInstance component",
      "initialize host=qv-render",
      "createInstance controller",
      "controller initialize",
      "component getState",
      "component setState",
      "controller setComponentState",
      "setupProcessing 48000 512 64",
      "setActive 1",
      "setProcessing 1",
      "process",
      "setProcessing 0",
      "setActive 0",
      "controller terminate",
      "terminate",
      "controller destroyed",
      "component destroyed",
      "ModuleExit",
  };
  EXPECT_EQ(calls, expected);
}

// Exit code 2 marks bad arguments or settings, 3 unreadable input or unwritable output, and 4 a
// plug-in that does not load. Every failure must also leave stdout empty and leave no output file
// behind.
TEST(QvRenderOnTestModule, FailsClearlyWithItsExitCode)
{
  const Fixture f = MakeInput("errors", 0.05);
  const std::string out = f.dir + "/out.wav";
  const std::string notAudio = f.dir + "/notes.txt";
  std::ofstream(notAudio) << "this is not a sound file\n";
  // A bundle whose module is no shared library at all.
  const std::string brokenBundle = f.dir + "/Broken.vst3";
  const std::string brokenDir = brokenBundle + "/Contents/x86_64-linux";
  // The broken bundle has the directory layout of an x86_64 Linux bundle but holds a text file
  // where the library should be, so the path is found yet loading fails.
  std::system(("mkdir -p '" + brokenDir + "'").c_str());
  std::ofstream(brokenDir + "/Broken.so") << "not an ELF file\n";
  const std::string b = QV_TEST_BUNDLE;

  struct Case
  {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"--plugin", b, "--out", out, "--set", "Volume=1"}, 2, "unknown parameter 'Volume'"},
      {{"--plugin", b, "--out", out, "--set", "Gain=2.5"}, 2, "out of range [0, 2]"},
      {{"--plugin", b, "--out", out, "--set", "Gain=-0.1"}, 2, "out of range"},
      {{"--plugin", b, "--out", out, "--set", "Gain=loud"}, 2, "neither a number"},
      {{"--plugin", b, "--out", out, "--set", "Bypass=maybe"}, 2, "neither a number"},
      {{"--plugin", b, "--out", out, "--block", "0"}, 2, "--block"},
      {{"--plugin", b, "--in", f.input, "--rate", "44100", "--out", out}, 2, "does not resample"},
      {{"--plugin", b, "--in", f.dir + "/missing.wav", "--out", out}, 3, "cannot read"},
      {{"--plugin", b, "--in", notAudio, "--out", out}, 3, "cannot read"},
      {{"--plugin", b, "--in", f.input, "--out", f.dir + "/no/such/dir/out.wav"},
       3,
       "cannot write"},
      {{"--plugin", f.dir + "/Missing.vst3", "--out", out}, 4, "plug-in does not load"},
      {{"--plugin", brokenBundle, "--out", out}, 4, "plug-in does not load"},
  };
  for (const Case& c : cases)
  {
    std::string joined;
    for (const auto& a : c.args)
      joined += a + " ";
    SCOPED_TRACE(joined);
    // Removing the output before each run makes the final check about this run alone.
    std::remove(out.c_str());
    const auto run = RunQvRender(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(std::ifstream(out).good()) << "a failed run must not leave an output file";
  }
}

} // namespace
