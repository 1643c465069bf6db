#pragma once
// Conversions that saturate to the int range, for editor geometry computed
// from arguments of any size: sums and products are formed in 64 bits or in
// double and land here, so no signed overflow and no out-of-range float to
// int conversion can happen. Pure functions; any thread.

#include <climits>
#include <cmath>

inline int SatInt(long long v)
{
  return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

// Truncated toward zero and limited to the int range; NaN gives 0.
inline int SatIntTrunc(double v)
{
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(v);
}

// Narrowed to float, limited to +-FLT_MAX (NaN stays NaN).
inline float SatFloat(double v)
{
  constexpr double kMax = 3.4028234663852886e38;
  if (v > kMax) return static_cast<float>(kMax);
  if (v < -kMax) return static_cast<float>(-kMax);
  return static_cast<float>(v);
}
