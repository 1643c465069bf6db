#pragma once

namespace qv::dsp
{

// One digital second-order section, normalised so that a0 = 1:
//   y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
// The default is the identity section.
struct BiquadCoefficients
{
  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
};

// One analog section in the Laplace domain, on a frequency scale where the
// design's cutoff is 1 rad/s: (b2 s^2 + b1 s + b0) / (a2 s^2 + a1 s + a0).
// A first-order section has b2 = a2 = 0.
struct AnalogSection
{
  double b2, b1, b0;
  double a2, a1, a0;
};

} // namespace qv::dsp
