#pragma once

#include "dsp/StereoBiquadCascade.h"

namespace qv::dsp
{

// Designs a Chebyshev type II (inverse Chebyshev) low-pass of the given order
// (1 or more): flat passband with unity gain at DC, equiripple stopband.
// cutoff is the stopband edge, the frequency where the attenuation first
// reaches stopbandDb (a positive number of decibels). Writes (order + 1) / 2
// sections and returns their number, or -1 (nothing written) when a
// parameter is not valid. Pure function, any thread.
int DesignChebyshevIILowPass(int order, double sampleRate, double cutoff, double stopbandDb,
                             BiquadCoefficients* out);

// Two-channel Chebyshev type II low-pass of order 1 to MaxOrder. Same thread
// rules as StereoBiquadCascade.
template <int MaxOrder> class ChebyshevIILowPass : public StereoBiquadCascade<(MaxOrder + 1) / 2>
{
public:
  // Designs the filter; the history is kept. Returns false and changes
  // nothing on an invalid request.
  bool Setup(int order, double sampleRate, double cutoff, double stopbandDb)
  {
    if (order < 1 || order > MaxOrder)
    {
      return false;
    }
    BiquadCoefficients sections[(MaxOrder + 1) / 2];
    const int count = DesignChebyshevIILowPass(order, sampleRate, cutoff, stopbandDb, sections);
    if (count < 0)
    {
      return false;
    }
    this->SetSections(sections, count);
    return true;
  }
};

} // namespace qv::dsp
