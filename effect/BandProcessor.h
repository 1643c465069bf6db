#pragma once

#include <cstdint>

#include "DcBlocker.h"

// Distorts the signal of one frequency band: interleaved stereo doubles at the
// oversampled rate. Three stages run in parallel on copies of the band input:
// a saturator followed by a DC blocker, a bit reducer and an exciter. Each
// stage is mixed with the dry input by its wet amount, each mix is scaled by
// 0.33, and the three are summed. A bypassed stage contributes its dry input,
// so with all three bypassed the band comes out at 0.99 times its input.
//
// The fields are written by the effect's block processing and parameter hook
// (under the plug-in's lock); processing runs on the audio thread and never
// allocates.
struct BandProcessor
{
  int32_t mRate = 44100;
  double mGain = 1.0;
  double mDcOffset = 0.0;
  int32_t mBits = 24;
  DcBlocker mDcBlocker;
  double mEven = 1.0;
  double mOdd = 1.0;
  double mSatWet = 1.0;
  double mBitWet = 1.0;
  double mExcWet = 1.0;
  bool mSatBypass = false;
  bool mBitBypass = false;
  bool mExcBypass = false;

  BandProcessor() { mDcBlocker.SetRate(mRate); }

  // Stores the (oversampled) rate and recomputes the DC blocker for it.
  void SetRate(int rate);

  // Runs the band in place on count doubles (count / 2 interleaved frames).
  void Process(double* buffer, int count) { Process(buffer, buffer, count); }

  // The same from in into out; in and out may be the same buffer.
  void Process(const double* in, double* out, int count);

  // Saturator curve on count doubles, then the DC blocker on count / 2 frames.
  void Saturate(double* values, int count);

  // Exciter polynomial on count doubles.
  void Excite(double* values, int count);

private:
  template <bool Saturate, bool Reduce, bool Excite>
  void Run(const double* in, double* out, int frames);
};
