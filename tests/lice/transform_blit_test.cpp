// Scaled and rotated blits: sampling, the rotation convention and clipping.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr LICE_pixel kBg = LICE_RGB(1, 2, 3);

// A square image whose every pixel is distinct and opaque.
void FillPattern(LICE_IBitmap& bm)
{
  for (int y = 0; y < bm.getHeight(); ++y)
    for (int x = 0; x < bm.getWidth(); ++x)
      bm.getBits()[y * bm.getRowSpan() + x] = LICE_RGB(x * 20, y * 20, 7);
}

// The image turned clockwise by quarter turns, by hand: a quarter turn puts
// source pixel (x, y) at (n - 1 - y, x).
LICE_pixel TurnedByHand(LICE_IBitmap& src, int x, int y, int quarters)
{
  const int n = src.getWidth();
  int sx = x, sy = y;
  for (int q = 0; q < quarters; ++q)
  {
    const int tx = sy, ty = n - 1 - sx; // undo one clockwise quarter turn
    sx = tx;
    sy = ty;
  }
  return LICE_GetPixel(&src, sx, sy);
}

TEST(LiceScaledBlit, OneToOneCopiesPixelsFilteredOrNot)
{
  LICE_MemBitmap src(5, 4);
  FillPattern(src);
  for (int mode : {LICE_BLIT_MODE_COPY, LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR})
  {
    LICE_MemBitmap dst(7, 7);
    LICE_Clear(&dst, kBg);
    LICE_ScaledBlit(&dst, &src, 1, 2, 5, 4, 0.0f, 0.0f, 5.0f, 4.0f, 1.0f, mode);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x)
      {
        const bool inside = x >= 1 && x < 6 && y >= 2 && y < 6;
        EXPECT_EQ(LICE_GetPixel(&dst, x, y), inside ? LICE_GetPixel(&src, x - 1, y - 2) : kBg)
            << x << "," << y;
      }
  }
}

TEST(LiceScaledBlit, DoublingRepeatsOrBlendsNeighbours)
{
  // Two pixels, black and white, opaque, scaled to four.
  LICE_MemBitmap src(2, 1);
  src.getBits()[0] = LICE_RGB(0, 0, 0);
  src.getBits()[1] = LICE_RGB(200, 200, 200);
  LICE_MemBitmap dst(4, 1);
  LICE_ScaledBlit(&dst, &src, 0, 0, 4, 1, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f, LICE_BLIT_MODE_COPY);
  const int nearest[4] = {0, 0, 200, 200};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(LICE_GETR(LICE_GetPixel(&dst, x, 0)), nearest[x]) << x;
  // Bilinear: destination centres 0.5, 1.5, 2.5, 3.5 land on 0.25, 0.75,
  // 1.25, 1.75 in the source; between the two centres (0.5 and 1.5) they mix
  // 1/4 and 3/4, the edges repeat.
  LICE_ScaledBlit(&dst, &src, 0, 0, 4, 1, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f, LICE_BLIT_FILTER_BILINEAR);
  const int bilinear[4] = {0, 50, 150, 200};
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(LICE_GETR(LICE_GetPixel(&dst, x, 0)), bilinear[x]) << x;
}

TEST(LiceScaledBlit, BilinearLendsNoColourFromTransparentPixels)
{
  LICE_MemBitmap src(2, 1);
  src.getBits()[0] = LICE_RGBA(255, 0, 0, 255);
  src.getBits()[1] = LICE_RGBA(0, 0, 255, 0); // transparent blue
  LICE_MemBitmap dst(4, 1);
  LICE_Clear(&dst, 0);
  LICE_ScaledBlit(&dst, &src, 0, 0, 4, 1, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f, LICE_BLIT_FILTER_BILINEAR);
  const LICE_pixel mid = LICE_GetPixel(&dst, 2, 0); // 3/4 of the transparent pixel
  EXPECT_EQ(LICE_GETR(mid), 255);
  EXPECT_EQ(LICE_GETB(mid), 0);
  EXPECT_EQ(LICE_GETA(mid), 64);
}

