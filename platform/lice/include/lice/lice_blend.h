// Blend modes of the raster layer and the per-pixel formulas behind them.
//
// Every blit, fill, line and pixel write goes through LICE_BlendPixel. Pixels
// carry straight (non-premultiplied) alpha. Notation, per colour channel c of
// R, G, B, all values 0..255: d = destination, s = source, sa = source alpha,
// da = destination alpha, w = the operation's alpha argument as an integer
// weight round(alpha × 256), clamped to 0..256 (NaN counts as 0).
//
// The blend factor k runs from 0 to 1 in 16-bit fixed point (65536 = 1):
//   k = w / 256                   without LICE_BLIT_USE_ALPHA
//   k = w / 256 × sa / 255        with it   (sa = 255 gives k = w / 256 exactly)
//   lerp(d, t, k) = d + round((t − d) × k)
//
//   COPY  (0):  c' = lerp(d, s, k)
//   ADD   (1):  c' = min(255, d + round(s × k))
//   DODGE (2):  c' = lerp(d, dodge, k), dodge = min(255, floor(d × 255 / (255 − s)));
//               for s = 255 dodge is 255, or 0 where d is 0
//   Unknown modes draw as COPY.
//
//   Alpha channel: COPY without LICE_BLIT_USE_ALPHA treats alpha like a colour
//   channel (so a copy at full weight reproduces the source exactly). Every
//   other combination composes coverage "over" the destination:
//   a' = da + round((255 − da) × k); an opaque destination stays opaque.
//
// With w = 256 and sa = 255 COPY stores the source pixel unchanged; with
// k = 0 nothing changes. Filter bits (LICE_BLIT_FILTER_*) only matter to
// scaling blits and are ignored by the rest. Pure functions: any thread.
#pragma once

#include "lice/lice_pixel.h"

constexpr int LICE_BLIT_MODE_MASK = 0xff;
constexpr int LICE_BLIT_MODE_COPY = 0;
constexpr int LICE_BLIT_MODE_ADD = 1;
constexpr int LICE_BLIT_MODE_DODGE = 2;
constexpr int LICE_BLIT_FILTER_MASK = 0xff00;
constexpr int LICE_BLIT_FILTER_BILINEAR = 0x100;
constexpr int LICE_BLIT_USE_ALPHA = 0x10000;

namespace lice_detail
{

// Integer weight 0..256 from an alpha argument 0.0..1.0 (NaN and negatives: 0).
inline int WeightFromAlpha(float alpha)
{
  if (!(alpha > 0.0f)) return 0;
  if (alpha >= 1.0f) return 256;
  return static_cast<int>(alpha * 256.0f + 0.5f);
}

// d + round((t - d) * k / 65536), halves rounding up; written as a floor
// division so it does not depend on how negative numbers shift.
inline int Lerp8(int d, int t, int k)
{
  const int x = (t - d) * k + 32768;
  return d + (x >= 0 ? x >> 16 : -((-x + 65535) >> 16));
}

// round(v * k / 65536) for v >= 0.
inline int Scale8(int v, int k)
{
  return (v * k + 32768) >> 16;
}

inline int Dodge8(int d, int s)
{
  if (s >= 255) return d > 0 ? 255 : 0;
  const int v = d * 255 / (255 - s);
  return v > 255 ? 255 : v;
}

} // namespace lice_detail

// Blends src onto dest by mode (LICE_BLIT_MODE_* | LICE_BLIT_USE_ALPHA) with
// the integer weight w (0..256) and returns the new destination pixel.
inline LICE_pixel LICE_BlendPixel(LICE_pixel dest, LICE_pixel src, int w, int mode)
{
  using namespace lice_detail;
  const int sa = LICE_GETA(src);
  const bool useAlpha = (mode & LICE_BLIT_USE_ALPHA) != 0;
  // sa * 257 + sa / 128 maps 0..255 onto 0..65536.
  const int k = useAlpha ? (w * (sa * 257 + (sa >> 7))) >> 8 : w << 8;
  if (k <= 0) return dest;

  const int dr = LICE_GETR(dest), dg = LICE_GETG(dest), db = LICE_GETB(dest), da = LICE_GETA(dest);
  const int sr = LICE_GETR(src), sg = LICE_GETG(src), sb = LICE_GETB(src);
  int r, g, b;
  switch (mode & LICE_BLIT_MODE_MASK)
  {
  case LICE_BLIT_MODE_ADD:
    r = dr + Scale8(sr, k);
    g = dg + Scale8(sg, k);
    b = db + Scale8(sb, k);
    if (r > 255) r = 255;
    if (g > 255) g = 255;
    if (b > 255) b = 255;
    break;
  case LICE_BLIT_MODE_DODGE:
    r = Lerp8(dr, Dodge8(dr, sr), k);
    g = Lerp8(dg, Dodge8(dg, sg), k);
    b = Lerp8(db, Dodge8(db, sb), k);
    break;
  default: // LICE_BLIT_MODE_COPY and unknown modes
    r = Lerp8(dr, sr, k);
    g = Lerp8(dg, sg, k);
    b = Lerp8(db, sb, k);
    break;
  }
  const bool plainCopy = !useAlpha && (mode & LICE_BLIT_MODE_MASK) == LICE_BLIT_MODE_COPY;
  const int a = plainCopy ? Lerp8(da, sa, k) : da + Scale8(255 - da, k);
  return LICE_RGBA(r, g, b, a);
}
