// Painting primitives of the control library: shapes, lines, single pixels
// and rotated bitmaps, drawn through the raster layer into the draw bitmap
// and clipped to the paint rect. Integer and float arguments of any size are
// cut to ranges the raster layer takes before any arithmetic that could
// overflow. UI thread.

#include "IGraphics.h"

#include "LiceClipView.h"
#include "SaturatingMath.h"
#include "lice/lice.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace
{

// Most methods build a LiceClipView over the draw bitmap and the paint rect, return early when the
// colour, the geometry or the view's bits are missing, move the coordinates into the view's frame
// by subtracting view.mX and view.mY, and hand them to a single LICE call. Ink turns an IColor and
// an optional IChannelBlend into the colour, weight and blit mode that the blended LICE calls
// take. Line ends pass through CutSegment, rectangles through RelativeRect, and integer points
// through SatInt, so no conversion to int can overflow. Every bool method returns true, even when
// nothing is drawn.
constexpr double kPi = 3.141592653589793;
// Far beyond any bitmap, yet small enough that differences stay in int.
constexpr double kFarBox = 1 << 30;
// 2^24 is the largest magnitude up to which float holds every integer exactly, so each clamped
// rectangle edge converts to float without rounding.
constexpr long long kFarEdge = 1LL << 24;

// Cuts the segment to the square of +-kFarBox, keeping its direction, so
// that its end points fit in int; false when nothing is left or an end point
// is not a finite number.
bool CutSegment(double& x1, double& y1, double& x2, double& y2)
{
  // NaN or infinity would make the cut fractions meaningless and the later cast to int undefined,
  // so such a segment is dropped.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return false;
  // The deltas are taken before either end moves. The far end is cut before the near end because
  // it is computed from the uncut x1 and y1.
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0.0, t1 = 1.0;
  // When this returns false the segment is dropped. Otherwise t0 and t1 are the fractions along it
  // where it enters and leaves the square.
  if (!LICE_SegmentInSquare(x1, y1, x2, y2, kFarBox, &t0, &t1)) return false;
  if (t1 < 1.0)
  {
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
  }
  if (t0 > 0.0)
  {
    x1 += t0 * dx;
    y1 += t0 * dy;
  }
  return true;
}

// A rectangle's edges relative to the view, each limited to +-kFarEdge: far
// enough that no visible pixel changes, near enough for exact floats.
struct RelativeRect
{
  // The edges are long long so the subtraction of the view origin cannot overflow. For example,
  // r.L = INT_MIN with v.mX = 100 is clamped to -2^24.
  long long L, T, R, B;
  RelativeRect(const IRECT& r, const LiceClipView& v)
      : L(Limit(static_cast<long long>(r.L) - v.mX)), T(Limit(static_cast<long long>(r.T) - v.mY)),
        R(Limit(static_cast<long long>(r.R) - v.mX)), B(Limit(static_cast<long long>(r.B) - v.mY))
  {
  }
  static long long Limit(long long v) { return std::clamp(v, -kFarEdge, kFarEdge); }
};

// A null blend gives full weight, 1.0, with the mode chosen by LiceBlitModeOf(nullptr).
struct Ink
{
  LICE_pixel color;
  float alpha;
  int mode;
  Ink(const IColor& c, const IChannelBlend* blend)
      : color(LiceColorOf(c)), alpha(blend ? blend->mWeight : 1.0f), mode(LiceBlitModeOf(blend))
  {
  }
};

} // namespace

bool IGraphics::PaintRotatedBitmap(const IBitmapStrip* strip, int cx, int cy, double angle,
                                   int offsetY, const IChannelBlend* blend)
{
  // A missing image or a zero-sized strip draws nothing.
  if (!strip || !strip->mImage || strip->W <= 0 || strip->H <= 0) return true;
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!view.getBits()) return true;
  const int W = strip->W, H = strip->H;
  // The corner is the centre minus half the size, using integer halves. For cx = 10, W = 5 and
  // view.mX = 0, left = 8.
  const int left = SatInt(static_cast<long long>(cx) - W / 2 - view.mX);
  const int top = SatInt(static_cast<long long>(cy) - H / 2 - view.mY);
  LICE_RotatedBlit(&view, strip->mImage, left, top, W, H, 0.0f, 0.0f, float(W), float(H),
                   SatFloat(angle), false, blend ? blend->mWeight : 1.0f,
                   LiceBlitModeOf(blend) | LICE_BLIT_FILTER_BILINEAR, 0.0f, float(offsetY));
  return true;
}

