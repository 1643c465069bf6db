// Scaled and rotated blits: every destination pixel maps its centre back into
// the source and takes a nearest or bilinear sample there.
#include "lice/lice_transform.h"

#include "lice_raster_detail.h"

#include <cmath>

namespace
{

using lice_detail::AllFinite;

// Source point = source pivot + M × (destination point − destination pivot).
struct InverseMap
{
  double px, py; // destination pivot
  double qx, qy; // source pivot
  double m00, m01, m10, m11;
};

// The part of the source that may be sampled: continuous bounds and the
// pixel indices inside them.
struct SampleArea
{
  double x0, y0, x1, y1;
  long long ix0, iy0, ix1, iy1; // inclusive pixel range
};

// Sets the region that sampling may read: the whole source, or with clipToRect its intersection
// with the rectangle (sx, sy, sw, sh). Returns false when nothing is left. Continuous edges are
// floored and ceiled to an inclusive pixel range, so a partly covered pixel counts: x0 = 2.5, x1 =
// 10.2 gives ix0 = 2, ix1 = 10.
bool MakeArea(LICE_IBitmap* src, double sx, double sy, double sw, double sh, bool clipToRect,
              SampleArea& a)
{
  a.x0 = 0.0;
  a.y0 = 0.0;
  a.x1 = src->getWidth();
  a.y1 = src->getHeight();
  if (clipToRect)
  {
    a.x0 = std::max(a.x0, sx);
    a.y0 = std::max(a.y0, sy);
    a.x1 = std::min(a.x1, sx + sw);
    a.y1 = std::min(a.y1, sy + sh);
  }
  // Written as negated comparisons so that an empty area and a NaN bound are both rejected.
  if (!(a.x0 < a.x1) || !(a.y0 < a.y1)) return false;
  a.ix0 = static_cast<long long>(std::floor(a.x0));
  a.iy0 = static_cast<long long>(std::floor(a.y0));
  a.ix1 = static_cast<long long>(std::ceil(a.x1)) - 1;
  a.iy1 = static_cast<long long>(std::ceil(a.y1)) - 1;
  return true;
}

// No bounds check. Callers pass indices within the area, which lies inside the bitmap.
inline LICE_pixel SourceAt(LICE_IBitmap* src, long long x, long long y)
{
  return src->getBits()[y * src->getRowSpan() + x];
}

// Bilinear sample at (u, v) in pixel-centre coordinates, with alpha-weighted
// colour and edge pixels repeated beyond the area.
LICE_pixel Bilinear(LICE_IBitmap* src, const SampleArea& a, double u, double v)
{
  // The caller passes the sample point minus 0.5, so whole numbers are pixel centres. For sx =
  // 3.75, u = 3.25 gives x0 = 3 and tx = 0.25, so pixel 3 weighs 0.75 and pixel 4 weighs 0.25.
  const double fu = std::floor(u), fv = std::floor(v);
  const double tx = u - fu, ty = v - fv;
  const long long x0 = static_cast<long long>(fu), y0 = static_cast<long long>(fv);
  // Clamping to the area repeats edge pixels instead of reading outside it.
  const long long xs[2] = {std::clamp(x0, a.ix0, a.ix1), std::clamp(x0 + 1, a.ix0, a.ix1)};
  const long long ys[2] = {std::clamp(y0, a.iy0, a.iy1), std::clamp(y0 + 1, a.iy0, a.iy1)};
  const double wx[2] = {1.0 - tx, tx}, wy[2] = {1.0 - ty, ty};
  double sa = 0.0, sr = 0.0, sg = 0.0, sb = 0.0;
  for (int j = 0; j < 2; ++j)
  {
    for (int i = 0; i < 2; ++i)
    {
      const double w = wx[i] * wy[j];
      // Skips a neighbour with no weight, which also skips its read.
      if (w == 0.0) continue;
      const LICE_pixel p = SourceAt(src, xs[i], ys[j]);
      // Colour is summed weighted by alpha and later divided by the total alpha. This keeps
      // transparent neighbours from pulling their RGB into the result. The total alpha, with
      // weights summing to 1, becomes the output alpha.
      const double wa = w * LICE_GETA(p);
      sa += wa;
      sr += wa * LICE_GETR(p);
      sg += wa * LICE_GETG(p);
      sb += wa * LICE_GETB(p);
    }
  }
  // All four samples are fully transparent, so the result is transparent black.
  if (sa <= 0.0) return 0;
  auto chan = [](double c) { return std::clamp(static_cast<int>(std::floor(c + 0.5)), 0, 255); };
  return LICE_RGBA(chan(sr / sa), chan(sg / sa), chan(sb / sa), chan(sa));
}

void TransformBlit(LICE_IBitmap* dest, LICE_IBitmap* src, long long dstx, long long dsty,
                   long long dstw, long long dsth, const InverseMap& map, const SampleArea& area,
                   float alpha, int mode)
{
  // A weight of zero or less would change nothing, so the whole blit is skipped.
  const int w = lice_detail::WeightFromAlpha(alpha);
  if (w <= 0) return;
  // The loops are clipped to the destination bitmap, so off-bitmap parts of the target rectangle
  // are never written.
  const long long ybeg = std::max<long long>(dsty, 0),
                  yend = std::min<long long>(dsty + dsth, dest->getHeight());
  const long long xbeg = std::max<long long>(dstx, 0),
                  xend = std::min<long long>(dstx + dstw, dest->getWidth());
  const bool bilinear = (mode & LICE_BLIT_FILTER_MASK) == LICE_BLIT_FILTER_BILINEAR;
  const long long span = dest->getRowSpan();
  for (long long y = ybeg; y < yend; ++y)
  {
    LICE_pixel* row = dest->getBits() + y * span;
    // Maps the pixel centre, not its corner. This keeps scaling symmetric about the pivot.
    const double vy = (static_cast<double>(y) + 0.5) - map.py;
    for (long long x = xbeg; x < xend; ++x)
    {
      const double vx = (static_cast<double>(x) + 0.5) - map.px;
      const double sx = map.qx + map.m00 * vx + map.m01 * vy;
      const double sy = map.qy + map.m10 * vx + map.m11 * vy;
      // Destination pixels whose centre maps outside the sample area keep their old value.
      if (!(sx >= area.x0 && sx < area.x1 && sy >= area.y0 && sy < area.y1)) continue;
      const LICE_pixel s = bilinear ? Bilinear(src, area, sx - 0.5, sy - 0.5)
                                    : SourceAt(src, static_cast<long long>(std::floor(sx)),
                                               static_cast<long long>(std::floor(sy)));
      row[x] = LICE_BlendPixel(row[x], s, w, mode);
    }
  }
}

// sin and cos with angles near a multiple of pi / 2 snapped onto it.
void SinCosSnapped(double angle, double& s, double& c)
{
  s = std::sin(angle);
  c = std::cos(angle);
  // Snaps exact quarter turns. sin(pi) comes out near 1.2e-16, and without snapping a 180° turn
  // would sample slightly off the pixel centres.
  constexpr double kSnap = 1e-6;
  if (std::fabs(s) < kSnap)
  {
    s = 0.0;
    c = c > 0.0 ? 1.0 : -1.0;
  }
  else if (std::fabs(c) < kSnap)
  {
    c = 0.0;
    s = s > 0.0 ? 1.0 : -1.0;
  }
}

bool Usable(LICE_IBitmap* dest, LICE_IBitmap* src, int dstw, int dsth)
{
  // A bitmap cannot be both source and destination, because the loop would read pixels it has
  // already written.
  return dest && src && dest != src && dest->getBits() && src->getBits() && dstw > 0 && dsth > 0;
}

} // namespace

