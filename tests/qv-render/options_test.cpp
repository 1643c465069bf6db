/*
 * Tests for command-line parsing into Options: which flags are read into which fields, the
 * defaults left when flags are absent, and that each malformed argument fails with an error naming
 * the option at fault. A helper turns a list of strings into the argc/argv pair ParseOptions
 * takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options.h"

namespace
{

using qvrender::Options;

// args is taken by value so the program name can be put in front as argv[0]. The pointers in argv
// point into args and stay valid only while it lives, which covers the call.
bool Parse(std::vector<std::string> args, Options& o, std::string& error)
{
  args.insert(args.begin(), "qv-render");
  std::vector<const char*> argv;
  for (const auto& a : args)
    argv.push_back(a.c_str());
  return qvrender::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(QvRenderOptions, ReadsEveryOption)
{
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--plugin", "p.vst3", "--in", "a.wav", "--out", "b.wav", "--block", "64",
                     "--set", "Low Sat. Gain=12.5", "--set", "Freq. Low = 300", "--bypass",
                     "--format", "pcm24", "--precision", "32", "--quiet"},
                    o, error))
      << error;
  EXPECT_EQ(o.pluginPath, "p.vst3");
  EXPECT_EQ(o.inputPath, "a.wav");
  EXPECT_EQ(o.outputPath, "b.wav");
  EXPECT_EQ(o.blockSize, 64);
  ASSERT_EQ(o.settings.size(), 2u);
  EXPECT_EQ(o.settings[0].name, "Low Sat. Gain");
  EXPECT_EQ(o.settings[0].value, "12.5");
  // Spaces around '=' are kept here and trimmed when the name is looked up.
  EXPECT_EQ(o.settings[1].name, "Freq. Low ");
  EXPECT_TRUE(o.bypass);
  EXPECT_EQ(o.format, qvrender::OutputFormat::Pcm24);
  // A --precision of 32 maps to Single.
  EXPECT_EQ(o.precision, qvrender::Precision::Single);
  EXPECT_TRUE(o.quiet);
}

TEST(QvRenderOptions, DefaultsForTheBuiltInSignal)
{
  Options o;
  std::string error;
  ASSERT_TRUE(Parse({"--out", "x.wav", "--rate", "44100", "--seconds", "10"}, o, error)) << error;
  EXPECT_EQ(o.sampleRate, 44100);
  EXPECT_DOUBLE_EQ(o.seconds, 10.0);
  EXPECT_EQ(o.blockSize, 512);
  EXPECT_EQ(o.format, qvrender::OutputFormat::Float32);
  EXPECT_EQ(o.precision, qvrender::Precision::Auto);
  EXPECT_TRUE(o.inputPath.empty());
  EXPECT_TRUE(o.pluginPath.empty());
}

TEST(QvRenderOptions, RejectsBadArguments)
{
  struct Case
  {
    std::vector<std::string> args;
    const char* message;
  };
  // Each case pairs arguments with a fragment the error must contain. They cover a missing --out,
  // a flag at the end with no value, block sizes that are zero, negative or only partly numeric, a
  // --set with no '=', name or value, and --seconds given together with --in.
  const Case cases[] = {
      {{"--in", "a.wav"}, "--out"},
      {{"--out"}, "needs a value"},
      {{"--out", "x.wav", "--frobnicate"}, "unknown option"},
      {{"--out", "x.wav", "--block", "0"}, "--block"},
      {{"--out", "x.wav", "--block", "12abc"}, "--block"},
      {{"--out", "x.wav", "--block", "-5"}, "--block"},
      {{"--out", "x.wav", "--rate", "100"}, "--rate"},
      {{"--out", "x.wav", "--seconds", "0"}, "--seconds"},
      {{"--out", "x.wav", "--seconds", "nan"}, "--seconds"},
      {{"--out", "x.wav", "--set", "Gain"}, "--set"},
      {{"--out", "x.wav", "--set", "=3"}, "--set"},
      {{"--out", "x.wav", "--set", "Gain="}, "--set"},
      {{"--out", "x.wav", "--format", "mp3"}, "--format"},
      {{"--out", "x.wav", "--precision", "16"}, "--precision"},
      {{"--out", "x.wav", "--in", "a.wav", "--seconds", "2"}, "built-in signal"},
  };
  for (const Case& c : cases)
  {
    Options o;
    std::string error;
    std::string joined;
    for (const auto& a : c.args)
      joined += a + " ";
    EXPECT_FALSE(Parse(c.args, o, error)) << joined;
    EXPECT_NE(error.find(c.message), std::string::npos) << joined << "-> " << error;
  }
}

// --help and --list succeed even without --out, which every other successful case here supplies.
TEST(QvRenderOptions, HelpAndListNeedNoOutput)
{
  for (const char* flag : {"--help", "--list"})
  {
    Options o;
    std::string error;
    EXPECT_TRUE(Parse({flag}, o, error)) << flag << ": " << error;
  }
}

} // namespace
