// Filled circles, circle outlines and arcs (geometry in lice_shapes.h).
#include "lice/lice_shapes.h"

#include "lice_raster_detail.h"

#include <cmath>

namespace
{

using namespace lice_detail;

constexpr double kTwoPi = 6.283185307179586;

struct Circle
{
  double cx, cy, r;
  bool Inside(long long x, long long y) const
  {
    const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
    return dx * dx + dy * dy <= r * r;
  }
  // The filled circle's columns on row y (inclusive); false when the row
  // misses it.
  bool Span(long long y, long long& x0, long long& x1) const
  {
    const double dy = static_cast<double>(y) - cy;
    const double rest = r * r - dy * dy;
    if (!(rest >= 0.0)) return false;
    const double half = std::sqrt(rest);
    x0 = CeilClamped(cx - half, -kFar, kFar);
    x1 = FloorClamped(cx + half, -kFar, kFar);
    // The square root may be off by an ulp; settle the ends on the exact test
    // (a step or two at most, so far-away circles cost nothing).
    for (int i = 0; i < 2 && x0 <= x1 && !Inside(x0, y); ++i)
      ++x0;
    for (int i = 0; i < 2 && x0 > -kFar && Inside(x0 - 1, y); ++i)
      --x0;
    for (int i = 0; i < 2 && x1 >= x0 && !Inside(x1, y); ++i)
      --x1;
    for (int i = 0; i < 2 && x1 < kFar && Inside(x1 + 1, y); ++i)
      ++x1;
    return x0 <= x1;
  }
};

bool Prepare(LICE_IBitmap* dest, float cx, float cy, float r, float alpha, int& w)
{
  if (!dest || !dest->getBits() || !AllFinite({cx, cy, r}) || !(r >= 0.0f)) return false;
  w = WeightFromAlpha(alpha);
  return w > 0;
}

// Rows of the bitmap within reach of the circle plus margin.
bool Rows(LICE_IBitmap* dest, const Circle& c, double margin, long long& y0, long long& y1)
{
  y0 = CeilClamped(c.cy - c.r - margin, 0, dest->getHeight());
  y1 = FloorClamped(c.cy + c.r + margin, -1, dest->getHeight() - 1);
  return y0 <= y1;
}

// Pixel columns of the bitmap within reach of the circle plus margin.
void Columns(LICE_IBitmap* dest, const Circle& c, double margin, long long& x0, long long& x1)
{
  x0 = CeilClamped(c.cx - c.r - margin, 0, dest->getWidth());
  x1 = FloorClamped(c.cx + c.r + margin, -1, dest->getWidth() - 1);
}

// Direction of (dx, dy) from the centre: 0 up, growing clockwise.
inline double Direction(double dx, double dy)
{
  return std::atan2(dx, -dy);
}

// Whether a direction lies on the arc running clockwise from lo by span.
inline bool OnArc(double dir, double lo, double span)
{
  if (span >= kTwoPi) return true;
  double t = std::fmod(dir - lo, kTwoPi);
  if (t < 0.0) t += kTwoPi;
  constexpr double kEps = 1e-9;
  return t <= span + kEps || t >= kTwoPi - kEps;
}

// Draws the ring of a circle: pixels of the filled circle with a 4-neighbour
// outside it (aa off), or coverage max(0, 1 - |d - r|) (aa on). Only pixels
// whose direction passes `keep` are drawn.
template <typename Keep>
void Ring(LICE_IBitmap* dest, const Circle& c, LICE_pixel color, int w, int mode, bool aa,
          Keep keep)
{
  long long y0, y1;
  if (!Rows(dest, c, aa ? 1.0 : 0.0, y0, y1)) return;
  if (aa)
  {
    long long x0, x1;
    Columns(dest, c, 1.0, x0, x1);
    for (long long y = y0; y <= y1; ++y)
    {
      const double dy = static_cast<double>(y) - c.cy;
      for (long long x = x0; x <= x1; ++x)
      {
        const double dx = static_cast<double>(x) - c.cx;
        const double cover = 1.0 - std::fabs(std::sqrt(dx * dx + dy * dy) - c.r);
        if (cover > 0.0 && keep(dx, dy))
          PlotPixel(dest, x, y, color, CoverageWeight(w, cover), mode);
      }
    }
    return;
  }
  DrawBorder(
      dest, y0, y1, [&c](long long y, long long& a, long long& b) { return c.Span(y, a, b); },
      [&](long long x, long long y)
      {
        if (keep(static_cast<double>(x) - c.cx, static_cast<double>(y) - c.cy))
          PlotPixel(dest, x, y, color, w, mode);
      });
}

} // namespace

void LICE_FillCircle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel color, float alpha,
                     int mode, bool aa)
{
  int w;
  if (!Prepare(dest, cx, cy, r, alpha, w)) return;
  const Circle c{cx, cy, r};
  long long y0, y1;
  if (!Rows(dest, c, aa ? 0.5 : 0.0, y0, y1)) return;
  if (!aa)
  {
    for (long long y = y0; y <= y1; ++y)
    {
      long long a, b;
      if (c.Span(y, a, b)) BlendSpan(dest, y, a, b, color, w, mode);
    }
    return;
  }
  // Fully covered pixels (d <= r - 0.5) as spans, the soft edge pixel by pixel.
  const Circle core{c.cx, c.cy, c.r - 0.5};
  long long x0, x1;
  Columns(dest, c, 0.5, x0, x1);
  for (long long y = y0; y <= y1; ++y)
  {
    long long a = 1, b = 0;
    const bool hasCore = core.r >= 0.0 && core.Span(y, a, b);
    if (hasCore) BlendSpan(dest, y, a, b, color, w, mode);
    const double dy = static_cast<double>(y) - c.cy;
    for (long long x = x0; x <= x1; ++x)
    {
      if (hasCore && x >= a && x <= b)
      {
        x = b;
        continue;
      }
      const double dx = static_cast<double>(x) - c.cx;
      const double cover = std::min(1.0, c.r + 0.5 - std::sqrt(dx * dx + dy * dy));
      PlotPixel(dest, x, y, color, CoverageWeight(w, cover), mode);
    }
  }
}

void LICE_Circle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel color, float alpha,
                 int mode, bool aa)
{
  int w;
  if (!Prepare(dest, cx, cy, r, alpha, w)) return;
  Ring(dest, Circle{cx, cy, r}, color, w, mode, aa, [](double, double) { return true; });
}

void LICE_Arc(LICE_IBitmap* dest, float cx, float cy, float r, float minAngle, float maxAngle,
              LICE_pixel color, float alpha, int mode, bool aa)
{
  int w;
  if (!Prepare(dest, cx, cy, r, alpha, w) || !AllFinite({minAngle, maxAngle})) return;
  const double lo = std::min(minAngle, maxAngle),
               span = std::fabs(static_cast<double>(maxAngle) - minAngle);
  Ring(dest, Circle{cx, cy, r}, color, w, mode, aa,
       [lo, span](double dx, double dy) { return OnArc(Direction(dx, dy), lo, span); });
}
