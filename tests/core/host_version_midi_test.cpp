// Host identification, version words, trace time offsets, MIDI builders and
// fixed-size text fields.

#include "CorePlugFixture.h"
#include "IMidiEvent.h"
#include "IPlugHost.h"
#include "IPlugText.h"
#include "IPlugTrace.h"
#include "IPlugVersion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

// Matching ignores case ("ARDOUR", "Logic live") but not blanks, so "StudioOne" and "Pro Tools"
// match nothing. A name holding two table entries takes the host found first. Empty and null names
// both give kHostUnknown.
TEST(IdentifyHost, FirstSubstringOfTheTableDecides)
{
  const struct
  {
    const char* mName;
    int mCode;
  } cases[] = {
      {"Cubase", kHostCubase},
      {"Reaper", kHostReaper},
      {"Live", kHostAbletonLive},
      {"ProTools", kHostProTools},
      {"DigitalPerformer", kHostDigitalPerformer},
      {"GarageBand", kHostGarageBand},
      {"Standalone", kHostStandalone},
      {"StudioOne", kHostUnknown},
      {"PreSonus Studio One", kHostStudioOne},
      {"", kHostUnknown},
      {nullptr, kHostUnknown},
      {"Pro Tools", kHostUnknown}, // the blank prevents the "protools" hit
      {"Nuendo with Cubase inside", kHostCubase},
      {"Logic live", kHostAbletonLive},
      {"ARDOUR", kHostArdour},
      {"VST3PluginTestHost", kHostVST3TestHost},
      {"Cakewalk by BandLab", kHostSonar},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IdentifyHost(c.mName), c.mCode) << (c.mName ? c.mName : "(null)");
}

// Both names hold 300 bytes, so the cut is reached before the terminator.
TEST(IdentifyHost, LongNameIsCutNotOverrun)
{
  // The name is looked at up to 255 bytes: a hit beyond that is not seen.
  std::string name(300, 'x');
  // "Reaper" fills bytes 10 to 15, well inside the part that is examined.
  name.replace(10, 6, "Reaper");
  name.replace(280, 6, "Cubase");
  EXPECT_EQ(IdentifyHost(name.c_str()), kHostReaper);
  // With only the late "Cubase" at bytes 280 to 285, nothing is found and the result is unknown.
  std::string late(300, 'x');
  late.replace(280, 6, "Cubase");
  EXPECT_EQ(IdentifyHost(late.c_str()), kHostUnknown);
}

// A new plug reports kHostUninit until SetHost is called. The upper-case "REAPER" still
// identifies, and the version word comes back exactly as passed.
TEST(SetHost, StoresCodeAndVersion)
{
  auto plug = MakeTestPlug(0);
  EXPECT_EQ(plug->QueryHost(), kHostUninit);
  plug->SetHost("REAPER", 0x00060203);
  EXPECT_EQ(plug->QueryHost(), kHostReaper);
  EXPECT_EQ(plug->HostVersion(), 0x00060203);
}

// The version word holds the major number in its upper 16 bits and minor and revision in one byte
// each: 0x000A0B0C gives 10, 11, 12. VersionAsDecimal gives major * 10000 + minor * 100 +
// revision, so 0x00010101 is 10101. An all-ones word, which is -1 as an int, still formats as
// 65535.255.255.
TEST(VersionWord, SplitsDecimalAndText)
{
  int major = -1, minor = -1, revision = -1;
  SplitVersionWord(0x000A0B0C, &major, &minor, &revision);
  EXPECT_EQ(major, 10);
  EXPECT_EQ(minor, 11);
  EXPECT_EQ(revision, 12);
  EXPECT_EQ(VersionAsDecimal(0x00010101), 10101);
  char text[kVersionTextSize];
  FormatVersionText(0x00010100, text);
  EXPECT_STREQ(text, "v1.1.0");
  FormatVersionText(static_cast<int>(0xFFFFFFFFu), text);
  EXPECT_STREQ(text, "v65535.255.255");
}

// The result is local minus UTC in minutes, built only from tm_yday, tm_hour and tm_min. Any
// change of day-of-year counts as one day either way, including the wrap from day 364 or 365 back
// to day 0.
TEST(TraceTimestamp, OffsetAcrossDayAndYearChanges)
{
  // Only day-of-year, hour and minute are set; every other field stays zero.
  auto at = [](int yday, int hour, int minute)
  {
    std::tm t = {};
    t.tm_yday = yday;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
  };
  EXPECT_EQ(TraceUtcOffsetMinutes(at(100, 13, 0), at(100, 12, 0)), 60);
  // 7:30 minus 12:00 is -4.5 hours, so -270.
  EXPECT_EQ(TraceUtcOffsetMinutes(at(100, 7, 30), at(100, 12, 0)), -270);
  EXPECT_EQ(TraceUtcOffsetMinutes(at(101, 1, 0), at(100, 23, 0)), 120); // local is a day ahead
  EXPECT_EQ(TraceUtcOffsetMinutes(at(99, 20, 0), at(100, 2, 0)), -360); // local a day behind
  // Local 09:00 on day 0 lies one day after UTC 23:00: 9 + 24 - 23 = 10 hours, so 600.
  EXPECT_EQ(TraceUtcOffsetMinutes(at(0, 9, 0), at(364, 23, 0)), 600);   // local in the new year
  EXPECT_EQ(TraceUtcOffsetMinutes(at(365, 14, 0), at(0, 0, 0)), -600);  // local in the old year

  // This reads the real clock, so only the layout is checked: 20 characters with the offset sign
  // at index 15.
  const std::string stamp = TraceTimestamp();
  ASSERT_EQ(stamp.size(), std::strlen("20261214 06:29 +0000"));
  EXPECT_TRUE(stamp[15] == '+' || stamp[15] == '-');
}

