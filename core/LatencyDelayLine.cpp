/*
 * Delays each channel through its own ring of length frames, read and overwritten at one write
 * position shared by all channels.
 */
#include "LatencyDelayLine.h"

LatencyDelayLine::LatencyDelayLine(int inputCount, int outputCount, int length)
    : mNumIn(inputCount > 0 ? inputCount : 0), mNumOut(outputCount > 0 ? outputCount : 0)
{
  SetLength(length);
}

void LatencyDelayLine::SetLength(int length)
{
  if (length < 0) length = 0;
  const long long samples = static_cast<long long>(length) * mNumIn;
  // The ring's byte size must fit in an int. With 2 inputs, lengths of 134217728 frames or more
  // are refused.
  if (samples > 0x7fffffffLL / static_cast<long long>(sizeof(double)) ||
      (samples > 0 && !mRing.Resize(static_cast<int>(samples))))
  {
    // No room for the ring: no delay rather than a ring of the wrong size.
    mRing.Resize(0);
    mLength = 0;
    mWritePos = 0;
    return;
  }
  if (samples == 0) mRing.Resize(0);
  // Because the ring is zeroed, the first length frames after a resize come out silent.
  mRing.Zero();
  mLength = length;
  mWritePos = 0;
}

void LatencyDelayLine::Process(double** inputs, double** outputs, int frames)
{
  if (mLength <= 0 || frames <= 0 || !inputs || !outputs) return;
  const int channels = mNumIn < mNumOut ? mNumIn : mNumOut;
  double* ring = mRing.Get();
  for (int s = 0; s < frames; ++s)
  {
    for (int c = 0; c < channels; ++c)
    {
      double* in = inputs[c];
      double* out = outputs[c];
      if (!in || !out) continue;
      // This cell holds what the channel received length frames ago; it is sent out and then
      // replaced by the new sample.
      double& cell = ring[c * mLength + mWritePos];
      const double x = in[s]; // read before writing: in and out may alias
      out[s] = cell;
      cell = x;
    }
    if (++mWritePos >= mLength) mWritePos = 0;
  }
}
