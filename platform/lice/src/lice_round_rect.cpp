// Rounded rectangles, filled and outlined (geometry in lice_shapes.h).
#include "lice/lice_shapes.h"

#include "lice_raster_detail.h"

#include <cmath>

namespace
{

using namespace lice_detail;

// The rounded region: columns L .. R1 and rows T .. B1 with the corners cut
// to quarter circles of radius rad.
struct RoundedRegion
{
  // R1 and B1 are the last column and row, both included. For x = 1.4 and w = 3.6, L = 1, the
  // width rounds to 4 and R1 = 4.
  long long L, T, R1, B1, rad;

  // Columns of the region on row y; false outside its rows.
  bool Span(long long y, long long& a, long long& b) const
  {
    if (y < T || y > B1) return false;
    long long dy = 0;
    if (y < T + rad)
      dy = T + rad - y;
    else if (y > B1 - rad)
      dy = y - (B1 - rad);
    // dy is how many rows this row lies beyond the nearest corner circle's centre row, from 0 up
    // to rad. For rad = 3 the rows give dy = 3, 2, 1, with hw = 0, 2, 2, so the top row runs from
    // L+3 to R1-3.
    const long long hw = ISqrt(rad * rad - dy * dy);
    a = L + rad - hw;
    b = R1 - rad + hw;
    return true;
  }
  bool InCorner(long long x, long long y) const
  {
    // True only inside one of the four rad × rad corner blocks, the same pixels that
    // ForCornerPixels visits.
    return (x < L + rad || x > R1 - rad) && (y < T + rad || y > B1 - rad);
  }
  // Distance of (x, y) from the centre of the corner circle nearest to it.
  double CornerDistance(long long x, long long y) const
  {
    // Inside a corner block, dx and dy each run from 1 to rad. They are never 0, because the block
    // ends one pixel before the circle's centre.
    const double dx = static_cast<double>(x < L + rad ? L + rad - x : x - (R1 - rad));
    const double dy = static_cast<double>(y < T + rad ? T + rad - y : y - (B1 - rad));
    return std::sqrt(dx * dx + dy * dy);
  }
};

bool MakeRegion(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerradius,
                float alpha, RoundedRegion& g, int& wt)
{
  if (!dest || !dest->getBits() || !AllFinite({x, y, w, h})) return false;
  wt = WeightFromAlpha(alpha);
  if (wt <= 0) return false;
  const long long L = RoundClamped(x), T = RoundClamped(y), W = RoundClamped(w),
                  H = RoundClamped(h);
  if (W <= 0 || H <= 0) return false;
  g.L = L;
  g.T = T;
  g.R1 = L + W - 1;
  g.B1 = T + H - 1;
  // The radius is capped so that opposite corner blocks never overlap. With W = 5 the cap is 2,
  // and both circle centres then sit on column L+2. A negative radius becomes 0.
  g.rad = std::clamp<long long>(cornerradius, 0, (std::min(W, H) - 1) / 2);
  return true;
}

// Rows of the region inside the bitmap.
bool Rows(LICE_IBitmap* dest, const RoundedRegion& g, long long& y0, long long& y1)
{
  // Clipping the rows here meets the requirement of DrawBorder that its rows lie inside the
  // bitmap.
  y0 = std::max<long long>(g.T, 0);
  y1 = std::min<long long>(g.B1, dest->getHeight() - 1);
  return y0 <= y1;
}

// Calls f(x, y) for the pixels of the four corner zones inside the bitmap.
template <typename F> void ForCornerPixels(LICE_IBitmap* dest, const RoundedRegion& g, F f)
{
  if (g.rad <= 0) return;
  const long long rowRanges[2][2] = {{g.T, g.T + g.rad - 1}, {g.B1 - g.rad + 1, g.B1}};
  const long long colRanges[2][2] = {{g.L, g.L + g.rad - 1}, {g.R1 - g.rad + 1, g.R1}};
  for (const auto& rows : rowRanges)
  {
    const long long y0 = std::max<long long>(rows[0], 0),
                    y1 = std::min<long long>(rows[1], dest->getHeight() - 1);
    for (long long y = y0; y <= y1; ++y)
    {
      for (const auto& cols : colRanges)
      {
        const long long x0 = std::max<long long>(cols[0], 0),
                        x1 = std::min<long long>(cols[1], dest->getWidth() - 1);
        for (long long x = x0; x <= x1; ++x)
          f(x, y);
      }
    }
  }
}

} // namespace

void LICE_FillRoundRect(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerradius,
                        LICE_pixel color, float alpha, int mode, bool aa)
{
  RoundedRegion g;
  int wt;
  long long y0, y1;
  if (!MakeRegion(dest, x, y, w, h, cornerradius, alpha, g, wt) || !Rows(dest, g, y0, y1)) return;
  if (!aa || g.rad <= 0)
  {
    for (long long yy = y0; yy <= y1; ++yy)
    {
      long long a, b;
      if (g.Span(yy, a, b)) BlendSpan(dest, yy, a, b, color, wt, mode);
    }
    return;
  }
  // Everything outside the corner zones in full, the corner zones by coverage.
  for (long long yy = y0; yy <= y1; ++yy)
  {
    // These are the rows where Span gives dy > 0. Their corner columns are left for the coverage
    // pass, so no pixel is blended twice.
    const bool cornerRow = yy < g.T + g.rad || yy > g.B1 - g.rad;
    if (cornerRow)
      BlendSpan(dest, yy, g.L + g.rad, g.R1 - g.rad, color, wt, mode);
    else
      BlendSpan(dest, yy, g.L, g.R1, color, wt, mode);
  }
  const double r = static_cast<double>(g.rad);
  ForCornerPixels(dest, g,
                  [&](long long px, long long py)
                  {
                    // Coverage falls off over the circle's edge. For rad = 4, a pixel at dx = dy =
                    // 3 lies about 4.24 from the centre and gets cover 0.26. Pixels with cover at
                    // or below zero get weight 0 and stay as they are.
                    const double cover = std::min(1.0, r + 0.5 - g.CornerDistance(px, py));
                    PlotPixel(dest, px, py, color, CoverageWeight(wt, cover), mode);
                  });
}

void LICE_RoundRect(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerradius,
                    LICE_pixel color, float alpha, int mode, bool aa)
{
  RoundedRegion g;
  int wt;
  long long y0, y1;
  if (!MakeRegion(dest, x, y, w, h, cornerradius, alpha, g, wt) || !Rows(dest, g, y0, y1)) return;
  // With soft corners, the border pixels inside the corner blocks are skipped here and drawn again
  // by coverage below.
  const bool softCorners = aa && g.rad > 0;
  DrawBorder(
      dest, y0, y1, [&g](long long yy, long long& a, long long& b) { return g.Span(yy, a, b); },
      [&](long long px, long long py)
      {
        if (!softCorners || !g.InCorner(px, py)) PlotPixel(dest, px, py, color, wt, mode);
      });
  if (!softCorners) return;
  const double r = static_cast<double>(g.rad);
  ForCornerPixels(dest, g,
                  [&](long long px, long long py)
                  {
                    // This draws a one-pixel ring around radius r. For r = 4, dx = 4 and dy = 1,
                    // the distance is about 4.12 and the cover is 0.88.
                    const double cover = 1.0 - std::fabs(g.CornerDistance(px, py) - r);
                    PlotPixel(dest, px, py, color, CoverageWeight(wt, cover), mode);
                  });
}
