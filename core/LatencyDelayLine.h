#pragma once
// LatencyDelayLine: delays each input channel by a fixed number of frames
// into the output channel of the same index, so that bypass keeps the
// latency the plug-in reports. Input and output buffers may be the same
// memory. Process runs on the audio thread without allocating; SetLength
// allocates and belongs to set-up.

#include "WDL_TypedBuf.h"

class LatencyDelayLine
{
public:
  LatencyDelayLine(int inputCount, int outputCount, int length);

  // New length in frames (negative counts as 0): ring resized, zeroed,
  // write position 0.
  void SetLength(int length);
  // Each output c below both counts gets its input delayed by the length.
  // Outputs at or above the input count are left as they are. Does nothing
  // while the length is 0. Null channel buffers are skipped.
  void Process(double** inputs, double** outputs, int frames);

  int Length() const { return mLength; }
  int WritePosition() const { return mWritePos; }

  WDL_TypedBuf<double> mRing; // channel c at c * length .. c * length + length - 1
  int mWritePos = 0;
  int mNumIn;
  int mNumOut;
  int mLength = 0;
};
