#pragma once
// IMidiEvent: one MIDI message handed between the adapters and the plug-in
// object: frame offset within the block and three bytes. The builders store
// the low 8 bits of each number. Plain value, any thread.

#include <cstdint>

struct IMidiEvent
{
  int mOffset = 0;
  uint8_t mStatus = 0;
  uint8_t mData1 = 0;
  uint8_t mData2 = 0;

  void ClearFields();
  void SetNoteOn(int note, int velocity, int offset, int channel);
  void SetNoteOff(int note, int offset, int channel);
  // value 0..1 becomes 0..127 (truncated); the offset becomes 0.
  void SetControlChange(int controller, double value, int channel);
  // value -1..1 becomes 0..16383 around the centre 8192 (a value that is not
  // a number gives the centre); the offset becomes 0.
  void SetPitchWheel(int channel, double value);

  // Decoding (kind = status >> 4 for status 0x80..0xEF, else 0). The
  // accessors answer -1 (-1.0) when the message is not of their kind.
  int ChannelNumber() const { return mStatus & 0x0F; }
  int MessageKind() const;
  int KeyNumber() const;
  int NoteVelocity() const;
  int KeyPressure() const;
  int ChannelPressure() const;
  int ProgramNumber() const;
  // -1.0 .. 8191/8192 for a pitch-wheel message, else 0.0.
  double PitchWheelPosition() const;
  int FirstDataByte() const { return mData1; }
  // data 2 / 127 for a control change of that controller, else -1.0.
  double ControllerValue(int controller) const;
};

// The name of a message kind: "none", "noteoff", "noteon", "aftertouch",
// "controlchange", "programchange", "channelaftertouch", "pitchwheel", or
// "unknown".
const char* MidiMessageKindName(int kind);

// A system-exclusive message; the bytes belong to whoever sent it.
struct SysExMessage
{
  int mOffset = 0;
  int mSize = 0;
  const uint8_t* mData = nullptr;

  void ClearFields();
};

// Writes the first min(count, textSize / 3) bytes as "%02X" separated by
// blanks into text[textSize] and answers text. Null bytes, a count of 0 or
// less, or a text of fewer than 3 bytes give an empty text (nothing at all
// is written when textSize is 0 or less).
char* SysExBytesAsHex(char* text, int textSize, const uint8_t* bytes, int count);
