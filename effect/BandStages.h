#pragma once

#include <cstdint>

// The sample-level curves of the three band stages. Pure functions; the
// operation order is part of the sound and is kept exactly.

// Saturator curve after input gain and DC offset: odd without offset, slope
// 0.9688 at zero, and a gentle slope of 0.1071 for large inputs instead of a
// hard clip.
inline double SaturateSample(double v, double gain, double dcOffset) {
  const double u = v * gain + dcOffset;
  return u / ((u * 0.37011709966) * u + 1.1605589854) + u * 0.1071000671;
}

// Exciter polynomial: powers 2, 4 and 6 weighted by even * 0.2, powers 3, 5
// and 7 by odd, the amounts on the parameters' 0 to 100 scale.
inline double ExciteSample(double x, double even, double odd) {
  const double a = x * x;
  const double evenPart = ((0.25 * a * a + 0.5 * a) + 0.16 * a * a * a) * even * 0.2;
  const double oddPart = ((0.33 * x * a - 0.2 * x * a * a) - 0.142 * x * a * a * a) * odd;
  return (evenPart + x) - oddPart;
}

// Quantiser step count of a bit depth: 2^(bits - 1), the shift taken modulo
// 32 as on the 32-bit integer it is computed in, so depth 0 gives -2^31.
inline double BitReducerScale(int32_t bits) {
  const int shift = static_cast<int>(static_cast<uint32_t>(bits - 1) & 31u);
  return shift == 31 ? -2147483648.0 : static_cast<double>(int32_t{1} << shift);
}

// Truncates scale * v toward zero to a 32-bit integer and scales back. A
// product outside the 32-bit range (or NaN) gives -2^31, the value the
// processor's conversion yields; the check keeps the conversion defined.
// inverseScale must be 1 / scale; as the scale is a power of two, the
// multiplication gives exactly the quotient.
inline double ReduceBits(double v, double scale, double inverseScale) {
  const double t = scale * v;
  const int32_t q = (t > -2147483649.0 && t < 2147483648.0) ? static_cast<int32_t>(t) : INT32_MIN;
  return static_cast<double>(q) * inverseScale;
}
