// MIDI message helpers: pitch wheel, decoding, kind names, sending lists and
// system-exclusive dumps.

#include "IMidiEvent.h"
#include "PresetTestPlugs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace presettest;

TEST(MidiHelpers, PitchWheel)
{
  const struct
  {
    double mValue;
    int mData1, mData2;
  } cases[] = {{0.5, 0, 0x60}, {2.0, 0x7F, 0x7F}, {-2.0, 0, 0},           {1.0, 0x7F, 0x7F},
               {0.0, 0, 0x40}, {-1.0, 0, 0},      {std::nan(""), 0, 0x40}};
  for (const auto& c : cases)
  {
    IMidiEvent msg;
    msg.mOffset = 17;
    // Status is 0xE0 plus channel 3, and the offset is reset to 0. The value is clamped to -1..1,
    // mapped to 8192 + value * 8192 capped at 16383, and split into low 7 bits then high 7 bits:
    // 0.5 gives 12288 = 0x3000, so 0 and 0x60. NaN is treated as the centre, 0x40.
    msg.SetPitchWheel(3, c.mValue);
    EXPECT_EQ(msg.mStatus, 0xE3);
    EXPECT_EQ(msg.mOffset, 0);
    EXPECT_EQ(msg.mData1, c.mData1) << c.mValue;
    EXPECT_EQ(msg.mData2, c.mData2) << c.mValue;
  }
  IMidiEvent centre;
  centre.SetPitchWheel(0, 0.0);
  EXPECT_EQ(centre.PitchWheelPosition(), 0.0);
  IMidiEvent bottom;
  bottom.SetPitchWheel(0, -1.0);
  EXPECT_EQ(bottom.PitchWheelPosition(), -1.0);
  IMidiEvent top;
  top.SetPitchWheel(0, 1.0);
  // The position is (raw - 8192) / 8192, so the top raw value 16383 reads just below 1.
  EXPECT_EQ(top.PitchWheelPosition(), 8191.0 / 8192.0);
}

TEST(MidiHelpers, DecodingAnswersOnlyForItsKind)
{
  IMidiEvent msg;
  msg.SetNoteOn(60, 0, 5, 2);
  // The kind is the high nibble of the status, 9 for note on.
  EXPECT_EQ(msg.MessageKind(), 9);
  EXPECT_EQ(msg.ChannelNumber(), 2);
  EXPECT_EQ(msg.KeyNumber(), 60);
  EXPECT_EQ(msg.NoteVelocity(), 0); // velocity 0 is a velocity, not "none"
  // Accessors for other kinds answer -1, with ControllerValue -1.0 and PitchWheelPosition 0.0,
  // instead of reading the data bytes.
  EXPECT_EQ(msg.KeyPressure(), -1);
  EXPECT_EQ(msg.ProgramNumber(), -1);
  EXPECT_EQ(msg.ControllerValue(60), -1.0);
  EXPECT_EQ(msg.PitchWheelPosition(), 0.0);

  msg.SetControlChange(7, 1.0, 0);
  EXPECT_EQ(msg.ControllerValue(7), 1.0);
  // A controller value is given only for the controller number asked about.
  EXPECT_EQ(msg.ControllerValue(8), -1.0);
  EXPECT_EQ(msg.KeyNumber(), -1);

  const struct
  {
    uint8_t mStatus;
    int mKind;
  } statuses[] = {{0xF8, 0}, {0x45, 0}, {0xA1, 10}, {0xC0, 12}, {0xD0, 13}, {0xEF, 14}};
  for (const auto& s : statuses)
  {
    IMidiEvent m;
    m.mStatus = s.mStatus;
    m.mData1 = 11;
    m.mData2 = 22;
    EXPECT_EQ(m.MessageKind(), s.mKind) << int(s.mStatus);
    EXPECT_EQ(m.FirstDataByte(), 11);
    EXPECT_EQ(m.KeyNumber(), s.mKind == 10 ? 11 : -1);
    EXPECT_EQ(m.KeyPressure(), s.mKind == 10 ? 22 : -1);
    EXPECT_EQ(m.ProgramNumber(), s.mKind == 12 ? 11 : -1);
    EXPECT_EQ(m.ChannelPressure(), s.mKind == 13 ? 11 : -1);
  }
}

