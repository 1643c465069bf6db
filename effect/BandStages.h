#pragma once

#include <cstdint>

#include "dsp/StereoPair.h"

// The sample-level curves of the three band stages, written once for single
// samples (double) and for both channels of a frame (qv::dsp::StereoPair).
// Pure functions; the operation order is part of the sound and is kept
// exactly.

// Saturator curve after input gain and DC offset: odd without offset, slope
// 0.9688 at zero, and a gentle slope of 0.1071 for large inputs instead of a
// hard clip.
template <typename T> inline T SaturateSample(T v, T gain, T dcOffset)
{
  using qv::dsp::Constant;
  const T u = v * gain + dcOffset;
  return u / ((u * Constant<T>(0.37011709966)) * u + Constant<T>(1.1605589854)) +
         u * Constant<T>(0.1071000671);
}

// Exciter polynomial: powers 2, 4 and 6 weighted by even * 0.2, powers 3, 5
// and 7 by odd, the amounts on the parameters' 0 to 100 scale.
template <typename T> inline T ExciteSample(T x, T even, T odd)
{
  using qv::dsp::Constant;
  const T a = x * x;
  const T evenPart =
      ((Constant<T>(0.25) * a * a + Constant<T>(0.5) * a) + Constant<T>(0.16) * a * a * a) * even *
      Constant<T>(0.2);
  const T oddPart = ((Constant<T>(0.33) * x * a - Constant<T>(0.2) * x * a * a) -
                     Constant<T>(0.142) * x * a * a * a) *
                    odd;
  return (evenPart + x) - oddPart;
}

// Quantiser step count of a bit depth: 2^(bits - 1), the shift taken modulo
// 32 as on the 32-bit integer it is computed in, so depth 0 gives -2^31.
inline double BitReducerScale(int32_t bits)
{
  const int shift = static_cast<int>(static_cast<uint32_t>(bits - 1) & 31u);
  return shift == 31 ? -2147483648.0 : static_cast<double>(int32_t{1} << shift);
}

// Truncates scale * v toward zero to a 32-bit integer and scales back. A
// product outside the 32-bit range (or NaN) gives -2^31. inverseScale must be
// 1 / scale; as the scale is a power of two, the multiplication gives exactly
// the quotient.
template <typename T> inline T ReduceBits(T v, T scale, T inverseScale)
{
  return qv::dsp::TruncateToInt32(scale * v) * inverseScale;
}
