// Colour primitives: clear, fill, single pixels and lines, clipped to the bitmap.
#include "lice/lice_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

inline void Plot(LICE_IBitmap* dest, long long x, long long y, LICE_pixel color, int w, int mode)
{
  if (x < 0 || y < 0 || x >= dest->getWidth() || y >= dest->getHeight()) return;
  LICE_pixel* p = dest->getBits() + y * dest->getRowSpan() + x;
  *p = LICE_BlendPixel(*p, color, w, mode);
}

// Range of steps i in [0, n] for which start + i * dir stays in [0, limit).
// dir is -1, 0 or 1.
void StepRange(long long start, int dir, long long limit, long long n, long long& lo, long long& hi)
{
  lo = 0;
  hi = n;
  if (dir > 0)
  {
    lo = std::max(lo, -start);
    hi = std::min(hi, limit - 1 - start);
  }
  else if (dir < 0)
  {
    lo = std::max(lo, start - (limit - 1));
    hi = std::min(hi, start);
  }
  else if (start < 0 || start >= limit)
  {
    hi = -1;
  }
}
// Floor of a / b for b > 0.
inline long long FloorDiv(long long a, long long b)
{
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Cuts a segment with far-away end points to a box that still holds every
// bitmap, so the exact integer stepping below cannot overflow. Returns false
// when nothing of the segment is left.
bool CutToWorkingBox(long long& x1, long long& y1, long long& x2, long long& y2)
{
  constexpr long long kBox = 1 << 20;
  if (std::llabs(x1) <= kBox && std::llabs(y1) <= kBox && std::llabs(x2) <= kBox &&
      std::llabs(y2) <= kBox)
    return true;
  const double fx = static_cast<double>(x1), fy = static_cast<double>(y1);
  const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  double t0 = 0.0, t1 = 1.0;
  if (!LICE_SegmentInSquare(fx, fy, static_cast<double>(x2), static_cast<double>(y2),
                            static_cast<double>(kBox), &t0, &t1))
    return false;
  x1 = std::llround(fx + t0 * dx);
  y1 = std::llround(fy + t0 * dy);
  x2 = std::llround(fx + t1 * dx);
  y2 = std::llround(fy + t1 * dy);
  return true;
}

} // namespace

bool LICE_SegmentInSquare(double x1, double y1, double x2, double y2, double box, double* t0,
                          double* t1)
{
  // Liang-Barsky: each side of the square bounds the parameter from below
  // (entering) or above (leaving).
  const double dx = x2 - x1, dy = y2 - y1;
  double lo = 0.0, hi = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + box, box - x1, y1 + box, box - y1};
  for (int i = 0; i < 4; ++i)
  {
    if (p[i] == 0.0)
    {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      lo = std::max(lo, t);
    else
      hi = std::min(hi, t);
  }
  if (lo > hi) return false;
  *t0 = lo;
  *t1 = hi;
  return true;
}

void LICE_Clear(LICE_IBitmap* dest, LICE_pixel color)
{
  if (!dest || !dest->getBits()) return;
  const int w = dest->getWidth(), h = dest->getHeight(), span = dest->getRowSpan();
  LICE_pixel* bits = dest->getBits();
  for (int y = 0; y < h; ++y)
    std::fill(bits + static_cast<long long>(y) * span, bits + static_cast<long long>(y) * span + w,
              color);
}

void LICE_FillRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel color, float alpha,
                   int mode)
{
  if (!dest || !dest->getBits()) return;
  const int wt = lice_detail::WeightFromAlpha(alpha);
  if (wt <= 0) return;
  const long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
  const long long x1 = std::min<long long>(static_cast<long long>(x) + w, dest->getWidth());
  const long long y1 = std::min<long long>(static_cast<long long>(y) + h, dest->getHeight());
  if (x0 >= x1 || y0 >= y1) return;
  const long long span = dest->getRowSpan();
  const bool store =
      wt >= 256 && (mode & (LICE_BLIT_MODE_MASK | LICE_BLIT_USE_ALPHA)) == LICE_BLIT_MODE_COPY;
  for (long long yy = y0; yy < y1; ++yy)
  {
    LICE_pixel* row = dest->getBits() + yy * span;
    if (store)
    {
      std::fill(row + x0, row + x1, color);
    }
    else
    {
      for (long long xx = x0; xx < x1; ++xx)
        row[xx] = LICE_BlendPixel(row[xx], color, wt, mode);
    }
  }
}

void LICE_PutPixel(LICE_IBitmap* dest, int x, int y, LICE_pixel color, float alpha, int mode)
{
  if (!dest || !dest->getBits()) return;
  const int wt = lice_detail::WeightFromAlpha(alpha);
  if (wt > 0) Plot(dest, x, y, color, wt, mode);
}

LICE_pixel LICE_GetPixel(LICE_IBitmap* src, int x, int y)
{
  if (!src || !src->getBits() || x < 0 || y < 0 || x >= src->getWidth() || y >= src->getHeight())
    return 0;
  return src->getBits()[static_cast<long long>(y) * src->getRowSpan() + x];
}

// The line walks its major axis one pixel per step; step i of n lands on
//   minor = start + floor(i × dminor / n + 1/2)
// without anti-aliasing (so a line and its reverse draw the same pixels), or
// splits its coverage between the two pixels around the exact minor
// coordinate with it (Wu); the end points always get full coverage. Steps are
// first cut to the part of the major axis inside the bitmap, so far-away end
// points cost nothing.
void LICE_Line(LICE_IBitmap* dest, int ix1, int iy1, int ix2, int iy2, LICE_pixel color,
               float alpha, int mode, bool aa)
{
  if (!dest || !dest->getBits()) return;
  const int wt = lice_detail::WeightFromAlpha(alpha);
  if (wt <= 0) return;
  long long x1 = ix1, y1 = iy1, x2 = ix2, y2 = iy2;
  if (!CutToWorkingBox(x1, y1, x2, y2)) return;

  const long long dx = x2 - x1, dy = y2 - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major0 = xMajor ? x1 : y1, minor0 = xMajor ? y1 : x1;
  const long long dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
  const long long n = std::llabs(dMajor);
  const int dir = dMajor > 0 ? 1 : dMajor < 0 ? -1 : 0;
  const long long majorLimit = xMajor ? dest->getWidth() : dest->getHeight();

  long long lo, hi;
  StepRange(major0, dir, majorLimit, n, lo, hi);
  auto plot = [&](long long major, long long minor, int weight)
  {
    if (xMajor)
      Plot(dest, major, minor, color, weight, mode);
    else
      Plot(dest, minor, major, color, weight, mode);
  };

  for (long long i = lo; i <= hi; ++i)
  {
    const long long major = major0 + i * dir;
    if (n == 0)
    {
      plot(major, minor0, wt);
      continue;
    }
    if (!aa || i == 0 || i == n)
    {
      plot(major, minor0 + FloorDiv(2 * i * dMinor + n, 2 * n), wt);
      continue;
    }
    const long long whole = FloorDiv(i * dMinor, n);
    const double frac = static_cast<double>(i * dMinor - whole * n) / static_cast<double>(n);
    const int wHigh = static_cast<int>(wt * frac + 0.5);
    plot(major, minor0 + whole, wt - wHigh);
    if (wHigh > 0) plot(major, minor0 + whole + 1, wHigh);
  }
}
