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
};
