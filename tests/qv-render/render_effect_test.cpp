// qv-render on the effect's own bundle: it loads, its bypass passes the
// input through, and settings given with --set change what comes out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "test_signal.h"
#include "tool_support.h"

namespace
{

using qvtest::ReadWav;
using qvtest::RunQvRender;

class QvRenderOnEffect : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The effect's bundle exists only where this build makes it.
    if (!std::filesystem::is_directory(QV_EFFECT_BUNDLE))
      GTEST_SKIP() << "the effect's bundle is not built here: " << QV_EFFECT_BUNDLE;
  }
};

TEST_F(QvRenderOnEffect, ListsTheEffectsParameters)
{
  const auto run = RunQvRender({"--plugin", QV_EFFECT_BUNDLE, "--list"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("QuabelVexmira (Quabel): 45 parameters"), std::string::npos) << run.out;
  for (const char* name :
       {"\"Low Sat. Dry/Wet\"", "\"Freq. Low\"", "\"Oversample On/Off\"", "\"Bypass\""})
    EXPECT_NE(run.out.find(name), std::string::npos) << name;
}

TEST_F(QvRenderOnEffect, RendersTheBuiltInSignalByDefault)
{
  const std::string dir = qvtest::WorkDir("effect_default");
  // No --plugin: the bundle built next to the tool.
  const auto run = RunQvRender({"--out", dir + "/out.wav", "--seconds", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto out = ReadWav(dir + "/out.wav");
  ASSERT_EQ(out.FrameCount(), 48000u);
  ASSERT_EQ(out.ChannelCount(), 2);
  for (const auto& c : out.channels)
    for (double v : c)
      ASSERT_TRUE(std::isfinite(v));
  // Every stage bypassed by default: 0.99 times the sum of the three bands.
  const double inputRms = qvtest::Rms(qvrender::MakeTestSignal(48000, 1.0));
  EXPECT_NEAR(qvtest::Rms(out) / inputRms, 0.99, 0.1);
}

TEST_F(QvRenderOnEffect, BypassOutputEqualsTheInput)
{
  const std::string dir = qvtest::WorkDir("effect_bypass");
  const auto signal = qvrender::MakeTestSignal(48000, 0.5);
  qvtest::WriteExactWav(dir + "/in.wav", signal);
  for (const char* precision : {"64", "32"})
  {
    SCOPED_TRACE(precision);
    // The settings would change the sound a lot were the plug-in not bypassed.
    const auto run =
        RunQvRender({"--plugin", QV_EFFECT_BUNDLE, "--in", dir + "/in.wav", "--out",
                     dir + "/out.wav", "--format", "double", "--precision", precision, "--bypass",
                     "--set", "Mid Sat Bypass=0", "--set", "Mid Sat. Gain=40"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_LE(qvtest::MaxDifference(ReadWav(dir + "/out.wav"), signal),
              std::string(precision) == "64" ? 0.0 : 1e-7);
  }
}

TEST_F(QvRenderOnEffect, SettingsChangeTheOutput)
{
  const std::string dir = qvtest::WorkDir("effect_settings");
  auto render = [&](std::vector<std::string> sets)
  {
    std::vector<std::string> args = {"--plugin",       QV_EFFECT_BUNDLE, "--out",
                                     dir + "/out.wav", "--seconds",      "1",
                                     "--format",       "double"};
    for (const auto& s : sets)
    {
      args.push_back("--set");
      args.push_back(s);
    }
    const auto run = RunQvRender(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return ReadWav(dir + "/out.wav");
  };
  const double plain = qvtest::Rms(render({}));
  ASSERT_GT(plain, 0.01);

  struct Case
  {
    std::vector<std::string> sets;
    double minRatio, maxRatio; // of the RMS against the default settings
  };
  const Case cases[] = {
      // The mid band alone over the full range, saturated hard: much louder.
      {{"Multiband On/Off=0", "Mid Sat Bypass=0", "Mid Sat. Gain=40"}, 2.0, 20.0},
      // The same band 30 dB down.
      {{"Multiband On/Off=off", "Mid Level=-30"}, 0.02, 0.05},
      // Coarse bit reduction adds error but keeps the level near.
      {{"Mid Bit Red. Bypass=0", "Mid Bit res.=4", "Multiband On/Off=0"}, 0.5, 2.0},
      // Oversampling on, everything else default: about the same level.
      {{"Oversample On/Off=1"}, 0.7, 1.3},
  };
  for (const Case& c : cases)
  {
    std::string joined;
    for (const auto& s : c.sets)
      joined += s + "; ";
    const double ratio = qvtest::Rms(render(c.sets)) / plain;
    EXPECT_GE(ratio, c.minRatio) << joined;
    EXPECT_LE(ratio, c.maxRatio) << joined;
  }
  // All three bands muted: exact silence while oversampling is off.
  EXPECT_EQ(qvtest::Peak(render({"Low Mute=1", "Mid Mute=on", "High Mute=1"})), 0.0);
}

} // namespace
