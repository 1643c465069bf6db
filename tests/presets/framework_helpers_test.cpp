// Framework helpers: versions, names, beat length, channels, accumulating
// processing, parameter extras, the interval timer and log lines.

#include "ClockTimer.h"
#include "IPlugHost.h"
#include "IPlugText.h"
#include "LogLine.h"
#include "PresetTestPlugs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace presettest;

TEST(FrameworkHelpers, VersionNumbersAndTexts)
{
  auto plug = MakeThreeParamPlug();
  // kVersion 0x00010101 in decimal form is major * 10000 + minor * 100 + patch = 10101, and false
  // gives the raw number 65793.
  EXPECT_EQ(plug->EffectVersionNumber(true), 10101);
  EXPECT_EQ(plug->EffectVersionNumber(false), 65793);
  char text[32];
  plug->FormatEffectVersion(text, sizeof(text));
  EXPECT_STREQ(text, "v1.1.1");
  char tiny[4];
  // The text is cut to fit the buffer with its terminator, so four bytes hold only "v1.".
  plug->FormatEffectVersion(tiny, sizeof(tiny));
  EXPECT_STREQ(tiny, "v1.");
  plug->SetHost("Reaper", 0x00060203);
  // 0x00060203 reads as 6.2.3, hence 60203 and "v6.2.3".
  EXPECT_EQ(plug->HostVersionNumber(true), 60203);
  plug->FormatHostVersion(text, sizeof(text));
  EXPECT_STREQ(text, "v6.2.3");
}

TEST(FrameworkHelpers, InterfaceHostAndArchitectureNames)
{
  auto plug = MakeThreeParamPlug();
  EXPECT_STREQ(plug->PluginApiName(), "Standalone");
  EXPECT_STREQ(PluginApiDisplayName(kAPIVST3), "VST3");
  EXPECT_STREQ(PluginApiDisplayName(kAPIRTAS), "RTAS");
  // Codes outside the known interfaces give an empty name rather than null.
  EXPECT_STREQ(PluginApiDisplayName(6), "");
  EXPECT_STREQ(PluginApiDisplayName(-1), "");
  const struct
  {
    int mCode;
    const char* mName;
  } hosts[] = {{26, "StudioOne"},
               {12, "Unknown"},
               {0, "Unknown"},
               {-1, "Unknown"},
               {13, "VSTScanner"},
               {19, "Unknown"},
               {6, "Vegas"},
               {29, "Unknown"},
               {23, "DigitalPerformer"},
               {27, "VST3PluginTestHost"},
               {28, "Ardour"}};
  // Codes with no host name, 0 and -1 among them, give "Unknown".
  for (const auto& h : hosts)
  {
    char name[kHostDisplayNameSize];
    HostDisplayName(h.mCode, name, sizeof(name));
    EXPECT_STREQ(name, h.mName) << h.mCode;
  }
  char small[4];
  // The name is cut to three characters plus the terminator.
  HostDisplayName(1, small, sizeof(small));
  EXPECT_STREQ(small, "Rea");
  EXPECT_STREQ(BuildArchitectureName(), sizeof(void*) == 8 ? "x64" : "x86");
}

TEST(FrameworkHelpers, BeatLengthAndSampleRate)
{
  auto plug = MakeThreeParamPlug();
  plug->ChangeSampleRate(48000.0);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  plug->mTransport.mTempo = 120.0;
  // Samples per beat are rate * 60 / tempo, so 48000 * 60 / 120 = 24000; a zero or NaN tempo gives
  // 0 instead of a division result.
  EXPECT_EQ(plug->BeatLengthInSamples(), 24000.0);
  plug->mTransport.mTempo = 0.0;
  EXPECT_EQ(plug->BeatLengthInSamples(), 0.0);
  plug->mTransport.mTempo = std::nan("");
  EXPECT_EQ(plug->BeatLengthInSamples(), 0.0);
}

