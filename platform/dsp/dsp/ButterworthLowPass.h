#pragma once

#include "dsp/StereoBiquadCascade.h"

namespace qv::dsp
{

// Designs a Butterworth low-pass of the given order (1 or more) whose -3 dB
// point is at cutoff, into (order + 1) / 2 sections. Returns the number of
// sections, or -1 (nothing written) when the order, sample rate or cutoff is
// not valid. Pure function, any thread.
int DesignButterworthLowPass(int order, double sampleRate, double cutoff, BiquadCoefficients* out);

// Two-channel Butterworth low-pass of order 1 to MaxOrder. Same thread rules
// as StereoBiquadCascade.
template <int MaxOrder> class ButterworthLowPass : public StereoBiquadCascade<(MaxOrder + 1) / 2>
{
public:
  // Designs the filter; the history is kept so the cutoff can move while the
  // filter runs. Returns false and changes nothing on an invalid request.
  bool Setup(int order, double sampleRate, double cutoff)
  {
    if (order < 1 || order > MaxOrder)
    {
      return false;
    }
    BiquadCoefficients sections[(MaxOrder + 1) / 2];
    const int count = DesignButterworthLowPass(order, sampleRate, cutoff, sections);
    if (count < 0)
    {
      return false;
    }
    this->SetSections(sections, count);
    return true;
  }
};

} // namespace qv::dsp
