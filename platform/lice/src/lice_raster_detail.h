// Helpers shared by the shape and transform sources: saturating conversions
// from wide coordinates to bitmap indices, and blending spans and pixels.
#pragma once

#include "lice/lice_bitmap.h"
#include "lice/lice_blend.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace lice_detail
{

// Floor / ceiling of v limited to [lo, hi]; v must not be NaN.
inline long long FloorClamped(double v, long long lo, long long hi)
{
  if (!(v > static_cast<double>(lo))) return lo;
  if (!(v < static_cast<double>(hi))) return hi;
  return static_cast<long long>(std::floor(v));
}
inline long long CeilClamped(double v, long long lo, long long hi)
{
  if (!(v > static_cast<double>(lo))) return lo;
  if (!(v < static_cast<double>(hi))) return hi;
  return static_cast<long long>(std::ceil(v));
}

// Nearest whole number of v limited to +-2^40: far beyond any bitmap, yet
// small enough that sums of a few such numbers cannot overflow 64 bits.
constexpr long long kFar = 1LL << 40;
inline long long RoundClamped(double v)
{
  if (!(v > -static_cast<double>(kFar))) return -kFar;
  if (!(v < static_cast<double>(kFar))) return kFar;
  return static_cast<long long>(std::floor(v + 0.5));
}

inline bool AllFinite(std::initializer_list<double> values)
{
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Integer weight scaled by a coverage of 0..1.
inline int CoverageWeight(int w, double coverage)
{
  if (!(coverage > 0.0)) return 0;
  if (coverage >= 1.0) return w;
  return static_cast<int>(w * coverage + 0.5);
}

// Blends color over pixel (x, y); outside the bitmap nothing happens.
inline void PlotPixel(LICE_IBitmap* dest, long long x, long long y, LICE_pixel color, int w,
                      int mode)
{
  if (w <= 0 || x < 0 || y < 0 || x >= dest->getWidth() || y >= dest->getHeight()) return;
  LICE_pixel* p = dest->getBits() + y * dest->getRowSpan() + x;
  *p = LICE_BlendPixel(*p, color, w, mode);
}

// Blends color over the pixels x0 .. x1 (both included) of row y, cut to the
// bitmap.
inline void BlendSpan(LICE_IBitmap* dest, long long y, long long x0, long long x1, LICE_pixel color,
                      int w, int mode)
{
  if (w <= 0 || y < 0 || y >= dest->getHeight()) return;
  x0 = std::max<long long>(x0, 0);
  x1 = std::min<long long>(x1, dest->getWidth() - 1);
  if (x0 > x1) return;
  LICE_pixel* row = dest->getBits() + y * dest->getRowSpan();
  if (w >= 256 && (mode & (LICE_BLIT_MODE_MASK | LICE_BLIT_USE_ALPHA)) == LICE_BLIT_MODE_COPY)
  {
    std::fill(row + x0, row + x1 + 1, color);
    return;
  }
  for (long long x = x0; x <= x1; ++x)
    row[x] = LICE_BlendPixel(row[x], color, w, mode);
}

// Floor of a / b for b > 0.
inline long long FloorDivPos(long long a, long long b)
{
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
inline long long CeilDivPos(long long a, long long b)
{
  return -FloorDivPos(-a, b);
}

// Largest s with s * s <= v, for 0 <= v < 2^62.
inline long long ISqrt(long long v)
{
  if (v <= 0) return 0;
  long long s = static_cast<long long>(std::sqrt(static_cast<double>(v)));
  while (s > 0 && s * s > v)
    --s;
  while ((s + 1) * (s + 1) <= v)
    ++s;
  return s;
}

// Draws the border of a shape given row by row: span(y, a, b) yields the
// shape's columns a .. b on row y (false when the row misses it); the pixels
// of the shape with a 4-neighbour outside it go to plot(x, y), each once.
// Rows y0 .. y1 must lie inside the bitmap.
template <typename Span, typename Plot>
void DrawBorder(LICE_IBitmap* dest, long long y0, long long y1, Span span, Plot plot)
{
  const long long lastColumn = dest->getWidth() - 1;
  for (long long y = y0; y <= y1; ++y)
  {
    long long a, b, na, nb;
    if (!span(y, a, b)) continue;
    // Interior: away from this row's ends and inside on both neighbouring rows.
    long long ia = a + 1, ib = b - 1;
    for (long long ny : {y - 1, y + 1})
    {
      if (span(ny, na, nb))
      {
        ia = std::max(ia, na);
        ib = std::min(ib, nb);
      }
      else
      {
        ib = ia - 1;
      }
    }
    a = std::max<long long>(a, 0);
    b = std::min<long long>(b, lastColumn);
    for (long long x = a; x <= b; ++x)
    {
      if (x >= ia && x <= ib)
      {
        x = ib; // skip the interior
        continue;
      }
      plot(x, y);
    }
  }
}

} // namespace lice_detail