TEST(FrameworkHelpers, ChannelQueriesAndLabels)
{
  auto plug = MakePlug(0, 0, false); // "1-1 2-2": two channels each way, all connected
  EXPECT_TRUE(plug->InputChannelIsConnected(1));
  // Indices below zero or at the channel count report unconnected.
  EXPECT_FALSE(plug->InputChannelIsConnected(-1));
  EXPECT_FALSE(plug->InputChannelIsConnected(2));
  EXPECT_FALSE(plug->OutputChannelIsConnected(2));
  plug->LabelInputChannel(0, "Left in");
  // A null label stores an empty text, and a label for channel 5, beyond the two outputs, is
  // ignored.
  plug->LabelOutputChannel(1, nullptr);
  plug->LabelOutputChannel(5, "nowhere");
  EXPECT_STREQ(plug->GetInputChannel(0)->mLabel.Get(), "Left in");
  EXPECT_STREQ(plug->GetOutputChannel(1)->mLabel.Get(), "");
}

TEST(FrameworkHelpers, ExtraChannelsConnectOnlyWithSomewhereToWrite)
{
  auto plug = MakePlug(0, 0, false, "4-4");
  plug->ChangeBlockSize(8);
  plug->ConnectInputs(0, 4, true);
  plug->ConnectOutputs(0, 4, false); // every output points at its scratch
  plug->ConnectOutputs(0, 4, true);
  double a[8], b[8];
  double* ins[4] = {a, b, a, b};
  plug->BindInputBuffers(0, 4, ins);
  // Inputs 2 and 3 were bound, but the reset disconnects them and points their data slot back at
  // their scratch buffer. Output 3 stays connected because the block size gave it scratch to write
  // into.
  plug->ResetExtraChannelConnections();
  EXPECT_TRUE(plug->InputChannelIsConnected(1));
  EXPECT_FALSE(plug->InputChannelIsConnected(2));
  EXPECT_EQ(plug->GetInputChannel(2)->mScratch.Get(), *plug->GetInputChannel(2)->mDataSlot);
  EXPECT_TRUE(plug->OutputChannelIsConnected(3));

  // Before any block size, outputs have nothing to write into.
  auto bare = MakePlug(0, 0, false, "4-4");
  bare->ResetExtraChannelConnections();
  EXPECT_FALSE(bare->OutputChannelIsConnected(2));
  EXPECT_TRUE(bare->OutputChannelIsConnected(1)); // channels 0 and 1 are untouched
}

TEST(FrameworkHelpers, ProcessBlockAccumulateAddsToTheFloatOutputs)
{
  auto plug = MakePlug(0, 0, false);
  plug->ChangeBlockSize(4);
  float inL[4] = {0.25f, 0.25f, 0.25f, 0.25f}, inR[4] = {1, 2, 3, 4};
  float outL[4] = {0.5f, 0.5f, 0.5f, 0.5f}, outR[4] = {9, 9, 9, 9};
  float* ins[2] = {inL, inR};
  float* outs[2] = {outL, nullptr}; // the right output has no buffer bound
  plug->BindInputBuffersFloat(0, 2, ins, 4);
  plug->BindOutputBuffersFloat(0, 2, outs);
  // Each bound output gets its input added, 0.5 + 0.25 = 0.75 in every frame; the right output is
  // bound to null, so it is skipped and outR keeps its 9s.
  plug->ProcessBlockAccumulate(4);
  EXPECT_EQ(outL[0], 0.75f);
  EXPECT_EQ(outL[3], 0.75f);
  // A block of zero frames changes nothing.
  plug->ProcessBlockAccumulate(0);
  EXPECT_EQ(outL[0], 0.75f);
  EXPECT_EQ(outR[0], 9.0f);
}