TEST(MidiHelpers, KindNames)
{
  // Kinds 0 and 8 to 14 have names; every other number, negative ones included, gives "unknown".
  EXPECT_STREQ(MidiMessageKindName(0), "none");
  EXPECT_STREQ(MidiMessageKindName(3), "unknown");
  EXPECT_STREQ(MidiMessageKindName(8), "noteoff");
  EXPECT_STREQ(MidiMessageKindName(9), "noteon");
  EXPECT_STREQ(MidiMessageKindName(10), "aftertouch");
  EXPECT_STREQ(MidiMessageKindName(11), "controlchange");
  EXPECT_STREQ(MidiMessageKindName(12), "programchange");
  EXPECT_STREQ(MidiMessageKindName(13), "channelaftertouch");
  EXPECT_STREQ(MidiMessageKindName(14), "pitchwheel");
  EXPECT_STREQ(MidiMessageKindName(15), "unknown");
  EXPECT_STREQ(MidiMessageKindName(-1), "unknown");
}

TEST(MidiHelpers, SendingAListPassesEveryMessage)
{
  auto plug = MakeThreeParamPlug();
  WDL_TypedBuf<IMidiEvent> list;
  // An empty list reports success.
  EXPECT_TRUE(plug->SendMidiEventsToHost(&list));
  IMidiEvent a, b;
  a.SetNoteOn(60, 100, 0, 0);
  b.SetNoteOff(60, 10, 0);
  list.Add(a);
  list.Add(b);
  EXPECT_FALSE(plug->SendMidiEventsToHost(&list)); // the adapter drops them
  // The adapter still records each message in order, so the second one is the note off on channel
  // 0, status 0x80.
  ASSERT_EQ(plug->mMidiSent.size(), 2u);
  EXPECT_EQ(plug->mMidiSent[1].mStatus, 0x80);
}

TEST(MidiHelpers, SysExHexDumpStaysInsideItsText)
{
  SysExMessage sysex;
  const uint8_t bytes[] = {0xF0, 0x7E, 0x7F, 0xF7};
  sysex.mData = bytes;
  sysex.mSize = 4;
  sysex.mOffset = 3;
  // ClearFields resets pointer, size and offset together.
  sysex.ClearFields();
  EXPECT_EQ(sysex.mData, nullptr);
  EXPECT_EQ(sysex.mSize, 0);
  EXPECT_EQ(sysex.mOffset, 0);

  const struct
  {
    int mSize;
    int mCount;
    const char* mText;
  } cases[] = {
      {11, 4, "F0 7E 7F"}, {12, 4, "F0 7E 7F F7"}, {40, 4, "F0 7E 7F F7"}, {3, 4, "F0"}, {2, 4, ""},
      {12, 0, ""},         {12, -3, ""},           {12, 2, "F0 7E"}};
  // The size counts the terminator, and each byte takes three characters, two digits and then a
  // space or the terminator: 12 holds all four bytes, 11 only three, 3 one and 2 none. A count of
  // zero or below writes an empty text.
  for (const auto& c : cases)
  {
    char text[48];
    // Filling the buffer with '#' makes any write at or past mSize visible to the loop below.
    std::memset(text, '#', sizeof(text));
    EXPECT_EQ(SysExBytesAsHex(text, c.mSize, bytes, c.mCount), text);
    EXPECT_STREQ(text, c.mText) << c.mSize << " " << c.mCount;
    for (int i = c.mSize; i < 48; ++i)
      ASSERT_EQ(text[i], '#') << "written past the text at " << i;
  }
  char untouched = '#';
  // With size 0, not even a terminator is written.
  SysExBytesAsHex(&untouched, 0, bytes, 4);
  EXPECT_EQ(untouched, '#');
  char text[8];
  // Null bytes give an empty text.
  EXPECT_STREQ(SysExBytesAsHex(text, 8, nullptr, 4), "");
}
