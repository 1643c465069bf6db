// Circles, arcs, rounded rectangles and polygons: the pixels they cover,
// their symmetry, their blending and their safety with extreme arguments.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr LICE_pixel kBg = LICE_RGB(0, 0, 0);
constexpr LICE_pixel kInk = LICE_RGB(0, 255, 0);
using PixelSet = std::set<std::pair<int, int>>;

PixelSet Inked(LICE_IBitmap& bm)
{
  PixelSet out;
  for (int y = 0; y < bm.getHeight(); ++y)
    for (int x = 0; x < bm.getWidth(); ++x)
      if (LICE_GetPixel(&bm, x, y) != kBg) out.insert({x, y});
  return out;
}

double Dist(int x, int y, double cx, double cy)
{
  return std::hypot(x - cx, y - cy);
}

TEST(LiceFillCircle, CoversPixelsWhoseCentreLiesWithinTheRadius)
{
  for (bool aa : {false, true})
  {
    for (float r : {0.0f, 1.0f, 2.5f, 3.0f, 6.7f})
    {
      LICE_MemBitmap bm(21, 21);
      LICE_Clear(&bm, kBg);
      LICE_FillCircle(&bm, 10.0f, 10.0f, r, kInk, 1.0f, LICE_BLIT_MODE_COPY, aa);
      for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
        {
          const double d = Dist(x, y, 10, 10);
          const LICE_pixel p = LICE_GetPixel(&bm, x, y);
          if (d <= r - 1)
          {
            EXPECT_EQ(p, kInk) << "r " << r << " aa " << aa << " at " << x << "," << y;
          }
          if (d > r + 1)
          {
            EXPECT_EQ(p, kBg) << "r " << r << " aa " << aa << " at " << x << "," << y;
          }
          if (!aa)
          {
            EXPECT_EQ(p, d <= r ? kInk : kBg) << "r " << r << " at " << x << "," << y;
          }
          // Mirror symmetry about both axes and the diagonal.
          EXPECT_EQ(p, LICE_GetPixel(&bm, 20 - x, y));
          EXPECT_EQ(p, LICE_GetPixel(&bm, x, 20 - y));
          EXPECT_EQ(p, LICE_GetPixel(&bm, y, x));
        }
    }
  }
}

TEST(LiceFillCircle, RadiusThreeOnPixelThreeReachesPixelsZeroToSix)
{
  LICE_MemBitmap bm(8, 8);
  LICE_Clear(&bm, kBg);
  LICE_FillCircle(&bm, 3, 3, 3, kInk, 1.0f, 0, false);
  // Rows 0 and 6 hold the single pixel 3; row 3 runs from 0 to 6; row 1:
  // dy 2, |dx| <= sqrt(5), so 2 .. 4.
  const PixelSet got = Inked(bm);
  EXPECT_TRUE(got.count({3, 0}) && got.count({3, 6}) && got.count({0, 3}) && got.count({6, 3}));
  EXPECT_FALSE(got.count({2, 0}) || got.count({4, 0}) || got.count({7, 3}));
  EXPECT_TRUE(got.count({1, 1}) && got.count({5, 1}) && !got.count({0, 1}));
  EXPECT_EQ(got.size(), 29u); // 1 + 5 + 5 + 7 + 5 + 5 + 1
}

TEST(LiceCircle, OutlineIsTheFilledCirclesBorder)
{
  LICE_MemBitmap fill(21, 21), ring(21, 21);
  LICE_Clear(&fill, kBg);
  LICE_Clear(&ring, kBg);
  LICE_FillCircle(&fill, 10, 10, 6, kInk, 1.0f, 0, false);
  LICE_Circle(&ring, 10, 10, 6, kInk, 1.0f, 0, false);
  const PixelSet filled = Inked(fill);
  PixelSet border;
  for (const auto& p : filled)
    if (!filled.count({p.first - 1, p.second}) || !filled.count({p.first + 1, p.second}) ||
        !filled.count({p.first, p.second - 1}) || !filled.count({p.first, p.second + 1}))
      border.insert(p);
  EXPECT_EQ(Inked(ring), border);
  EXPECT_TRUE(border.count({10, 4}) && border.count({16, 10}) && border.count({10, 16}) &&
              border.count({4, 10}));
}