TEST(LiceRotatedBlit, QuarterTurnsMatchTheImageTurnedByHand)
{
  for (int n : {8, 7})
  { // even and odd sizes pivot on the true centre
    LICE_MemBitmap src(n, n);
    FillPattern(src);
    for (int quarters : {0, 1, 2, 3})
    {
      for (int filter : {0, LICE_BLIT_FILTER_BILINEAR})
      {
        LICE_MemBitmap dst(n + 4, n + 4);
        LICE_Clear(&dst, kBg);
        // The angle narrowed to float, as the editor passes it.
        const float angle = static_cast<float>(quarters * kPi / 2.0);
        LICE_RotatedBlit(&dst, &src, 2, 2, n, n, 0.0f, 0.0f, float(n), float(n), angle, false, 1.0f,
                         filter);
        for (int y = 0; y < n + 4; ++y)
          for (int x = 0; x < n + 4; ++x)
          {
            const bool inside = x >= 2 && x < n + 2 && y >= 2 && y < n + 2;
            const LICE_pixel want = inside ? TurnedByHand(src, x - 2, y - 2, quarters) : kBg;
            EXPECT_EQ(LICE_GetPixel(&dst, x, y), want)
                << "n " << n << " quarters " << quarters << " filter " << filter << " at " << x
                << "," << y;
          }
      }
    }
  }
}

// What points up at angle 0 points right at pi / 2: the convention of the
// arcs and knob lines.
TEST(LiceRotatedBlit, GrowingAnglesTurnClockwise)
{
  LICE_MemBitmap src(9, 9);
  LICE_Clear(&src, 0);
  for (int y = 0; y <= 4; ++y)
    src.getBits()[y * src.getRowSpan() + 4] = LICE_RGB(255, 255, 255); // a hand pointing up
  LICE_MemBitmap dst(9, 9);
  LICE_Clear(&dst, LICE_RGB(0, 0, 0));
  LICE_RotatedBlit(&dst, &src, 0, 0, 9, 9, 0.0f, 0.0f, 9.0f, 9.0f, kPi / 2, false, 1.0f,
                   LICE_BLIT_USE_ALPHA);
  for (int x = 4; x <= 8; ++x)
    EXPECT_EQ(LICE_GETR(LICE_GetPixel(&dst, x, 4)), 255) << x;
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(LICE_GETR(LICE_GetPixel(&dst, x, 4)), 0) << x;
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(&dst, 4, 0)), 0);
}

TEST(LiceRotatedBlit, OffsetsMoveThePivotButNotTheUprightImage)
{
  LICE_MemBitmap src(6, 6);
  FillPattern(src);
  LICE_MemBitmap a(6, 6), b(6, 6);
  LICE_Clear(&a, kBg);
  LICE_Clear(&b, kBg);
  LICE_RotatedBlit(&a, &src, 0, 0, 6, 6, 0, 0, 6, 6, 0.0f, false, 1.0f, 0);
  LICE_RotatedBlit(&b, &src, 0, 0, 6, 6, 0, 0, 6, 6, 0.0f, false, 1.0f, 0, -0.5f, 2.0f);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
    {
      EXPECT_EQ(LICE_GetPixel(&a, x, y), LICE_GetPixel(&src, x, y)) << x << "," << y;
      EXPECT_EQ(LICE_GetPixel(&b, x, y), LICE_GetPixel(&src, x, y)) << x << "," << y;
    }
  // A half turn about a pivot one pixel lower (offset y 1, pivot (3, 4)):
  // source pixel (x, y) lands on (5 - x, 7 - y).
  LICE_MemBitmap c(6, 6);
  LICE_Clear(&c, kBg);
  LICE_RotatedBlit(&c, &src, 0, 0, 6, 6, 0, 0, 6, 6, kPi, false, 1.0f, 0, 0.0f, 1.0f);
  EXPECT_EQ(LICE_GetPixel(&c, 5, 2), LICE_GetPixel(&src, 0, 5));
  EXPECT_EQ(LICE_GetPixel(&c, 0, 5), LICE_GetPixel(&src, 5, 2));
  EXPECT_EQ(LICE_GetPixel(&c, 0, 0), kBg); // would come from source row 7
}

