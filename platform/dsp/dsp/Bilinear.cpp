#include "dsp/Bilinear.h"

#include <cmath>

namespace qv::dsp
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
} // namespace

double PrewarpedScale(double sampleRate, double cutoff)
{
  if (!std::isfinite(sampleRate) || !std::isfinite(cutoff) || sampleRate <= 0.0 || cutoff <= 0.0)
  {
    return -1.0;
  }
  double fraction = cutoff / sampleRate;
  if (fraction < kMinCutoffFraction)
  {
    fraction = kMinCutoffFraction;
  }
  else if (fraction > kMaxCutoffFraction)
  {
    fraction = kMaxCutoffFraction;
  }
  return std::tan(kPi * fraction);
}

BiquadCoefficients BilinearTransform(const AnalogSection& s, double k)
{
  const double k2 = k * k;
  double nb0, nb1, nb2, na0, na1, na2;
  if (s.a2 == 0.0 && s.b2 == 0.0)
  {
    // First order: multiply through by K (z + 1) so no pole-zero pair at
    // z = -1 is left to cancel numerically.
    nb0 = s.b1 + s.b0 * k;
    nb1 = -s.b1 + s.b0 * k;
    nb2 = 0.0;
    na0 = s.a1 + s.a0 * k;
    na1 = -s.a1 + s.a0 * k;
    na2 = 0.0;
  }
  else
  {
    // Second order: multiply through by K^2 (z + 1)^2.
    nb0 = s.b2 + s.b1 * k + s.b0 * k2;
    nb1 = 2.0 * (s.b0 * k2 - s.b2);
    nb2 = s.b2 - s.b1 * k + s.b0 * k2;
    na0 = s.a2 + s.a1 * k + s.a0 * k2;
    na1 = 2.0 * (s.a0 * k2 - s.a2);
    na2 = s.a2 - s.a1 * k + s.a0 * k2;
  }
  BiquadCoefficients c;
  c.b0 = nb0 / na0;
  c.b1 = nb1 / na0;
  c.b2 = nb2 / na0;
  c.a1 = na1 / na0;
  c.a2 = na2 / na0;
  return c;
}

} // namespace qv::dsp