TEST(LiceCircle, AntiAliasedRingFadesWithDistanceFromTheRadius)
{
  LICE_MemBitmap bm(21, 21);
  LICE_Clear(&bm, kBg);
  LICE_Circle(&bm, 10, 10, 5, LICE_RGB(0, 200, 0), 1.0f, 0, true);
  EXPECT_EQ(LICE_GETG(LICE_GetPixel(&bm, 10, 5)), 200); // d = r exactly
  EXPECT_EQ(LICE_GETG(LICE_GetPixel(&bm, 10, 10)), 0);
  EXPECT_EQ(LICE_GETG(LICE_GetPixel(&bm, 10, 3)), 0); // d = r + 2
  // (13, 6): d = 5 exactly as well; (14, 7): d = 5, (13, 7): d = sqrt(18) = 4.243, coverage 0.243
  EXPECT_EQ(LICE_GETG(LICE_GetPixel(&bm, 14, 7)), 200);
  EXPECT_NEAR(LICE_GETG(LICE_GetPixel(&bm, 13, 7)), 200 * 0.243, 2);
}

TEST(LiceArc, ZeroPointsUpAndGrowingAnglesTurnClockwise)
{
  struct Case
  {
    float a1, a2;
    std::pair<int, int> in, out;
  } const cases[] = {
      {-0.1f, 0.1f, {10, 2}, {18, 10}},                    // around 0: the top
      {kPi / 2 - 0.1f, kPi / 2 + 0.1f, {18, 10}, {10, 2}}, // around pi/2: the right
      {0.0f, kPi / 2, {15, 4}, {5, 4}},     // the upper right quarter, not the upper left
      {kPi / 2, 0.0f, {15, 4}, {15, 16}},   // the angles in either order
      {kPi, 1.5f * kPi, {5, 16}, {15, 16}}, // lower left quarter
      {-10.0f, 10.0f, {5, 4}, {10, 10}},    // more than a full turn
  };
  for (const Case& c : cases)
  {
    LICE_MemBitmap bm(21, 21);
    LICE_Clear(&bm, kBg);
    LICE_Arc(&bm, 10, 10, 8, c.a1, c.a2, kInk, 1.0f, 0, false);
    const PixelSet got = Inked(bm);
    EXPECT_TRUE(got.count(c.in)) << c.a1 << ".." << c.a2;
    EXPECT_FALSE(got.count(c.out)) << c.a1 << ".." << c.a2;
    // Always a part of the circle outline.
    LICE_MemBitmap ring(21, 21);
    LICE_Clear(&ring, kBg);
    LICE_Circle(&ring, 10, 10, 8, kInk, 1.0f, 0, false);
    for (const auto& p : got)
      EXPECT_EQ(LICE_GetPixel(&ring, p.first, p.second), kInk);
  }
}

// The union of the pieces an editor draws a rounded fill from: three
// rectangles and four circles of radius rad.
PixelSet UnionOfPieces(int L, int T, int W, int H, int rad)
{
  LICE_MemBitmap bm(40, 40);
  LICE_Clear(&bm, kBg);
  LICE_FillRect(&bm, L + rad, T, W - 2 * rad, H, kInk, 1.0f, 0);
  LICE_FillRect(&bm, L, T + rad, rad, H - 2 * rad, kInk, 1.0f, 0);
  LICE_FillRect(&bm, L + W - rad, T + rad, rad, H - 2 * rad, kInk, 1.0f, 0);
  const float xs[2] = {float(L + rad), float(L + W - rad - 1)},
              ys[2] = {float(T + rad), float(T + H - rad - 1)};
  for (float x : xs)
    for (float y : ys)
      LICE_FillCircle(&bm, x, y, float(rad), kInk, 1.0f, 0, false);
  return Inked(bm);
}