bool IGraphics::PaintRotatedMask(const IBitmapStrip* base, const IBitmapStrip* mask,
                                 const IBitmapStrip* top, int x, int y, double angle,
                                 const IChannelBlend* blend)
{
  if (!base || !base->mImage || !mDrawBitmap) return true;
  // The scratch bitmap is created on first use and kept for later calls.
  if (!mTmpBitmap) mTmpBitmap = new LICE_MemBitmap(0, 0, 4);
  const int W = base->W, H = base->H;
  // Odd widths shift both rotated blits by half a pixel: W = 5 gives -0.5, while W = 4 gives 0.
  const float xOffset = (W & 1) ? -0.5f : 0.0f;
  // The angle is converted from degrees to radians, so 90 becomes about 1.5708.
  const float radians = SatFloat(angle * kPi / 180.0);
  // The scratch image starts as a copy of base. The mask is added onto it, then top is
  // alpha-blended over it.
  LICE_Copy(mTmpBitmap, base->mImage);
  if (mask && mask->mImage)
    LICE_RotatedBlit(
        mTmpBitmap, mask->mImage, 0, 0, W, H, 0.0f, 0.0f, float(W), float(H), radians, true, 1.0f,
        LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR, xOffset, 0.0f);
  if (top && top->mImage)
    LICE_RotatedBlit(mTmpBitmap, top->mImage, 0, 0, W, H, 0.0f, 0.0f, float(W), float(H), radians,
                     true, 1.0f, LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR, xOffset, 0.0f);
  // Only the part of the composed image inside the paint rect is blitted. For x = 10 and a paint
  // rect with L = 15, copying starts 5 pixels into the source.
  const IRECT dest(x, y, SatInt(static_cast<long long>(x) + W),
                   SatInt(static_cast<long long>(y) + H));
  const IRECT r = dest.Intersect(mPaintRect);
  if (r.Empty()) return true;
  LICE_Blit(mDrawBitmap, mTmpBitmap, r.L, r.T, SatInt(static_cast<long long>(r.L) - x),
            SatInt(static_cast<long long>(r.T) - y), r.W(), r.H(), blend ? blend->mWeight : 1.0f,
            LiceBlitModeOf(blend));
  return true;
}

bool IGraphics::PaintPoint(const IColor* color, float x, float y, const IChannelBlend* blend,
                           bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  // Coordinates are rounded by adding 0.5 and truncating: 2.4 gives 2 and 2.5 gives 3.
  const double px = std::trunc(double(x) + 0.5), py = std::trunc(double(y) + 0.5);
  // The negated comparison also rejects NaN, since any comparison with NaN is false.
  if (!color || !view.getBits() || !(std::fabs(px) < kFarBox) || !(std::fabs(py) < kFarBox))
    return true;
  const Ink ink(*color, blend);
  LICE_PutPixel(&view, static_cast<int>(px) - view.mX, static_cast<int>(py) - view.mY, ink.color,
                ink.alpha, ink.mode);
  return true;
}

bool IGraphics::WritePixel(const IColor* color, int x, int y)
{
  // The paint rect is ignored here. Bounds are checked against the whole bitmap, and the colour is
  // stored directly with no blending.
  if (!color || !mDrawBitmap || !mDrawBitmap->getBits() || x < 0 || y < 0 ||
      x >= mDrawBitmap->getWidth() || y >= mDrawBitmap->getHeight())
    return true;
  mDrawBitmap->getBits()[static_cast<long long>(y) * mDrawBitmap->getRowSpan() + x] =
      LiceColorOf(*color);
  return true;
}

bool IGraphics::PaintLine(const IColor* color, float x1, float y1, float x2, float y2,
                          const IChannelBlend* blend, bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  // The ends are truncated to whole pixels before cutting.
  double ax = std::trunc(double(x1)), ay = std::trunc(double(y1));
  double bx = std::trunc(double(x2)), by = std::trunc(double(y2));
  if (!color || !view.getBits() || !CutSegment(ax, ay, bx, by)) return true;
  const Ink ink(*color, blend);
  LICE_Line(&view, static_cast<int>(ax) - view.mX, static_cast<int>(ay) - view.mY,
            static_cast<int>(bx) - view.mX, static_cast<int>(by) - view.mY, ink.color, ink.alpha,
            ink.mode, aa);
  return true;
}