void LICE_ScaledBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                     float srcx, float srcy, float srcw, float srch, float alpha, int mode)
{
  if (!Usable(dest, src, dstw, dsth) || !AllFinite({srcx, srcy, srcw, srch}) || !(srcw > 0.0f) ||
      !(srch > 0.0f))
    return;
  SampleArea area;
  if (!MakeArea(src, srcx, srcy, srcw, srch, true, area)) return;
  // Source units per destination pixel. srcw = 100 and dstw = 200 give kx = 0.5, so the centre of
  // the destination column dstx + 10 (offset 10.5) samples srcx + 5.25.
  const double kx = static_cast<double>(srcw) / dstw, ky = static_cast<double>(srch) / dsth;
  // With no rotation the pivots are the two rectangles' top-left corners.
  const InverseMap map{
      static_cast<double>(dstx), static_cast<double>(dsty), srcx, srcy, kx, 0.0, 0.0, ky};
  TransformBlit(dest, src, dstx, dsty, dstw, dsth, map, area, alpha, mode);
}

void LICE_RotatedBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                      float srcx, float srcy, float srcw, float srch, float angle,
                      bool cliptosourcerect, float alpha, int mode, float rotxcent, float rotycent)
{
  if (!Usable(dest, src, dstw, dsth) ||
      !AllFinite({srcx, srcy, srcw, srch, angle, rotxcent, rotycent}) || !(srcw > 0.0f) ||
      !(srch > 0.0f))
    return;
  SampleArea area;
  if (!MakeArea(src, srcx, srcy, srcw, srch, cliptosourcerect, area)) return;
  const double kx = static_cast<double>(srcw) / dstw, ky = static_cast<double>(srch) / dsth;
  double s, c;
  SinCosSnapped(angle, s, c);
  // Turning the image clockwise by angle means sampling the source at the
  // destination point turned back (anticlockwise) about the pivot.
  InverseMap map;
  // The destination pivot is the rectangle's centre moved by the rotation offset. The offset is in
  // destination pixels, so on the source side it is scaled by kx and ky.
  map.px = dstx + dstw * 0.5 + rotxcent;
  map.py = dsty + dsth * 0.5 + rotycent;
  map.qx = srcx + srcw * 0.5 + rotxcent * kx;
  map.qy = srcy + srch * 0.5 + rotycent * ky;
  // Scaled rotation matrix [c s; -s c]. With angle 0 it reduces to the pure scale of
  // LICE_ScaledBlit about the centres.
  map.m00 = c * kx;
  map.m01 = s * kx;
  map.m10 = -s * ky;
  map.m11 = c * ky;
  TransformBlit(dest, src, dstx, dsty, dstw, dsth, map, area, alpha, mode);
}