TEST(LiceFillRoundRect, CoversExactlyTheUnionOfItsPiecesOnceEach)
{
  struct Case
  {
    int L, T, W, H, rad;
  } const cases[] = {
      {0, 0, 20, 10, 3}, {2, 3, 17, 11, 5}, {1, 1, 9, 9, 4}, {0, 0, 6, 30, 0}, {5, 5, 12, 12, 1}};
  for (const Case& c : cases)
  {
    const PixelSet want = UnionOfPieces(c.L, c.T, c.W, c.H, c.rad);
    // Drawn at half weight over black: every pixel of the union gets exactly
    // one blend (green 128), none two (which would give 192).
    LICE_MemBitmap bm(40, 40);
    LICE_Clear(&bm, kBg);
    LICE_FillRoundRect(&bm, float(c.L), float(c.T), float(c.W), float(c.H), c.rad, kInk, 0.5f, 0,
                       false);
    EXPECT_EQ(Inked(bm), want) << c.L << "," << c.T << " " << c.W << "x" << c.H << " r" << c.rad;
    for (const auto& p : want)
      EXPECT_EQ(LICE_GETG(LICE_GetPixel(&bm, p.first, p.second)), 128);
  }
}

TEST(LiceFillRoundRect, RadiusIsClampedSoCornersStayInside)
{
  LICE_MemBitmap a(30, 30), b(30, 30);
  LICE_Clear(&a, kBg);
  LICE_Clear(&b, kBg);
  LICE_FillRoundRect(&a, 2, 2, 20, 10, 1000, kInk, 1.0f, 0, false);
  LICE_FillRoundRect(&b, 2, 2, 20, 10, 4, kInk, 1.0f, 0, false); // (10 - 1) / 2
  EXPECT_EQ(Inked(a), Inked(b));
  for (const auto& p : Inked(a))
  {
    EXPECT_GE(p.first, 2);
    EXPECT_LT(p.first, 22);
    EXPECT_GE(p.second, 2);
    EXPECT_LT(p.second, 12);
  }
}

TEST(LiceRoundRect, OutlineIsTheFillsBorderAndAntiAliasingOnlySoftensCorners)
{
  LICE_MemBitmap fill(30, 30), edge(30, 30), soft(30, 30);
  for (LICE_MemBitmap* bm : {&fill, &edge, &soft})
    LICE_Clear(bm, kBg);
  LICE_FillRoundRect(&fill, 3, 4, 20, 12, 4, kInk, 1.0f, 0, false);
  LICE_RoundRect(&edge, 3, 4, 20, 12, 4, kInk, 1.0f, 0, false);
  LICE_RoundRect(&soft, 3, 4, 20, 12, 4, kInk, 1.0f, 0, true);
  const PixelSet filled = Inked(fill);
  PixelSet border;
  for (const auto& p : filled)
    if (!filled.count({p.first - 1, p.second}) || !filled.count({p.first + 1, p.second}) ||
        !filled.count({p.first, p.second - 1}) || !filled.count({p.first, p.second + 1}))
      border.insert(p);
  EXPECT_EQ(Inked(edge), border);
  // Straight edges are the same with and without anti-aliasing.
  for (int x = 7; x <= 18; ++x)
  {
    EXPECT_EQ(LICE_GetPixel(&soft, x, 4), kInk) << x;
    EXPECT_EQ(LICE_GetPixel(&soft, x, 15), kInk) << x;
  }
  for (int y = 8; y <= 11; ++y)
    EXPECT_EQ(LICE_GetPixel(&soft, 3, y), kInk) << y;
  EXPECT_EQ(LICE_GetPixel(&soft, 12, 10), kBg);
}