TEST(FrameworkHelpers, ParameterExtras)
{
  IParam gain;
  gain.SetupDouble("Gain", 20.0, -60.0, 20.0, 0.1, "dB");
  // Linear gain is 10^(dB / 20): 20 dB gives 10, and -6 dB gives 10^-0.3 ≈ 0.501187.
  EXPECT_NEAR(gain.ValueAsLinearGain(), 10.0, 1e-9);
  gain.Set(-6.0);
  EXPECT_NEAR(gain.ValueAsLinearGain(), 0.501187, 1e-6);
  double lo = 0, hi = 0;
  gain.ReadRange(&lo, &hi);
  EXPECT_EQ(lo, -60.0);
  EXPECT_EQ(hi, 20.0);
  // Null out-pointers are accepted and are not written.
  gain.ReadRange(nullptr, nullptr);

  IParam mode;
  mode.SetupEnum("Mode", 0, 3);
  mode.AddDisplayText(0, "soft");
  mode.AddDisplayText(2, "hard");
  int value = -1;
  // DisplayTextAt counts the texts in the order they were added, not by value, so index 1 is
  // "hard" and its value 2 is written out.
  EXPECT_STREQ(mode.DisplayTextAt(1, &value), "hard");
  EXPECT_EQ(value, 2);
  EXPECT_STREQ(mode.DisplayTextAt(0, nullptr), "soft");
  // An index outside the two entries gives null and leaves the value as it was, as the last check
  // shows.
  EXPECT_EQ(mode.DisplayTextAt(2, &value), nullptr);
  EXPECT_EQ(mode.DisplayTextAt(-1, &value), nullptr);
  EXPECT_EQ(value, 2);
}

TEST(FrameworkHelpers, ClockTimerCountsProcessorTime)
{
  ClockTimer timer;
  // The first call only starts counting, far short of 60 s.
  EXPECT_FALSE(timer.IntervalElapsed(60.0));
  // Burn processor time until a short interval has passed.
  volatile double sink = 0.0;
  bool elapsed = false;
  for (int round = 0; round < 100000 && !elapsed; ++round)
  {
    for (int i = 0; i < 10000; ++i)
      sink = sink + std::sqrt(static_cast<double>(i));
    elapsed = timer.IntervalElapsed(0.01);
  }
  EXPECT_TRUE(elapsed);
  EXPECT_FALSE(timer.IntervalElapsed(0.5));           // counting starts again
  // At least 0.01 s of processor time was burnt, which is 10,000,000 ns.
  EXPECT_GE(ClockTimer::ProcessorTimeNs(), 10000000); // nanoseconds of processor time
}

TEST(FrameworkHelpers, BlankCharacters)
{
  for (char c : {'\t', '\n', '\r', ' '})
    EXPECT_TRUE(IsBlankCharacter(c)) << int(c);
  // Vertical tab and form feed are not blank here, unlike with std::isspace.
  for (char c : {'\v', '\f', 'a', '\0'})
    EXPECT_FALSE(IsBlankCharacter(c)) << int(c);
}

TEST(FrameworkHelpers, LogTagsAndLines)
{
  const struct
  {
    const char* mA;
    const char* mB;
    const char* mTag;
  } cases[] = {{"ABCDEFGH", "0123456789", "[ABCEF 01234]"},
               {"ABC", "XY", "[ABC XY]"},
               {"ABCD", "", "[ABC ]"},
               {nullptr, nullptr, "[ ]"}};
  // The cases pin the tag format: both parts inside brackets with one space between them, long
  // parts shortened, and null parts printed as empty.
  for (const auto& c : cases)
  {
    WDL_String tag;
    FormatLogTag(c.mA, c.mB, &tag);
    EXPECT_STREQ(tag.Get(), c.mTag);
  }
  const WDL_String first = FormatLogLine("ABC", "XY", "12:00");
  // A null time leaves only the separating space before the tag.
  const WDL_String second = FormatLogLine("DEF", "Z", nullptr);
  EXPECT_STREQ(first.Get(), "12:00 [ABC XY]"); // each call has its own result
  EXPECT_STREQ(second.Get(), " [DEF Z]");
}
