#pragma once
// ParamValueChunk: the parameter state chunk. The current plain value of
// every parameter, in index order, as an 8-byte little-endian IEEE double;
// no header, count or version. It may start anywhere in a StateBlob.
// Stateless helpers, any thread.

class StateBlob;

struct ParamValueChunk
{
  static constexpr int kBytesPerValue = 8;

  // The chunk's length for that many parameters.
  static int Size(int paramCount) { return paramCount > 0 ? kBytesPerValue * paramCount : 0; }

  // Whether blob holds a whole chunk of paramCount values at position and
  // every value is a finite number: the check before anything is applied.
  static bool IsReadable(const StateBlob& blob, int position, int paramCount);
};