TEST(LiceFillPolygon, CoversPixelCentresInsideOrOnTheEdges)
{
  LICE_MemBitmap bm(8, 8);
  LICE_Clear(&bm, kBg);
  LICE_FillTriangle(&bm, 0, 0, 4, 0, 0, 4, kInk, 1.0f, 0);
  PixelSet want;
  for (int y = 0; y <= 4; ++y)
    for (int x = 0; x + y <= 4; ++x)
      want.insert({x, y});
  EXPECT_EQ(Inked(bm), want);

  // The same triangle in the other winding and a square as a polygon.
  LICE_Clear(&bm, kBg);
  LICE_FillTriangle(&bm, 0, 4, 4, 0, 0, 0, kInk, 1.0f, 0);
  EXPECT_EQ(Inked(bm), want);
  LICE_Clear(&bm, kBg);
  const int xs[] = {1, 5, 5, 1}, ys[] = {2, 2, 6, 6};
  LICE_FillConvexPolygon(&bm, xs, ys, 4, kInk, 1.0f, 0);
  EXPECT_EQ(Inked(bm).size(), 25u);
  EXPECT_EQ(LICE_GetPixel(&bm, 1, 2), kInk);
  EXPECT_EQ(LICE_GetPixel(&bm, 5, 6), kInk);
  EXPECT_EQ(LICE_GetPixel(&bm, 6, 6), kBg);
}

TEST(LiceFillPolygon, SlopedEdgesRoundToTheCentresTheyContain)
{
  // Edge from (0, 0) to (3, 6): at row y it crosses x = y / 2; the pixel is
  // inside when its centre is at or right of the edge (for the right edge
  // (7, 0)-(7, 6) everything up to column 7).
  LICE_MemBitmap bm(9, 8);
  LICE_Clear(&bm, kBg);
  LICE_FillTriangle(&bm, 0, 0, 3, 6, 7, 0, kInk, 1.0f, 0);
  for (int y = 0; y <= 6; ++y)
  {
    const int first = (y + 1) / 2; // ceil(y / 2)
    EXPECT_EQ(LICE_GetPixel(&bm, first, y), kInk) << y;
    if (first > 0)
    {
      EXPECT_EQ(LICE_GetPixel(&bm, first - 1, y), kBg) << y;
    }
  }
  EXPECT_EQ(LICE_GetPixel(&bm, 3, 7), kBg);
}

// Each blend mode on one pixel, for every shape: a half-weight draw of
// (200, 100, 40, alpha 255) over (100, 100, 100, 255).
TEST(LiceShapes, EveryShapeBlendsWithTheOperationsModeAndAlpha)
{
  constexpr LICE_pixel dst = LICE_RGB(100, 100, 100);
  constexpr LICE_pixel ink = LICE_RGBA(200, 100, 40, 255);
  struct Mode
  {
    int mode;
    LICE_pixel want;
  } const modes[] = {
      {LICE_BLIT_MODE_COPY, LICE_RGB(150, 100, 70)}, // lerp by 1/2
      {LICE_BLIT_USE_ALPHA, LICE_RGB(150, 100, 70)}, // source alpha 255 changes nothing
      {LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA, LICE_RGB(200, 150, 120)}, // d + s / 2
      {LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA,
       LICE_RGB(178, 132, 109)}, // half way to (255, 164, 118)
  };
  using Draw = void (*)(LICE_IBitmap*, int);
  const Draw draws[] = {
      [](LICE_IBitmap* b, int m) { LICE_FillCircle(b, 4, 4, 3, ink, 0.5f, m, false); },
      [](LICE_IBitmap* b, int m) { LICE_Circle(b, 4, 1, 3, ink, 0.5f, m, false); },
      [](LICE_IBitmap* b, int m) { LICE_Arc(b, 4, 1, 3, 0.0f, kPi, ink, 0.5f, m, false); },
      [](LICE_IBitmap* b, int m) { LICE_FillRoundRect(b, 2, 2, 5, 5, 1, ink, 0.5f, m, false); },
      [](LICE_IBitmap* b, int m) { LICE_RoundRect(b, 0, 4, 9, 5, 1, ink, 0.5f, m, false); },
      [](LICE_IBitmap* b, int m) { LICE_FillTriangle(b, 4, 0, 8, 8, 0, 8, ink, 0.5f, m); },
      [](LICE_IBitmap* b, int m)
      {
        const int xs[] = {3, 5, 5, 3}, ys[] = {3, 3, 5, 5};
        LICE_FillConvexPolygon(b, xs, ys, 4, ink, 0.5f, m);
      },
  };
  for (const Mode& m : modes)
  {
    for (const Draw& draw : draws)
    {
      LICE_MemBitmap bm(9, 9);
      LICE_Clear(&bm, dst);
      draw(&bm, m.mode);
      EXPECT_EQ(LICE_GetPixel(&bm, 4, 4), m.want)
          << "mode " << m.mode << " shape " << (&draw - draws);
      EXPECT_EQ(LICE_GetPixel(&bm, 4, 4), LICE_BlendPixel(dst, ink, 128, m.mode));
    }
  }
}

