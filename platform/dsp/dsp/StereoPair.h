#pragma once

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QV_DSP_STEREO_SSE2 1
#endif

namespace qv::dsp
{

// Truncates x toward zero to a 32-bit integer and back to double; a value
// outside the 32-bit range, or NaN, gives -2^31 (what the processor's own
// conversion yields), without leaving defined behaviour.
inline double TruncateToInt32(double x)
{
  return (x > -2147483649.0 && x < 2147483648.0) ? static_cast<double>(static_cast<int32_t>(x))
                                                 : -2147483648.0;
}

// The two samples of one interleaved stereo frame (left, right), held so that
// both channels go through every operation together: one SSE2 register where
// the processor has it, two doubles elsewhere. Each operation is the plain
// IEEE double operation per channel, so results are the same on every path.
#if defined(QV_DSP_STEREO_SSE2)
struct StereoPair
{
  __m128d v;
};
inline StereoPair LoadPair(const double* p)
{
  return {_mm_loadu_pd(p)};
}
inline void StorePair(double* p, StereoPair a)
{
  _mm_storeu_pd(p, a.v);
}
inline StereoPair SplatPair(double x)
{
  return {_mm_set1_pd(x)};
}
inline StereoPair ZeroPair()
{
  return {_mm_setzero_pd()};
}
inline StereoPair operator+(StereoPair a, StereoPair b)
{
  return {_mm_add_pd(a.v, b.v)};
}
inline StereoPair operator-(StereoPair a, StereoPair b)
{
  return {_mm_sub_pd(a.v, b.v)};
}
inline StereoPair operator*(StereoPair a, StereoPair b)
{
  return {_mm_mul_pd(a.v, b.v)};
}
inline StereoPair operator/(StereoPair a, StereoPair b)
{
  return {_mm_div_pd(a.v, b.v)};
}
// TruncateToInt32 for each channel.
inline StereoPair TruncateToInt32(StereoPair a)
{
  return {_mm_cvtepi32_pd(_mm_cvttpd_epi32(a.v))};
}
// Each channel of value where the same channel of test is a finite number,
// zero where it is not.
inline StereoPair ZeroUnlessFinite(StereoPair test, StereoPair value)
{
  return {_mm_and_pd(_mm_cmpeq_pd(_mm_sub_pd(test.v, test.v), _mm_setzero_pd()), value.v)};
}
// Each channel of a held within [-limit, limit] (a must be a number).
inline StereoPair ClampPair(StereoPair a, double limit)
{
  return {_mm_min_pd(_mm_max_pd(a.v, _mm_set1_pd(-limit)), _mm_set1_pd(limit))};
}
#else
struct StereoPair
{
  double l, r;
};
inline StereoPair LoadPair(const double* p)
{
  return {p[0], p[1]};
}
inline void StorePair(double* p, StereoPair a)
{
  p[0] = a.l;
  p[1] = a.r;
}
inline StereoPair SplatPair(double x)
{
  return {x, x};
}
inline StereoPair ZeroPair()
{
  return {0.0, 0.0};
}
inline StereoPair operator+(StereoPair a, StereoPair b)
{
  return {a.l + b.l, a.r + b.r};
}
inline StereoPair operator-(StereoPair a, StereoPair b)
{
  return {a.l - b.l, a.r - b.r};
}
inline StereoPair operator*(StereoPair a, StereoPair b)
{
  return {a.l * b.l, a.r * b.r};
}
inline StereoPair operator/(StereoPair a, StereoPair b)
{
  return {a.l / b.l, a.r / b.r};
}
inline StereoPair TruncateToInt32(StereoPair a)
{
  return {TruncateToInt32(a.l), TruncateToInt32(a.r)};
}
inline StereoPair ZeroUnlessFinite(StereoPair test, StereoPair value)
{
  return {test.l - test.l == 0.0 ? value.l : 0.0, test.r - test.r == 0.0 ? value.r : 0.0};
}
inline StereoPair ClampPair(StereoPair a, double limit)
{
  const auto clamp = [limit](double x) { return x < -limit ? -limit : (limit < x ? limit : x); };
  return {clamp(a.l), clamp(a.r)};
}
#endif

// A constant as a double or repeated in both channels, for code written once
// for single samples and for frames.
template <typename T> T Constant(double c);
template <> inline double Constant<double>(double c)
{
  return c;
}
template <> inline StereoPair Constant<StereoPair>(double c)
{
  return SplatPair(c);
}

} // namespace qv::dsp
