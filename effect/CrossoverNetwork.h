#pragma once

#include "dsp/ButterworthHighPass.h"
#include "dsp/ButterworthLowPass.h"

// Splits the signal into a low, a mid and a high band with eight second-order
// Butterworth filters: each band edge is two identical sections in series.
// "Freq. Low" drives the low band's low-passes and the mid band's high-passes,
// "Freq. High" the high band's high-passes and the mid band's low-passes.
// Audio thread, under the plug-in's lock; never allocates.
class CrossoverNetwork
{
public:
  using LowPass = qv::dsp::ButterworthLowPass<2>;
  using HighPass = qv::dsp::ButterworthHighPass<2>;

  // Number of filters each crossover frequency drives.
  static constexpr int kFiltersPerEdge = 4;

  // Designs filter `which` (0 to 3) of the low edge: mLowBandLP1,
  // mLowBandLP2, mMidBandHP1, mMidBandHP2. The cutoff is a fraction of the
  // rate the bands run at.
  void SetupLowEdge(int which, double cutoffFraction);

  // Designs filter `which` (0 to 3) of the high edge: mHighBandHP1,
  // mHighBandHP2, mMidBandLP1, mMidBandLP2.
  void SetupHighEdge(int which, double cutoffFraction);

  // Filters frameCount interleaved frames of in into the three band buffers.
  void Split(const double* in, double* low, double* mid, double* high, int frameCount);

  // Whether all eight filters are designed (each has its one section).
  bool IsDesigned() const;

  LowPass mLowBandLP1, mLowBandLP2;
  HighPass mHighBandHP1, mHighBandHP2;
  LowPass mMidBandLP1;
  HighPass mMidBandHP1;
  LowPass mMidBandLP2;
  HighPass mMidBandHP2;
};
