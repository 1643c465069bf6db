#pragma once

#include "dsp/BiquadCoefficients.h"

namespace qv::dsp
{

// Lowest and highest cutoff a design accepts, as fractions of the sample
// rate. A cutoff at or above the upper limit is designed at the limit, so a
// crossover set above the Nyquist frequency of a low host rate still gives a
// stable filter.
inline constexpr double kMinCutoffFraction = 1e-9;
inline constexpr double kMaxCutoffFraction = 0.49;

// Checks a design request and returns the prewarped frequency scale
// K = tan(pi * cutoff / sampleRate), or a negative value when the sample rate
// or cutoff is not a positive finite number. Pure function, any thread.
double PrewarpedScale(double sampleRate, double cutoff);

// Maps an analog section (cutoff at 1 rad/s) to the z-plane with the bilinear
// transform s = (z - 1) / (K (z + 1)), which puts the analog cutoff exactly on
// the digital cutoff whose prewarped scale is K. Pure function, any thread.
BiquadCoefficients BilinearTransform(const AnalogSection& section, double scale);

} // namespace qv::dsp