bool IGraphics::PaintArc(const IColor* color, float cx, float cy, float r, float minAngle,
                         float maxAngle, const IChannelBlend* blend, bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !view.getBits()) return true;
  const Ink ink(*color, blend);
  // The centre moves into the view frame in double before narrowing to float. The radius and the
  // angles pass through unchanged.
  LICE_Arc(&view, static_cast<float>(double(cx) - view.mX),
           static_cast<float>(double(cy) - view.mY), r, minAngle, maxAngle, ink.color, ink.alpha,
           ink.mode, aa);
  return true;
}

bool IGraphics::PaintCircle(const IColor* color, float cx, float cy, float r,
                            const IChannelBlend* blend, bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !view.getBits()) return true;
  const Ink ink(*color, blend);
  LICE_Circle(&view, static_cast<float>(double(cx) - view.mX),
              static_cast<float>(double(cy) - view.mY), r, ink.color, ink.alpha, ink.mode, aa);
  return true;
}

bool IGraphics::PaintRoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                               int cornerRadius, bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !rect || !view.getBits()) return true;
  const RelativeRect r(*rect, view);
  const Ink ink(*color, blend);
  LICE_RoundRect(&view, float(r.L), float(r.T), float(r.R - r.L), float(r.B - r.T), cornerRadius,
                 ink.color, ink.alpha, ink.mode, aa);
  return true;
}

bool IGraphics::FillRoundedRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                                int cornerRadius, bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !rect || !view.getBits()) return true;
  // One pass over the union of the three rectangles and four corner circles,
  // so a translucent fill shows no darker seams where they overlap.
  const RelativeRect r(*rect, view);
  const Ink ink(*color, blend);
  LICE_FillRoundRect(&view, float(r.L), float(r.T), float(r.R - r.L), float(r.B - r.T),
                     cornerRadius, ink.color, ink.alpha, ink.mode, aa);
  return true;
}

bool IGraphics::FillRectArea(const IColor* color, const IRECT* rect, const IChannelBlend* blend)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !rect || !view.getBits()) return true;
  const RelativeRect r(*rect, view);
  // A rectangle that is empty or inverted after clamping draws nothing. One lying wholly beyond
  // kFarEdge on one side collapses to L == R.
  if (r.R <= r.L || r.B <= r.T) return true;
  const Ink ink(*color, blend);
  LICE_FillRect(&view, int(r.L), int(r.T), int(r.R - r.L), int(r.B - r.T), ink.color, ink.alpha,
                ink.mode);
  return true;
}

bool IGraphics::FillDisc(const IColor* color, int cx, int cy, float r, const IChannelBlend* blend,
                         bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !view.getBits()) return true;
  const Ink ink(*color, blend);
  LICE_FillCircle(&view, static_cast<float>(double(cx) - view.mX),
                  static_cast<float>(double(cy) - view.mY), r, ink.color, ink.alpha, ink.mode, aa);
  return true;
}

bool IGraphics::FillTriangleArea(const IColor* color, int x1, int y1, int x2, int y2, int x3,
                                 int y3, const IChannelBlend* blend)
{
  // A triangle is drawn as a three-point convex polygon.
  const int xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
  return FillConvexPolygonArea(color, xs, ys, 3, blend);
}

bool IGraphics::FillConvexPolygonArea(const IColor* color, const int* xs, const int* ys, int count,
                                      const IChannelBlend* blend)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !xs || !ys || count < 3 || !view.getBits()) return true;
  // The view-relative points go into local copies because the caller's arrays are const.
  std::vector<int> vx(static_cast<size_t>(count)), vy(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
  {
    vx[i] = SatInt(static_cast<long long>(xs[i]) - view.mX);
    vy[i] = SatInt(static_cast<long long>(ys[i]) - view.mY);
  }
  const Ink ink(*color, blend);
  LICE_FillConvexPolygon(&view, vx.data(), vy.data(), count, ink.color, ink.alpha, ink.mode);
  return true;
}

