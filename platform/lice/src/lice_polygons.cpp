// Filled triangles and convex polygons (geometry in lice_shapes.h).
#include "lice/lice_shapes.h"

#include "lice_raster_detail.h"

#include <climits>
#include <cmath>

namespace
{

using namespace lice_detail;

// Floor and ceiling of the column where the edge (ax, ay) -> (bx, by) crosses
// row y, which must lie between ay and by (ay != by). Exact in 64-bit integers
// whenever the product fits, as it does for every edge shorter than 2^31 on
// both axes; longer edges fall back to double precision.
void Crossing(long long ax, long long ay, long long bx, long long by, long long y, long long& lo,
              long long& hi)
{
  long long num = (y - ay), den = (by - ay);
  const long long dx = bx - ax;
  if (den < 0)
  {
    num = -num;
    den = -den;
  }
  // num in [0, den]; |dx| < 2^32.
  if (num == 0)
  {
    lo = hi = ax;
    return;
  }
  if (std::llabs(dx) < (1LL << 31) && den < (1LL << 31))
  {
    const long long p = num * dx;
    lo = ax + CeilDivPos(p, den);
    hi = ax + FloorDivPos(p, den);
    return;
  }
  const double x = static_cast<double>(ax) +
                   static_cast<double>(num) / static_cast<double>(den) * static_cast<double>(dx);
  lo = CeilClamped(x, -kFar, kFar);
  hi = FloorClamped(x, -kFar, kFar);
}

void FillPolygon(LICE_IBitmap* dest, const int* xs, const int* ys, int count, LICE_pixel color,
                 float alpha, int mode)
{
  if (!dest || !dest->getBits() || !xs || !ys || count < 3) return;
  const int w = WeightFromAlpha(alpha);
  if (w <= 0) return;
  long long top = LLONG_MAX, bottom = LLONG_MIN;
  for (int i = 0; i < count; ++i)
  {
    top = std::min<long long>(top, ys[i]);
    bottom = std::max<long long>(bottom, ys[i]);
  }
  const long long y0 = std::max<long long>(top, 0),
                  y1 = std::min<long long>(bottom, dest->getHeight() - 1);
  for (long long y = y0; y <= y1; ++y)
  {
    // The row's span runs from the leftmost to the rightmost crossing.
    long long left = LLONG_MAX, right = LLONG_MIN;
    for (int i = 0; i < count; ++i)
    {
      const long long ax = xs[i], ay = ys[i];
      const long long bx = xs[(i + 1) % count], by = ys[(i + 1) % count];
      if (y < std::min(ay, by) || y > std::max(ay, by)) continue;
      long long lo, hi;
      if (ay == by)
      {
        lo = std::min(ax, bx);
        hi = std::max(ax, bx);
      }
      else
      {
        long long c, f;
        Crossing(ax, ay, bx, by, y, c, f);
        lo = c;
        hi = f;
      }
      left = std::min(left, lo);
      right = std::max(right, hi);
    }
    if (left <= right) BlendSpan(dest, y, left, right, color, w, mode);
  }
}

} // namespace

void LICE_FillTriangle(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, int x3, int y3,
                       LICE_pixel color, float alpha, int mode)
{
  const int xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
  FillPolygon(dest, xs, ys, 3, color, alpha, mode);
}

void LICE_FillConvexPolygon(LICE_IBitmap* dest, const int* xs, const int* ys, int count,
                            LICE_pixel color, float alpha, int mode)
{
  FillPolygon(dest, xs, ys, count, color, alpha, mode);
}
