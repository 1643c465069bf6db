#include "IMidiEvent.h"

namespace
{
uint8_t Low8(int v)
{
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
  if (value > 0.0) v = value >= 1.0 ? 127 : static_cast<int>(value * 127.0);
  mData2 = Low8(v);
}
