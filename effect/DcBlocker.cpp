#include "DcBlocker.h"

#include <cmath>

void DcBlocker::SetRate(int rate)
{
  // The ratio is taken in single precision on purpose: the coefficients are
  // part of the effect's sound and of its stored golden outputs.
  const double x = static_cast<double>(10.0f / static_cast<float>(rate));
  const double pole = std::pow(2.718281828459045, x * -6.283185307179586);
  mA0 = (pole + 1.0) * 0.5;
  mA1 = (pole + 1.0) * -0.5;
  mB1 = pole;
}
