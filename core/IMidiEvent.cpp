/*
 * Builds and decodes three-byte channel messages. The setters OR the channel into the status byte
 * and keep the low 8 bits of every number; the decoders work out the kind from the status byte's
 * high nibble before they read a data byte. Also names message kinds and writes system-exclusive
 * bytes as hex text.
 */
#include "IMidiEvent.h"

namespace
{
uint8_t Low8(int v)
{
  // Masking after the unsigned cast keeps the low byte even of a negative number: -1 becomes 0xFF.
  return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFFu);
}
} // namespace

void IMidiEvent::ClearFields()
{
  mOffset = 0;
  mStatus = mData1 = mData2 = 0;
}

void IMidiEvent::SetNoteOn(int note, int velocity, int offset, int channel)
{
  mStatus = Low8(0x90 | channel);
  mData1 = Low8(note);
  mData2 = Low8(velocity);
  mOffset = offset;
}

void IMidiEvent::SetNoteOff(int note, int offset, int channel)
{
  mStatus = Low8(0x80 | channel);
  mData1 = Low8(note);
  mData2 = 0;
  mOffset = offset;
}

void IMidiEvent::SetControlChange(int controller, double value, int channel)
{
  mOffset = 0;
  mStatus = Low8(0xB0 | channel);
  mData1 = Low8(controller);
  // Truncated towards zero; out-of-range and NaN values are held to 0..127.
  int v = 0;
  // Example: 0.5 * 127 = 63.5, stored as 63; 1.0 or more goes straight to 127.
  if (value > 0.0) v = value >= 1.0 ? 127 : static_cast<int>(value * 127.0);
  mData2 = Low8(v);
}

void IMidiEvent::SetPitchWheel(int channel, double value)
{
  mOffset = 0;
  mStatus = Low8(0xE0 | channel);
  int p = 8192;
  if (value == value) // a value that is not a number gives the centre
  {
    const double v = value * 8192.0;
    // Example: 0.5 gives 4096 + 8192 = 12288, which is split below into data 1 = 0 (the low 7
    // bits) and data 2 = 96 (the high 7 bits).
    p = v <= -8192.0 ? 0 : (v >= 8191.0 ? 16383 : static_cast<int>(v) + 8192);
  }
  mData1 = Low8(p & 0x7F);
  mData2 = Low8(p >> 7);
}

int IMidiEvent::MessageKind() const
{
  // Status bytes 0x80..0xEF are channel messages; system messages (0xF0 and up) and bytes below
  // 0x80 decode as kind 0.
  return (mStatus >= 0x80 && mStatus <= 0xEF) ? mStatus >> 4 : 0;
}

int IMidiEvent::KeyNumber() const
{
  const int kind = MessageKind();
  // Polyphonic aftertouch (kind 10) also carries a key in data 1.
  return (kind == 8 || kind == 9 || kind == 10) ? mData1 : -1;
}

int IMidiEvent::NoteVelocity() const
{
  const int kind = MessageKind();
  return (kind == 8 || kind == 9) ? mData2 : -1;
}

int IMidiEvent::KeyPressure() const
{
  return MessageKind() == 10 ? mData2 : -1;
}

int IMidiEvent::ChannelPressure() const
{
  return MessageKind() == 13 ? mData1 : -1;
}

int IMidiEvent::ProgramNumber() const
{
  return MessageKind() == 12 ? mData1 : -1;
}

double IMidiEvent::PitchWheelPosition() const
{
  if (MessageKind() != 14) return 0.0;
  // Undoes SetPitchWheel's split, with data 2 as the high 7 bits: 0/0 gives -1.0 and 127/127 gives
  // 8191/8192.
  return (mData2 * 128 + mData1 - 8192) / 8192.0;
}

double IMidiEvent::ControllerValue(int controller) const
{
  return (MessageKind() == 11 && mData1 == controller) ? mData2 / 127.0 : -1.0;
}

const char* MidiMessageKindName(int kind)
{
  switch (kind)
  {
  case 0:
    return "none";
  case 8:
    return "noteoff";
  case 9:
    return "noteon";
  case 10:
    return "aftertouch";
  case 11:
    return "controlchange";
  case 12:
    return "programchange";
  case 13:
    return "channelaftertouch";
  case 14:
    return "pitchwheel";
  default:
    return "unknown";
  }
}

void SysExMessage::ClearFields()
{
  mOffset = 0;
  mSize = 0;
  mData = nullptr;
}

char* SysExBytesAsHex(char* text, int textSize, const uint8_t* bytes, int count)
{
  if (!text || textSize <= 0) return text;
  text[0] = 0;
  if (!bytes || count <= 0 || textSize < 3) return text;
  static const char kDigits[] = "0123456789ABCDEF";
  // Each byte takes three characters (two digits and a blank), so a textSize of 10 holds 3 bytes
  // in 9 characters.
  const int n = count < textSize / 3 ? count : textSize / 3;
  for (int i = 0; i < n; ++i)
  {
    text[3 * i] = kDigits[bytes[i] >> 4];
    text[3 * i + 1] = kDigits[bytes[i] & 0x0F];
    text[3 * i + 2] = ' ';
  }
  text[3 * n - 1] = 0; // the last blank becomes the terminator
  return text;
}