TEST(LiceRotatedBlit, ClipToSourceRectKeepsNeighboursOut)
{
  // A 4 × 2 image, left half red, right half green. The left half drawn at
  // twice its size and turned by an eighth turn reaches past its square at
  // the corners: green comes in only without clipping.
  LICE_MemBitmap src(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      src.getBits()[y * src.getRowSpan() + x] = x < 2 ? LICE_RGB(255, 0, 0) : LICE_RGB(0, 255, 0);
  for (bool clip : {true, false})
  {
    LICE_MemBitmap dst(4, 4);
    LICE_Clear(&dst, kBg);
    LICE_RotatedBlit(&dst, &src, 0, 0, 4, 4, 0, 0, 2, 2, kPi / 4, clip, 1.0f, 0);
    int green = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        green += LICE_GetPixel(&dst, x, y) == LICE_RGB(0, 255, 0);
    EXPECT_EQ(green > 0, !clip);
    EXPECT_EQ(LICE_GetPixel(&dst, 1, 1), LICE_RGB(255, 0, 0));
  }
}

// Each blend mode on one pixel: a half-weight blit of (200, 100, 40) over
// (100, 100, 100), scaled and rotated alike.
TEST(LiceTransformBlit, SamplesBlendWithTheOperationsModeAndAlpha)
{
  LICE_MemBitmap src(1, 1);
  src.getBits()[0] = LICE_RGBA(200, 100, 40, 255);
  struct Case
  {
    int mode;
    LICE_pixel want;
  } const cases[] = {
      {LICE_BLIT_MODE_COPY, LICE_RGB(150, 100, 70)},
      {LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR, LICE_RGB(150, 100, 70)},
      {LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA, LICE_RGB(200, 150, 120)},
      {LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR,
       LICE_RGB(178, 132, 109)},
  };
  for (const Case& c : cases)
  {
    LICE_MemBitmap dst(3, 1);
    LICE_Clear(&dst, LICE_RGB(100, 100, 100));
    LICE_ScaledBlit(&dst, &src, 0, 0, 1, 1, 0, 0, 1, 1, 0.5f, c.mode);
    LICE_RotatedBlit(&dst, &src, 2, 0, 1, 1, 0, 0, 1, 1, kPi, false, 0.5f, c.mode);
    EXPECT_EQ(LICE_GetPixel(&dst, 0, 0), c.want) << c.mode;
    EXPECT_EQ(LICE_GetPixel(&dst, 1, 0), LICE_RGB(100, 100, 100)) << c.mode;
    EXPECT_EQ(LICE_GetPixel(&dst, 2, 0), c.want) << c.mode;
  }
}

TEST(LiceTransformBlit, ExtremeArgumentsDrawInsideOrNothing)
{
  LICE_MemBitmap src(4, 4);
  FillPattern(src);
  const float inf = std::numeric_limits<float>::infinity(),
              nan = std::numeric_limits<float>::quiet_NaN();
  struct Case
  {
    int dx, dy, dw, dh;
    float sx, sy, sw, sh, angle, ox, oy;
  } const cases[] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 4, 4, 0, 0, 0},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, 4, 4, 1, 0, 0},
      {-1, -1, INT_MAX, INT_MAX, 0, 0, 4, 4, 0.3f, 0, 0},
      {0, 0, 8, 8, -FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX, 0, 0, 0},
      {0, 0, 8, 8, 0, 0, 4, 4, FLT_MAX, FLT_MAX, -FLT_MAX},
      {0, 0, 8, 8, 0, 0, 4, 4, 1e30f, 1e30f, 1e30f},
      {0, 0, 8, 8, nan, 0, 4, 4, 0, 0, 0},
      {0, 0, 8, 8, 0, 0, inf, 4, 0, 0, 0},
      {0, 0, 8, 8, 0, 0, 4, 4, inf, 0, 0},
      {0, 0, 0, 8, 0, 0, 4, 4, 0, 0, 0},
      {0, 0, 8, -8, 0, 0, 4, 4, 0, 0, 0},
      {0, 0, 8, 8, 0, 0, -4, 4, 0, 0, 0},
      {0, 0, 8, 8, 100, 100, 4, 4, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    LICE_MemBitmap dst(8, 8);
    LICE_Clear(&dst, kBg);
    for (int mode : {0, LICE_BLIT_FILTER_BILINEAR | LICE_BLIT_USE_ALPHA})
    {
      LICE_ScaledBlit(&dst, &src, c.dx, c.dy, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh, 1.0f, mode);
      LICE_RotatedBlit(&dst, &src, c.dx, c.dy, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh, c.angle, false,
                       1.0f, mode, c.ox, c.oy);
      LICE_RotatedBlit(&dst, &src, c.dx, c.dy, c.dw, c.dh, c.sx, c.sy, c.sw, c.sh, c.angle, true,
                       1.0f, mode, c.ox, c.oy);
    }
  }
  LICE_ScaledBlit(nullptr, &src, 0, 0, 4, 4, 0, 0, 4, 4, 1.0f, 0);
  LICE_RotatedBlit(&src, nullptr, 0, 0, 4, 4, 0, 0, 4, 4, 0, false, 1.0f, 0);
  LICE_RotatedBlit(&src, &src, 0, 0, 4, 4, 0, 0, 4, 4, 0, false, 1.0f, 0); // same bitmap: refused
  EXPECT_EQ(LICE_GetPixel(&src, 1, 1), LICE_RGB(20, 20, 7));
}

} // namespace
