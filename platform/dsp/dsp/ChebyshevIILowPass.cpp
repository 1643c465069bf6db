#include "dsp/ChebyshevIILowPass.h"

#include <cmath>
#include <complex>

#include "dsp/Bilinear.h"

namespace qv::dsp
{

int DesignChebyshevIILowPass(int order, double sampleRate, double cutoff, double stopbandDb,
                             BiquadCoefficients* out)
{
  const double scale = PrewarpedScale(sampleRate, cutoff);
  if (order < 1 || scale <= 0.0 || !std::isfinite(stopbandDb) || stopbandDb <= 0.0)
  {
    return -1;
  }
  // |H(jw)|^2 = 1 / (1 + 1 / (eps^2 T_N(1/w)^2)) with the stopband edge at
  // 1 rad/s; eps is chosen so that the gain there is -stopbandDb.
  const double pi = 3.14159265358979323846;
  const double invEps = std::sqrt(std::pow(10.0, stopbandDb / 10.0) - 1.0);
  const double mu = std::asinh(invEps) / order;
  int count = 0;
  for (int k = 1; k <= order / 2; ++k)
  {
    const double theta = (2.0 * k - 1.0) * pi / (2.0 * order);
    // The poles are the reciprocals of the Chebyshev type I poles, the zeros
    // lie on the imaginary axis at 1 / cos(theta).
    const std::complex<double> chebyshevI(-std::sinh(mu) * std::sin(theta),
                                          std::cosh(mu) * std::cos(theta));
    const std::complex<double> pole = 1.0 / chebyshevI;
    const double zero = 1.0 / std::cos(theta);
    const double poleMag2 = std::norm(pole);
    const double zero2 = zero * zero;
    const double gain = poleMag2 / zero2; // unity gain at DC
    out[count++] =
        BilinearTransform({gain, 0.0, gain * zero2, 1.0, -2.0 * pole.real(), poleMag2}, scale);
  }
  if (order % 2 == 1)
  {
    // The real pole; its zero lies at infinity.
    const double pole = 1.0 / std::sinh(mu);
    out[count++] = BilinearTransform({0.0, 0.0, pole, 0.0, 1.0, pole}, scale);
  }
  return count;
}

} // namespace qv::dsp
