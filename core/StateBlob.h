#pragma once
// StateBlob: a growable byte buffer for saved state (storage grows in steps
// of 4096 bytes). Writers append; readers are given a position and get the
// position after what they read, or -1 (and nothing copied) when the bytes
// are not all there. Numbers are stored little-endian, whatever the machine.
// Not synchronised: used by one thread at a time, under the plug-in's lock
// where it holds the plug-in's state.

#include "WDL_HeapBuf.h"

#include <cstdint>

class StateBlob
{
public:
  StateBlob() = default;

  int Size() const { return mBuf.GetSize(); }
  // The bytes, or null while the size is 0.
  const uint8_t* Data() const { return static_cast<const uint8_t*>(mBuf.Get()); }
  uint8_t* Data() { return static_cast<uint8_t*>(mBuf.Get()); }

  // Sets the size to n bytes, keeping the first min(old, n); false (nothing
  // changed) when the storage cannot grow.
  bool Resize(int n);
  void Clear() { mBuf.Resize(0); }

  // Appends n bytes; false (nothing changed) when the storage cannot grow.
  bool PutBytes(const void* bytes, int n);
  bool PutInt32(int32_t v);
  bool PutDouble(double v);

  // Reads n bytes at position; the position after them, or -1 with nothing
  // copied when position < 0 or the blob ends before position + n.
  int GetBytes(void* out, int n, int position) const;
  int GetInt32(int32_t* v, int position) const;
  int GetDouble(double* v, int position) const;

private:
  WDL_HeapBuf mBuf{4096};
};
