#include "dsp/ButterworthHighPass.h"

#include <cmath>

#include "dsp/Bilinear.h"

namespace qv::dsp
{

int DesignButterworthHighPass(int order, double sampleRate, double cutoff, BiquadCoefficients* out)
{
  const double scale = PrewarpedScale(sampleRate, cutoff);
  if (order < 1 || scale <= 0.0)
  {
    return -1;
  }
  // The low-pass prototype with s replaced by 1 / s: each pair gives
  // s^2 / (s^2 + 2 sin(theta) s + 1), an odd order adds s / (s + 1).
  const double pi = 3.14159265358979323846;
  int count = 0;
  for (int k = 1; k <= order / 2; ++k)
  {
    const double damping = 2.0 * std::sin((2.0 * k - 1.0) * pi / (2.0 * order));
    out[count++] = BilinearTransform({1.0, 0.0, 0.0, 1.0, damping, 1.0}, scale);
  }
  if (order % 2 == 1)
  {
    out[count++] = BilinearTransform({0.0, 1.0, 0.0, 0.0, 1.0, 1.0}, scale);
  }
  return count;
}

} // namespace qv::dsp