// The controller value 0..1 is scaled to 0..127 by truncation: 0.999 * 127 = 126.87 gives 126. The
// status is 0xB0 with the channel in its low bits.
TEST(IMidiEvent, BuildersFillStatusDataAndOffset)
{
  IMidiEvent msg;
  // The offset is set to 99 first, so the builder's reset to 0 shows.
  msg.mOffset = 99;
  msg.SetControlChange(7, 1.0, 0);
  EXPECT_EQ(msg.mStatus, 0xB0);
  EXPECT_EQ(msg.mData1, 7);
  EXPECT_EQ(msg.mData2, 127);
  EXPECT_EQ(msg.mOffset, 0);
  msg.SetControlChange(7, 0.999, 2);
  EXPECT_EQ(msg.mStatus, 0xB2);
  EXPECT_EQ(msg.mData2, 126);
  // Out-of-range values stay valid data bytes.
  msg.SetControlChange(7, 2.0, 0);
  EXPECT_EQ(msg.mData2, 127);
  msg.SetControlChange(7, -0.5, 0);
  EXPECT_EQ(msg.mData2, 0);

  // Judged by the results, the arguments are note 60, offset 12 and channel 1, giving status 0x81
  // and velocity 0.
  msg.SetNoteOff(60, 12, 1);
  EXPECT_EQ(msg.mStatus, 0x81);
  EXPECT_EQ(msg.mData1, 60);
  EXPECT_EQ(msg.mData2, 0);
  EXPECT_EQ(msg.mOffset, 12);
  // Channel 15 in the low bits gives status 0x9F.
  msg.SetNoteOn(64, 100, 5, 15);
  EXPECT_EQ(msg.mStatus, 0x9F);
  EXPECT_EQ(msg.mData2, 100);
  // The OR of the four fields is 0 only if every one of them is 0.
  msg.ClearFields();
  EXPECT_EQ(msg.mStatus | msg.mData1 | msg.mData2 | msg.mOffset, 0);
}

// The fixture records what reaches the host in mMidiSent. Without an override, MidiReceived
// forwards the event there unchanged.
TEST(IMidiEvent, DefaultMidiReceivedGoesToTheHost)
{
  auto plug = MakeTestPlug(0);
  IMidiEvent msg;
  msg.SetNoteOn(60, 90, 3, 0);
  plug->MidiReceived(&msg);
  ASSERT_EQ(plug->mMidiSent.size(), 1u);
  EXPECT_EQ(plug->mMidiSent[0].mData1, 60);
}

// The 8-byte field takes 7 characters plus a terminator. The '#' fill shows that the terminator is
// written. A null source gives an empty text.
TEST(TextFields, LongTextsAreCutToFitAtACharacterBoundary)
{
  char field[8];
  std::memset(field, '#', sizeof(field));
  CopyTextField(field, "abcdefghijkl");
  EXPECT_STREQ(field, "abcdefg");
  CopyTextField(field, nullptr);
  EXPECT_STREQ(field, "");
  // "abcde" + a three-byte character does not fit in 7 bytes: it is left out whole.
  CopyTextField(field, "abcde\xE2\x82\xAC");
  EXPECT_STREQ(field, "abcde");
  // "abcd" plus three bytes is 7 bytes, so the UTF-8 character is kept.
  CopyTextField(field, "abcd\xE2\x82\xAC"); // exactly fits
  EXPECT_STREQ(field, "abcd\xE2\x82\xAC");
}

// Each of the three names, 300 bytes long, comes back cut to 127 characters.
TEST(TextFields, PlugNamesAreCut)
{
  const std::string longName(300, 'n');
  IPlugDescription d;
  d.mEffectName = d.mProductName = d.mMfrName = longName.c_str();
  d.mChannelIO = "1-1";
  EffectOfflineAdapter plug(d);
  EXPECT_EQ(std::strlen(plug.EffectName()), 127u);
  EXPECT_EQ(std::strlen(plug.ProductName()), 127u);
  EXPECT_EQ(std::strlen(plug.MfrName()), 127u);
}