TEST(LiceShapes, ExtremeArgumentsDrawInsideOrNothing)
{
  const float inf = std::numeric_limits<float>::infinity(),
              nan = std::numeric_limits<float>::quiet_NaN();
  const float floats[] = {0.0f,     3.0f, -1e30f, 1e30f, FLT_MAX,
                          -FLT_MAX, inf,  -inf,   nan,   2147483648.0f};
  const int ints[] = {0, 3, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, -1};
  LICE_MemBitmap bm(8, 8);
  for (float a : floats)
    for (float b : floats)
      for (float r : floats)
      {
        for (bool aa : {false, true})
        {
          LICE_FillCircle(&bm, a, b, r, kInk, 0.5f, 0, aa);
          LICE_Circle(&bm, a, b, r, kInk, 0.5f, 0, aa);
          LICE_Arc(&bm, a, b, r, a, r, kInk, 0.5f, 0, aa);
          LICE_FillRoundRect(&bm, a, b, r, r, INT_MAX, kInk, 0.5f, 0, aa);
          LICE_RoundRect(&bm, a, b, r, a, INT_MIN, kInk, 0.5f, 0, aa);
        }
      }
  for (int a : ints)
    for (int b : ints)
      for (int c : ints)
      {
        LICE_FillTriangle(&bm, a, b, c, a, b, c, kInk, 0.5f, 0);
        LICE_FillTriangle(&bm, a, a, b, c, c, b, kInk, 0.5f, 0);
        LICE_FillRoundRect(&bm, 0, 0, 8, 8, a, kInk, 0.5f, 0, true);
        const int xs[] = {a, b, c, a}, ys[] = {c, c, b, a};
        LICE_FillConvexPolygon(&bm, xs, ys, 4, kInk, 0.5f, 0);
      }
  // A huge circle centred far away still draws the part inside the bitmap.
  LICE_Clear(&bm, kBg);
  LICE_FillCircle(&bm, -1048576.0f, 4.0f, 1048580.5f, kInk, 1.0f, 0, false);
  EXPECT_EQ(LICE_GetPixel(&bm, 4, 4), kInk);
  EXPECT_EQ(LICE_GetPixel(&bm, 5, 4), kBg);
  // A triangle with corners at the ends of the int range: the half x >= y.
  LICE_Clear(&bm, kBg);
  LICE_FillTriangle(&bm, INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, kInk, 1.0f, 0);
  EXPECT_EQ(Inked(bm).size(), 36u);
  EXPECT_EQ(LICE_GetPixel(&bm, 7, 0), kInk);
  EXPECT_EQ(LICE_GetPixel(&bm, 3, 3), kInk);
  EXPECT_EQ(LICE_GetPixel(&bm, 0, 7), kBg);
  LICE_FillConvexPolygon(&bm, nullptr, nullptr, 3, kInk, 1.0f, 0);
  LICE_FillCircle(nullptr, 1, 1, 1, kInk, 1.0f, 0, true);
}

} // namespace