IColor IGraphics::ReadPixel(int x, int y)
{
  // The pixel is read in draw-bitmap coordinates, without the view or the paint rect.
  const LICE_pixel p = LICE_GetPixel(mDrawBitmap, x, y);
  return IColor(LICE_GETA(p), LICE_GETR(p), LICE_GETG(p), LICE_GETB(p));
}

// The line is always drawn in copy mode at full weight without antialiasing. The horizontal
// version below does the same.
bool IGraphics::PaintVerticalLine(const IColor* color, int x, int yLow, int yHigh)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !view.getBits()) return true;
  const int vx = SatInt(static_cast<long long>(x) - view.mX);
  LICE_Line(&view, vx, SatInt(static_cast<long long>(yLow) - view.mY), vx,
            SatInt(static_cast<long long>(yHigh) - view.mY), LiceColorOf(*color), 1.0f,
            LICE_BLIT_MODE_COPY, false);
  return true;
}

bool IGraphics::PaintHorizontalLine(const IColor* color, int y, int xLow, int xHigh)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !view.getBits()) return true;
  const int vy = SatInt(static_cast<long long>(y) - view.mY);
  LICE_Line(&view, SatInt(static_cast<long long>(xLow) - view.mX), vy,
            SatInt(static_cast<long long>(xHigh) - view.mX), vy, LiceColorOf(*color), 1.0f,
            LICE_BLIT_MODE_COPY, false);
  return true;
}

namespace
{
// The fraction limited to 0 .. 1 (NaN counts as 0), times the extent,
// truncated toward zero.
long long FractionOf(long long extent, float fraction)
{
  // NaN fails both comparisons and becomes 0. A fraction of 1.5 becomes 1.
  const float f = fraction > 1.0f ? 1.0f : (fraction > 0.0f ? fraction : 0.0f);
  // For an extent of 100 and a fraction of 0.25, the result is 25.
  return static_cast<long long>(std::trunc(static_cast<double>(static_cast<float>(extent) * f)));
}
} // namespace

bool IGraphics::PaintVerticalFractionLine(const IColor* color, const IRECT* rect, float fraction)
{
  if (!rect) return true;
  // The line's position is measured from the left edge. For L = 10, R = 110 and a fraction of
  // 0.25, x = 35.
  const long long x = rect->L + FractionOf(static_cast<long long>(rect->R) - rect->L, fraction);
  return PaintVerticalLine(color, SatInt(x), rect->T, rect->B);
}

bool IGraphics::PaintHorizontalFractionLine(const IColor* color, const IRECT* rect, float fraction)
{
  if (!rect) return true;
  // The line's position is measured up from the bottom edge. For T = 0, B = 100 and a fraction of
  // 0.25, y = 75.
  const long long y = rect->B - FractionOf(static_cast<long long>(rect->B) - rect->T, fraction);
  return PaintHorizontalLine(color, SatInt(y), rect->L, rect->R);
}

bool IGraphics::PaintRadialLine(const IColor* color, float cx, float cy, float angle,
                                float innerRadius, float outerRadius, const IChannelBlend* blend,
                                bool aa)
{
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!color || !view.getBits()) return true;
  // Sine and cosine are rounded to float precision. An angle of 0 points straight up, because y
  // decreases with cosA.
  const double sinA = static_cast<float>(std::sin(double(angle)));
  const double cosA = static_cast<float>(std::cos(double(angle)));
  // For a centre of (50, 50), an angle of 0, an inner radius of 10 and an outer radius of 20, the
  // line runs from (50, 40) to (50, 30).
  double ax = std::trunc(cx + sinA * innerRadius), ay = std::trunc(cy - cosA * innerRadius);
  double bx = std::trunc(cx + sinA * outerRadius), by = std::trunc(cy - cosA * outerRadius);
  // The segment is cut the same way as in PaintLine before the cast to int.
  if (!CutSegment(ax, ay, bx, by)) return true;
  const Ink ink(*color, blend);
  LICE_Line(&view, static_cast<int>(ax) - view.mX, static_cast<int>(ay) - view.mY,
            static_cast<int>(bx) - view.mX, static_cast<int>(by) - view.mY, ink.color, ink.alpha,
            ink.mode, aa);
  return true;
}
