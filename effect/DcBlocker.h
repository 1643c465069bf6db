#pragma once

// First-order high-pass with its corner at 10 Hz, for the two channels of
// interleaved frames (index 0 left, 1 right). Removes the constant that the
// saturator's DC offset leaves. Plain record; runs on the audio thread.
struct DcBlocker
{
  double mLastOut[2] = {0.0, 0.0};
  double mLastIn[2] = {0.0, 0.0};
  double mA0 = 0.0;
  double mA1 = 0.0;
  double mB1 = 0.0;

  // Recomputes the coefficients for a sample rate; the history is kept.
  void SetRate(int rate);

  // One sample of one channel. A tiny constant keeps the history out of the
  // denormal range.
  double Step(int channel, double sample)
  {
    const double x = sample + 1e-23;
    const double y = (x * mA0 + mLastIn[channel] * mA1) + mLastOut[channel] * mB1;
    mLastIn[channel] = x;
    mLastOut[channel] = y;
    return y;
  }

  // Filters frameCount interleaved frames in place.
  void Process(double* frames, int frameCount)
  {
    for (int f = 0; f < frameCount; ++f)
    {
      frames[2 * f] = Step(0, frames[2 * f]);
      frames[2 * f + 1] = Step(1, frames[2 * f + 1]);
    }
  }
};
