// The surface's extras for the control library: painting primitives (through
// a control's paint, clipped to the paint rect), run-time strips and their
// cache records, control-list operations and the parameter queries of the
// RTAS adapter.

#include "GraphicsFixture.h"
#include "IGraphicsCaches.h"
#include "IPanelControl.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <utility>

namespace
{

using Calls = std::vector<std::string>;
using PixelSet = std::set<std::pair<int, int>>;
// Pi as a float: its narrowing error is what the half-turn radial line case relies on.
constexpr float kPi = 3.14159265358979f;
// IColor takes alpha first, then red, green and blue. Opaque black is the panel colour, so Inked
// treats every other pixel as drawn.
const IColor kBlack(255, 0, 0, 0);
const IColor kInk(255, 0, 255, 0);

// A control whose paint runs a function: primitives are meant to be called
// from Paint, inside the paint rect.
class DrawControl : public IControl
{
public:
  // Paint runs the stored drawing, if there is one, and always reports that it painted.
  DrawControl(IPlugBase* plug, const IRECT& r, std::function<void(IGraphics&)> draw,
              int paramIdx = -1)
      : IControl(plug, r, paramIdx), mDraw(std::move(draw))
  {
  }
  bool Paint(IGraphics& g) override
  {
    if (mDraw) mDraw(g);
    return true;
  }
  std::function<void(IGraphics&)> mDraw;
};

class SurfaceExtrasTest : public GraphicsTest
{
protected:
  // The black panel becomes control 0 and the draw control covers the whole 200 by 100 editor
  // above it.
  void SetUp() override
  {
    GraphicsTest::SetUp();
    g->AddPanelBackground(&kBlack);
    draw = Add(new DrawControl(&plug, IRECT(0, 0, 200, 100), nullptr));
    Attach();
  }
  // Paints the whole editor with f as the drawing.
  void Draw(std::function<void(IGraphics&)> f)
  {
    draw->mDraw = std::move(f);
    g->PaintAll();
  }
  PixelSet Inked()
  {
    PixelSet out;
    for (int y = 0; y < g->Height(); ++y)
      for (int x = 0; x < g->Width(); ++x)
        if (g->ReadPixel(x, y) != kBlack) out.insert({x, y});
    return out;
  }
  // Both ends are included, as they are in Row.
  static PixelSet Column(int x, int y0, int y1)
  {
    PixelSet s;
    for (int y = y0; y <= y1; ++y)
      s.insert({x, y});
    return s;
  }
  static PixelSet Row(int y, int x0, int x1)
  {
    PixelSet s;
    for (int x = x0; x <= x1; ++x)
      s.insert({x, y});
    return s;
  }

  DrawControl* draw = nullptr;
};

// A vertical line sits at L + fraction * (R - L), truncated, with the fraction clamped to 0..1;
// NaN acts as 0. It spans T to B inclusive. A horizontal line is measured up from B: 0.25 over
// 10..30 gives 30 - 5 = 25.
TEST_F(SurfaceExtrasTest, FractionLinesClampTheirFraction)
{
  struct Case
  {
    bool vertical;
    IRECT r;
    float fraction;
    PixelSet want;
  } const cases[] = {
      {true, IRECT(10, 0, 21, 5), -0.2f, Column(10, 0, 5)},
      {true, IRECT(10, 0, 21, 5), 1.7f, Column(21, 0, 5)},
      {true, IRECT(10, 0, 21, 5), 0.5f, Column(15, 0, 5)}, // trunc 5.5
      {true, IRECT(10, 0, 21, 5), std::numeric_limits<float>::quiet_NaN(), Column(10, 0, 5)},
      {false, IRECT(0, 10, 6, 30), 0.0f, Row(30, 0, 6)},
      {false, IRECT(0, 10, 6, 30), 1.0f, Row(10, 0, 6)},
      {false, IRECT(0, 10, 6, 30), 0.25f, Row(25, 0, 6)},
  };
  for (const Case& c : cases)
  {
    Draw(
        [&](IGraphics& gr)
        {
          if (c.vertical)
            gr.PaintVerticalFractionLine(&kInk, &c.r, c.fraction);
          else
            gr.PaintHorizontalFractionLine(&kInk, &c.r, c.fraction);
        });
    EXPECT_EQ(Inked(), c.want) << c.fraction;
  }
}

// Angle 0 points up, pi / 2 right: the convention of knobs and rotated
// bitmaps.
TEST_F(SurfaceExtrasTest, RadialLinesPointUpAtZeroAndRightAtAQuarterTurn)
{
  // Radius 10 to 20 straight up from (50, 50) inks y = 30 to 40; a quarter turn inks x = 60 to 70.
  Draw([](IGraphics& gr) { gr.PaintRadialLine(&kInk, 50, 50, 0.0f, 10, 20, nullptr, false); });
  EXPECT_EQ(Inked(), Column(50, 30, 40));
  Draw([](IGraphics& gr) { gr.PaintRadialLine(&kInk, 50, 50, kPi / 2, 10, 20, nullptr, false); });
  EXPECT_EQ(Inked(), Row(50, 60, 70));
  // Pi narrowed to float has a sine of -8.7e-8: 50 - 8.7e-7 truncates to 49.
  Draw([](IGraphics& gr) { gr.PaintRadialLine(&kInk, 50, 50, kPi, 10, 20, nullptr, false); });
  EXPECT_EQ(Inked(), Column(49, 60, 70));
}

TEST_F(SurfaceExtrasTest, ArcsCirclesAndDiscsShareTheConvention)
{
  // An arc from -0.3 to 0.3 about (100, 50) of radius 20 lies at the top.
  Draw([](IGraphics& gr) { gr.PaintArc(&kInk, 100, 50, 20, -0.3f, 0.3f, nullptr, false); });
  PixelSet got = Inked();
  ASSERT_FALSE(got.empty());
  for (const auto& p : got)
    EXPECT_LE(p.second, 32) << p.first << "," << p.second;
  EXPECT_TRUE(got.count({100, 30}));
  // From 0 to pi / 2: the upper right quarter, both ends included.
  Draw([](IGraphics& gr) { gr.PaintArc(&kInk, 100, 50, 20, 0.0f, kPi / 2, nullptr, false); });
  got = Inked();
  EXPECT_TRUE(got.count({100, 30}) && got.count({120, 50}));
  for (const auto& p : got)
    EXPECT_TRUE(p.first >= 100 && p.second <= 50) << p.first << "," << p.second;
  // A filled disc: every pixel within r - 1 set, none beyond r + 1, mirrored.
  Draw([](IGraphics& gr) { gr.FillDisc(&kInk, 100, 50, 9.5f, nullptr, true); });
  for (int y = 35; y <= 65; ++y)
    for (int x = 85; x <= 115; ++x)
    {
      const double d = std::hypot(x - 100, y - 50);
      const IColor p = g->ReadPixel(x, y);
      if (d <= 8.5)
      {
        EXPECT_EQ(p, kInk) << x << "," << y;
      }
      if (d > 10.5)
      {
        EXPECT_EQ(p, kBlack) << x << "," << y;
      }
      EXPECT_EQ(p, g->ReadPixel(200 - x, y));
      EXPECT_EQ(p, g->ReadPixel(x, 100 - y));
    }
  // The outline reaches all four compass points at radius 10 and leaves the centre empty.
  Draw([](IGraphics& gr) { gr.PaintCircle(&kInk, 100, 50, 10, nullptr, false); });
  got = Inked();
  EXPECT_TRUE(got.count({100, 40}) && got.count({110, 50}) && got.count({100, 60}) &&
              got.count({90, 50}));
  EXPECT_FALSE(got.count({100, 50}));
}

TEST_F(SurfaceExtrasTest, RoundedFillCoversTheUnionOfItsPiecesOnceEach)
{
  // The pieces: (3, 0, 14, 10), (0, 3, 3, 4), (17, 3, 3, 4) and circles of
  // radius 3 at (3, 3), (16, 6), (16, 3) and (3, 6).
  const IRECT pieces[] = {IRECT(3, 0, 17, 10), IRECT(0, 3, 3, 7), IRECT(17, 3, 20, 7)};
  Draw(
      [&](IGraphics& gr)
      {
        for (const IRECT& r : pieces)
          gr.FillRectArea(&kInk, &r, nullptr);
        for (auto c : {std::make_pair(3, 3), std::make_pair(16, 6), std::make_pair(16, 3),
                       std::make_pair(3, 6)})
          gr.FillDisc(&kInk, c.first, c.second, 3.0f, nullptr, false);
      });
  const PixelSet unionOfPieces = Inked();
  // Drawn at half weight: each pixel blended once gives green 128, twice 192.
  const IRECT r(0, 0, 20, 10);
  const IChannelBlend half(kMixAlpha, 0.5f);
  // Half-weight green over black gives 128 where blended once, and 128 + 127 * 0.5 ≈ 192 where
  // blended twice, so any overlap between the fill's pieces would show.
  Draw([&](IGraphics& gr) { gr.FillRoundedRect(&kInk, &r, &half, 3, false); });
  EXPECT_EQ(Inked(), unionOfPieces);
  for (const auto& p : unionOfPieces)
    EXPECT_EQ(g->ReadPixel(p.first, p.second), IColor(255, 0, 128, 0))
        << p.first << "," << p.second;
  // A colour with alpha below 255 at full weight: the same single blend.
  const IColor translucent(128, 0, 255, 0);
  Draw([&](IGraphics& gr) { gr.FillRoundedRect(&translucent, &r, nullptr, 3, false); });
  for (const auto& p : unionOfPieces)
    EXPECT_EQ(g->ReadPixel(p.first, p.second).G, 128) << p.first << "," << p.second;
  // A radius beyond half the smaller side is clamped: the fill stays inside.
  Draw([&](IGraphics& gr) { gr.FillRoundedRect(&kInk, &r, nullptr, 500, true); });
  for (const auto& p : Inked())
    EXPECT_TRUE(r.Contains(p.first, p.second)) << p.first << "," << p.second;
  EXPECT_EQ(g->ReadPixel(10, 0), kInk);
  Draw([&](IGraphics& gr) { gr.PaintRoundRect(&kInk, &r, nullptr, 3, false); });
  // The outline draws the top edge but leaves the interior (10, 5) and the rounded-off corner (0,
  // 0) black.
  EXPECT_EQ(g->ReadPixel(10, 0), kInk);
  EXPECT_EQ(g->ReadPixel(10, 5), kBlack);
  EXPECT_EQ(g->ReadPixel(0, 0), kBlack);
}

TEST_F(SurfaceExtrasTest, EachBlendMethodOnOnePixel)
{
  // (200, 100, 40) at weight 0.5 over (100, 100, 100).
  const IColor grey(255, 100, 100, 100), ink(255, 200, 100, 40);
  struct Case
  {
    int method;
    IColor want;
  } const cases[] = {
      {kMixAlpha, IColor(255, 150, 100, 70)},
      {kMixOverwrite, IColor(255, 150, 100, 70)},
      {kMixAdd, IColor(255, 200, 150, 120)},
      {kMixDodge, IColor(255, 178, 132, 109)},
  };
  const IRECT all(0, 0, 200, 100), spot(5, 5, 6, 6);
  for (const Case& c : cases)
  {
    const IChannelBlend blend(c.method, 0.5f);
    Draw(
        [&](IGraphics& gr)
        {
          gr.FillRectArea(&grey, &all, nullptr);
          // Each primitive hits one pixel: a 1 by 1 rectangle, a point, a triangle with all three
          // corners equal and a zero-length line. (6, 5) stays grey because the rectangle's right
          // edge is exclusive.
          gr.FillRectArea(&ink, &spot, &blend);
          gr.PaintPoint(&ink, 7.0f, 5.0f, &blend, false);
          gr.FillTriangleArea(&ink, 9, 5, 9, 5, 9, 5, &blend);
          gr.PaintLine(&ink, 11, 5, 11, 5, &blend, false);
        });
    for (int x : {5, 7, 9, 11})
      EXPECT_EQ(g->ReadPixel(x, 5), c.want) << c.method << " at " << x;
    EXPECT_EQ(g->ReadPixel(6, 5), grey);
  }
}

TEST_F(SurfaceExtrasTest, PointsRoundHalfUpAndPixelsStayInsideTheBitmap)
{
  Draw(
      [](IGraphics& gr)
      {
        // Coordinates round half up: 2.6 gives 3, 3.4 gives 3, and -0.7 + 0.5 truncates to 0.
        gr.PaintPoint(&kInk, 2.6f, 3.4f, nullptr, false);
        gr.PaintPoint(&kInk, -0.7f, 10.0f, nullptr, false); // trunc(-0.2) = 0
      });
  EXPECT_EQ(Inked(), (PixelSet{{3, 3}, {0, 10}}));

  const IColor c(200, 1, 2, 3);
  // WritePixel stores the colour with its alpha of 200 untouched.
  EXPECT_TRUE(g->WritePixel(&c, 4, 5));
  EXPECT_EQ(g->ReadPixel(4, 5), c); // stored as is, no blending
  for (auto p :
       {std::make_pair(-1, 0), std::make_pair(0, -1), std::make_pair(200, 0),
        std::make_pair(0, 100), std::make_pair(INT_MIN, INT_MIN), std::make_pair(INT_MAX, INT_MAX)})
  {
    // Writes outside the 200 by 100 bitmap still report success but store nothing, and reads there
    // give all-zero.
    EXPECT_TRUE(g->WritePixel(&c, p.first, p.second));
    EXPECT_EQ(g->ReadPixel(p.first, p.second), IColor(0, 0, 0, 0));
  }
}

// A square strip turned by a quarter and a half turn against the same strip
// turned by hand.
TEST_F(SurfaceExtrasTest, RotatedBitmapTurnsClockwiseAboutTheCentre)
{
  // Red is x * 15 and green is y * 15, so each source pixel can be identified after the turn.
  const int n = 16;
  LICE_MemBitmap img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      img.getBits()[y * img.getRowSpan() + x] = LICE_RGBA(x * 15, y * 15, 99, 255);
  const IBitmapStrip strip(&img, n, n, 1);
  for (int quarters : {0, 1, 2})
  {
    Draw([&](IGraphics& gr)
         { gr.PaintRotatedBitmap(&strip, 50, 50, quarters * kPi / 2, 0, nullptr); });
    // The destination is (42, 42, 16, 16).
    for (int y = 40; y < 60; ++y)
      for (int x = 40; x < 60; ++x)
      {
        const bool inside = x >= 42 && x < 58 && y >= 42 && y < 58;
        if (!inside)
        {
          EXPECT_EQ(g->ReadPixel(x, y), kBlack) << x << "," << y;
          continue;
        }
        // Each quarter maps a destination pixel back to the source as (sy, n - 1 - sx), which is a
        // clockwise turn. With one quarter, the destination's top-left comes from the source's
        // bottom-left (0, 15).
        int sx = x - 42, sy = y - 42;
        for (int q = 0; q < quarters; ++q)
        {
          const int tx = sy, ty = n - 1 - sx;
          sx = tx;
          sy = ty;
        }
        const LICE_pixel want = LICE_GetPixel(&img, sx, sy);
        const IColor got = g->ReadPixel(x, y);
        EXPECT_EQ(got, IColor(255, LICE_GETR(want), LICE_GETG(want), LICE_GETB(want)))
            << "quarters " << quarters << " at " << x << "," << y;
      }
  }
}

TEST_F(SurfaceExtrasTest, RotatedMaskComposesBaseMaskAndTopInsideThePaintRect)
{
  // 31 px is odd. The mask has a red-100 line in column 15 from the top down to the centre row.
  LICE_MemBitmap base(31, 31), mask(31, 31), top(31, 31);
  LICE_Clear(&base, LICE_RGBA(10, 10, 10, 255));
  LICE_Clear(&mask, LICE_RGBA(0, 0, 0, 0));
  LICE_FillRect(&mask, 15, 0, 1, 16, LICE_RGBA(100, 0, 0, 255), 1.0f, 0); // up from the centre
  LICE_Clear(&top, LICE_RGBA(0, 0, 0, 0));
  const IBitmapStrip b(&base, 31, 31), m(&mask, 31, 31), t(&top, 31, 31);
  Draw([&](IGraphics& gr) { gr.PaintRotatedMask(&b, &m, &t, 20, 20, 0.0, nullptr); });
  // At angle 0 the mask adds to the base: 10 + 100 = 110 red on the line, base grey elsewhere.
  // (19, 19) is just outside the destination at (20, 20).
  EXPECT_EQ(g->ReadPixel(20 + 15, 20 + 2), IColor(255, 110, 10, 10));
  EXPECT_EQ(g->ReadPixel(20 + 2, 20 + 2), IColor(255, 10, 10, 10));
  EXPECT_EQ(g->ReadPixel(19, 19), kBlack);
  // Turned a quarter (90 degrees): the mask's line points right; with the
  // odd width the pivot sits half a pixel left of the middle column.
  Draw([&](IGraphics& gr) { gr.PaintRotatedMask(&b, &m, &t, 20, 20, 90.0, nullptr); });
  // After a quarter turn the line runs right from the centre, so column 28 on the middle row picks
  // up red, and the old spot keeps only the base's 10.
  EXPECT_GT(g->ReadPixel(20 + 28, 20 + 15).R, 10);
  EXPECT_EQ(g->ReadPixel(20 + 15, 20 + 2).R, 10);
}

TEST_F(SurfaceExtrasTest, RotatedMaskPivotsHalfAPixelLeftOnlyForOddWidths)
{
  // The composed knob must equal base + mask + top turned about the pivot
  // offset by -0.5 for an odd width and 0 for an even one; each row also
  // checks that the other offset gives a picture the test can tell apart.
  struct Row
  {
    int size;
    float offset, otherOffset;
  } const rows[] = {{31, -0.5f, 0.0f}, {32, 0.0f, -0.5f}};
  constexpr double kDegrees = 30.0;
  for (const Row& row : rows)
  {
    const int n = row.size;
    LICE_MemBitmap base(n, n), mask(n, n), top(n, n);
    LICE_Clear(&base, LICE_RGBA(10, 10, 10, 255));
    LICE_Clear(&mask, 0);
    LICE_Clear(&top, 0);
    // The ramp makes neighbouring columns differ, so a half-pixel shift of the pivot changes the
    // result.
    for (int x = 0; x < n; ++x) // a ramp: neighbouring columns differ
      LICE_FillRect(&mask, x, 2, 1, n / 2, LICE_RGBA(4 * x, 0, 0, 255), 1.0f, 0);
    LICE_FillRect(&top, n / 2, 3, 3, 8, LICE_RGBA(0, 200, 0, 255), 1.0f, 0);
    // Builds the expected knob directly with the library's rotated blit: the base is copied, the
    // mask is added with alpha, and the top is blended over it. All turn about the centre shifted
    // by offset in x.
    auto reference = [&](float offset)
    {
      auto out = std::make_unique<LICE_MemBitmap>(0, 0, 4);
      LICE_Copy(out.get(), &base);
      // PaintRotatedMask takes degrees, whereas the library blit, like PaintRotatedBitmap, takes
      // radians.
      const float radians = float(kDegrees * 3.141592653589793 / 180.0);
      LICE_RotatedBlit(out.get(), &mask, 0, 0, n, n, 0.0f, 0.0f, float(n), float(n), radians, true,
                       1.0f, LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR,
                       offset, 0.0f);
      LICE_RotatedBlit(out.get(), &top, 0, 0, n, n, 0.0f, 0.0f, float(n), float(n), radians, true,
                       1.0f, LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR, offset, 0.0f);
      return out;
    };
    const auto want = reference(row.offset);
    const auto other = reference(row.otherOffset);
    const IBitmapStrip b(&base, n, n), m(&mask, n, n), t(&top, n, n);
    Draw([&](IGraphics& gr) { gr.PaintRotatedMask(&b, &m, &t, 20, 20, kDegrees, nullptr); });
    // The output must match exactly, and the other offset must differ somewhere, or the check
    // could not tell the two pivots apart.
    int mismatches = 0, distinguishable = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
      {
        const LICE_pixel p = LICE_GetPixel(want.get(), x, y);
        const IColor got = g->ReadPixel(20 + x, 20 + y);
        if (got != IColor(255, LICE_GETR(p), LICE_GETG(p), LICE_GETB(p))) ++mismatches;
        if (p != LICE_GetPixel(other.get(), x, y)) ++distinguishable;
      }
    EXPECT_EQ(mismatches, 0) << "width " << n;
    EXPECT_GT(distinguishable, 0) << "width " << n;
  }
}

TEST_F(SurfaceExtrasTest, ExtremeCoordinatesDrawInsideOrNothing)
{
  const float inf = std::numeric_limits<float>::infinity(),
              nan = std::numeric_limits<float>::quiet_NaN();
  // The first paint checks only that these extreme values neither crash nor stop the later drawing
  // from working.
  const float fs[] = {0.0f, 50.0f, -FLT_MAX, FLT_MAX, 1e30f, -1e30f, inf, -inf, nan, 2147483648.0f};
  const int is[] = {0, 50, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1};
  LICE_MemBitmap img(8, 8);
  LICE_Clear(&img, LICE_RGBA(1, 2, 3, 255));
  const IBitmapStrip strip(&img, 8, 8);
  const IChannelBlend blend(kMixAdd, 0.5f);
  Draw(
      [&](IGraphics& gr)
      {
        for (float a : fs)
          for (float b : fs)
          {
            gr.PaintPoint(&kInk, a, b, &blend, true);
            gr.PaintLine(&kInk, a, b, b, a, &blend, true);
            gr.PaintLine(&kInk, 50, 50, a, b, &blend, false);
            gr.PaintArc(&kInk, a, b, a, b, a, &blend, true);
            gr.PaintCircle(&kInk, a, b, b, &blend, true);
            gr.PaintRadialLine(&kInk, a, b, a, b, a, &blend, true);
            gr.PaintRadialLine(&kInk, 50, 50, 0.3f, a, b, &blend, false);
            // Scaling by 1e300 turns finite angles into huge or infinite doubles.
            gr.PaintRotatedBitmap(&strip, 50, 50, double(a) * 1e300, 0, &blend);
            gr.PaintRotatedMask(&strip, &strip, &strip, 10, 10, double(b) * 1e300, &blend);
          }
        for (int a : is)
          for (int b : is)
          {
            // r has its corners swapped, so every rectangle is inverted, or empty where a equals
            // b.
            const IRECT r(a, b, b, a), r2(a, a, b, b);
            gr.FillRectArea(&kInk, &r, &blend);
            gr.FillRectArea(&kInk, &r2, &blend);
            gr.FillRoundedRect(&kInk, &r2, &blend, a, true);
            gr.FillRoundedRect(&kInk, &r2, &blend, b, false);
            gr.PaintRoundRect(&kInk, &r2, &blend, a, true);
            gr.FillDisc(&kInk, a, b, float(a), &blend, true);
            gr.FillTriangleArea(&kInk, a, b, b, a, a, a, &blend);
            const int xs[] = {a, b, b, a}, ys[] = {a, a, b, b};
            gr.FillConvexPolygonArea(&kInk, xs, ys, 4, &blend);
            gr.PaintVerticalLine(&kInk, a, a, b);
            gr.PaintHorizontalLine(&kInk, b, a, b);
            gr.PaintVerticalFractionLine(&kInk, &r2, 0.5f);
            gr.PaintHorizontalFractionLine(&kInk, &r2, 0.5f);
            gr.PaintRotatedBitmap(&strip, a, b, 1.0, a, &blend);
            gr.PaintRotatedMask(&strip, &strip, &strip, a, b, 45.0, &blend);
            gr.WritePixel(&kInk, a, b);
            gr.ReadPixel(a, b);
          }
        // Null point arrays, a null colour and a null strip.
        gr.FillConvexPolygonArea(&kInk, nullptr, nullptr, 3, &blend);
        gr.PaintLine(nullptr, 0, 0, 10, 10, nullptr, false);
        gr.PaintRotatedBitmap(nullptr, 0, 0, 0.0, 0, nullptr);
      });
  // A far-away line that crosses the editor still draws its visible part in
  // its own direction: from (-1e9, -1e9) to (1e9, 1e9) is the diagonal.
  Draw([](IGraphics& gr) { gr.PaintLine(&kInk, -1e9f, -1e9f, 1e9f, 1e9f, nullptr, false); });
  const PixelSet got = Inked();
  EXPECT_EQ(got.size(), 100u);
  for (const auto& p : got)
    EXPECT_EQ(p.first, p.second);
}

TEST_F(SurfaceExtrasTest, PrimitivesKeepToThePaintRect)
{
  // Only the rectangle being painted is drawn into: a translucent fill
  // reaching outside it would otherwise build up there on every partial
  // repaint, over pixels that were not restored first.
  auto* small = Add(new DrawControl(&plug, IRECT(10, 10, 20, 20), nullptr));
  // A full paint first, so the later tick repaints only small's rectangle.
  g->PaintAll();
  small->mDraw = [](IGraphics& gr)
  {
    const IRECT all(0, 0, 200, 100);
    const IColor translucent(128, 0, 255, 0);
    gr.FillRectArea(&translucent, &all, nullptr);
    gr.FillDisc(&kInk, 15, 15, 50.0f, nullptr, false);
    gr.PaintLine(&kInk, 0, 0, 199, 99, nullptr, false);
  };
  small->MarkDirty();
  g->Tick();
  EXPECT_EQ(g->GetPaintRect(), IRECT(10, 10, 20, 20));
  EXPECT_EQ(g->ReadPixel(15, 15), kInk);
  // (9, 15) is just left of the paint rect and (20, 20) is the exclusive corner.
  EXPECT_EQ(g->ReadPixel(9, 15), kBlack);
  EXPECT_EQ(g->ReadPixel(20, 20), kBlack);
  EXPECT_EQ(g->ReadPixel(50, 25), kBlack); // on the line, outside the rect
}

// ---- Run-time strips -----------------------------------------------------------

TEST_F(SurfaceExtrasTest, ScaledAndCroppedStripsAreKeptUnderIdMinusOne)
{
  // One 64 by 64 frame per strip entry, 101 frames stacked to a total height of 6464.
  auto image = MakeStripImage(64, 64, 101);
  const IBitmapStrip knob(image.get(), 64, 6464, 101);
  const int before = BitmapCache::Count();
  // Scaling each frame to 32 px gives 32 * 101 = 3232 rows, and the cache gains exactly one
  // record.
  const IBitmapStrip scaled = g->MakeScaledBitmap(&knob, 32, 3232);
  ASSERT_NE(scaled.mImage, nullptr);
  EXPECT_EQ(scaled.W, 32);
  EXPECT_EQ(scaled.H, 3232);
  EXPECT_EQ(scaled.N, 101);
  EXPECT_FALSE(scaled.mSideBySide);
  EXPECT_TRUE(BitmapCache::Holds(scaled.mImage, kGeneratedBitmapId));
  EXPECT_EQ(BitmapCache::Count(), before + 1);
  // Frame 51 (grey 51) lands on rows 1600 .. 1631 of the scaled image.
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(scaled.mImage, 5, 1615)), 51);

  const IRECT part(10, 64, 30, 128); // frame 2
  const IBitmapStrip cropped = g->MakeCroppedBitmap(&knob, &part);
  ASSERT_NE(cropped.mImage, nullptr);
  EXPECT_EQ(cropped.W, 20);
  EXPECT_EQ(cropped.H, 64);
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(cropped.mImage, 0, 0)), 2);
  EXPECT_TRUE(BitmapCache::Holds(cropped.mImage, kGeneratedBitmapId));

  // Releasing removes the generated records; releasing one a second time leaves the count alone.
  g->ReleaseBitmapStrip(&scaled);
  g->ReleaseBitmapStrip(&cropped);
  EXPECT_EQ(BitmapCache::Count(), before);
  g->ReleaseBitmapStrip(&cropped); // no longer there: nothing happens
  EXPECT_EQ(BitmapCache::Count(), before);
}

TEST_F(SurfaceExtrasTest, RefusedStripsMakeNoRecord)
{
  auto image = MakeStripImage(8, 8, 2);
  const IBitmapStrip strip(image.get(), 8, 16, 2);
  const IBitmapStrip none;
  // The crop rectangles are zero-width, inverted, and so wide that its width overflows int.
  const IRECT empty(5, 5, 5, 9), inverted(5, 5, 2, 9), huge(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  const int before = BitmapCache::Count();
  EXPECT_EQ(g->MakeScaledBitmap(&none, 10, 10).mImage, nullptr);
  EXPECT_EQ(g->MakeScaledBitmap(nullptr, 10, 10).mImage, nullptr);
  // Zero, negative and huge sizes are refused, as are empty strips and null, and no cache record
  // is left behind.
  for (auto size : {std::make_pair(0, 10), std::make_pair(10, -1), std::make_pair(INT_MAX, 10),
                    std::make_pair(INT_MIN, INT_MIN)})
    EXPECT_EQ(g->MakeScaledBitmap(&strip, size.first, size.second).mImage, nullptr);
  for (const IRECT* r : {&empty, &inverted, &huge})
    EXPECT_EQ(g->MakeCroppedBitmap(&strip, r).mImage, nullptr);
  EXPECT_EQ(g->MakeCroppedBitmap(&none, &empty).mImage, nullptr);
  EXPECT_EQ(BitmapCache::Count(), before);
}

TEST_F(SurfaceExtrasTest, ReleasingASharedResourceImageDoesNothing)
{
  auto* shared = new LICE_MemBitmap(4, 4);
  // The image is registered under id 4242, so the load returns the cached image without reading
  // the file.
  BitmapCache::Add(shared, 4242);
  const IBitmapStrip strip = g->LoadBitmapStrip(4242, "unused.png", 1);
  ASSERT_EQ(strip.mImage, shared);
  const int before = BitmapCache::Count();
  // Releasing a strip backed by a resource id, rather than a generated one, leaves both the record
  // and the image in place.
  g->ReleaseBitmapStrip(&strip);
  EXPECT_EQ(BitmapCache::Count(), before);
  EXPECT_EQ(BitmapCache::Find(4242), shared); // still there, still alive
  EXPECT_EQ(shared->getWidth(), 4);
}

// ---- Control-list operations ---------------------------------------------------

TEST_F(SurfaceExtrasTest, PanelBackgroundGoesToTheFront)
{
  const int n = g->NControls();
  IControl* former = g->GetControl(0);
  const IColor blue(255, 0, 0, 255);
  // The panel is inserted at index 0 and every other control moves up one. A null colour adds
  // nothing.
  g->AddPanelBackground(&blue);
  ASSERT_EQ(g->NControls(), n + 1);
  auto* panel = dynamic_cast<IPanelControl*>(g->GetControl(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(g->GetControl(1), former);
  EXPECT_EQ(panel->GetRECT(), IRECT(0, 0, 200, 100));
  EXPECT_EQ(panel->ParamIdx(), -1);
  EXPECT_EQ(panel->GetBlend().mMethod, kMixAlpha);
  g->AddPanelBackground(nullptr);
  EXPECT_EQ(g->NControls(), n + 1);
}

TEST_F(SurfaceExtrasTest, ControlsOfAParameterAreHiddenClampedAndSetTogether)
{
  auto* a = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kNegated));
  auto* b = Add(new ProbeControl(&plug, IRECT(10, 0, 20, 10), TestPlug::kNegated));
  auto* other = Add(new ProbeControl(&plug, IRECT(20, 0, 30, 10), TestPlug::kGain));
  plug.TakeHostCallLog();

  g->HideControlsOfParam(TestPlug::kNegated, true);
  EXPECT_TRUE(a->IsHidden() && b->IsHidden() && !other->IsHidden());
  g->HideControlsOfParam(TestPlug::kNegated, false);
  EXPECT_FALSE(a->IsHidden() || b->IsHidden());

  // -10 .. 10: plain -5 and 5 are 0.25 and 0.75.
  g->ClampControlsOfParam(TestPlug::kNegated, -5.0, 5.0, false);
  EXPECT_EQ(a->ClampLo(), 0.25);
  EXPECT_EQ(b->ClampHi(), 0.75);
  EXPECT_EQ(other->ClampHi(), 1.0);
  // Plain bounds for a parameter that does not exist change nothing.
  g->ClampControlsOfParam(99, -5.0, 5.0, false);
  g->ClampControlsOfParam(-1, -5.0, 5.0, false);
  EXPECT_EQ(a->ClampLo(), 0.25);
  // With true, the bounds are taken as already normalized.
  g->ClampControlsOfParam(TestPlug::kGain, 0.1, 0.2, true);
  EXPECT_EQ(other->ClampLo(), 0.1);
  // The clamp takes effect at the next MarkDirty, which switching the
  // painting rule does for every control, without pushing.
  a->SetValue(0.9);
  EXPECT_EQ(a->GetValue(), 0.9);
  g->SetStrictPainting(true);
  EXPECT_EQ(a->GetValue(), 0.75);
  EXPECT_TRUE(plug.HostCallLog().empty());

  // Every control of the parameter takes the value and sends it once, and all the sends sit inside
  // one begin/end gesture.
  g->SetControlsFromEntry(TestPlug::kNegated, 0.5);
  EXPECT_EQ(a->GetValue(), 0.5);
  EXPECT_EQ(b->GetValue(), 0.5);
  EXPECT_TRUE(plug.GesturesBalanced());
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 5", "value 5 0.5", "value 5 0.5", "end 5"}));
}

TEST_F(SurfaceExtrasTest, SetControlValueAtIgnoresIndicesOutsideTheList)
{
  auto* a = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  // Add appends, so the new control is the last index.
  const int idx = g->NControls() - 1;
  g->SetControlValueAt(idx, 0.4);
  EXPECT_EQ(a->GetValue(), 0.4);
  // Indices -1, the count and INT_MAX are ignored, with no host call.
  g->SetControlValueAt(-1, 0.9);
  g->SetControlValueAt(g->NControls(), 0.9);
  g->SetControlValueAt(INT_MAX, 0.9);
  EXPECT_EQ(a->GetValue(), 0.4);
  EXPECT_TRUE(plug.HostCallLog().empty());
}

TEST_F(SurfaceExtrasTest, TooltipsPointAtParameterNames)
{
  auto* a = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kLevel));
  auto* none = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10)));
  auto* missing = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), 77));
  none->SetTooltip("mine");
  // Each control bound to an existing parameter gets that parameter's name as its tooltip. Unbound
  // controls keep their own tooltip, and a control bound to an unknown index keeps none.
  g->CopyParamNamesToTooltips();
  EXPECT_STREQ(a->GetTooltip(), "Level");
  EXPECT_STREQ(none->GetTooltip(), "mine");
  EXPECT_EQ(missing->GetTooltip(), nullptr);
}

TEST_F(SurfaceExtrasTest, IdleTicksReachEveryControl)
{
  // Counts IdleTick calls; the other controls on the surface do not count.
  struct Counting : ProbeControl
  {
    Counting(IPlugBase* p, int* ticks) : ProbeControl(p, IRECT()), mTicks(ticks) {}
    void IdleTick() override { ++*mTicks; }
    int* mTicks;
  };
  int ticks = 0;
  Add(new Counting(&plug, &ticks));
  Add(new Counting(&plug, &ticks));
  g->IdleControls();
  EXPECT_EQ(ticks, 2);
}

TEST_F(SurfaceExtrasTest, AReplacedKeyCatcherStaysWithItsCallerAndTheHeldOneGoesWithTheSurface)
{
  // The catchers count their own deaths, on a surface separate from the fixture's.
  struct Catcher : ProbeControl
  {
    Catcher(IPlugBase* p, int* deaths) : ProbeControl(p, IRECT()), mDeaths(deaths) {}
    ~Catcher() override { ++*mDeaths; }
    int* mDeaths;
  };
  int deathsA = 0, deathsB = 0;
  auto* a = new Catcher(&plug, &deathsA);
  auto* b = new Catcher(&plug, &deathsB);
  auto* surface = new IGraphicsHeadless(&plug, 200, 100);
  // Setting the same catcher again changes nothing. Replacing one hands it back to the caller
  // undeleted, so neither catcher has died yet.
  surface->SetFallbackKeyControl(a);
  surface->SetFallbackKeyControl(a); // the same one again stays
  surface->SetFallbackKeyControl(b);
  surface->SetFallbackKeyControl(a); // A handed back: it must still be alive
  EXPECT_EQ(deathsA + deathsB, 0);
  // The key goes to a, which is the fallback after the last change.
  EXPECT_TRUE(surface->HandleKeyDown(5, 5, kKeyA));
  EXPECT_EQ(a->log, (Calls{"key " + std::to_string(int(kKeyA))}));
  EXPECT_TRUE(b->log.empty());

  delete surface; // deletes the catcher it holds, and only that one
  EXPECT_EQ(deathsA, 1);
  EXPECT_EQ(deathsB, 0);
  // b was handed back, so the test deletes it.
  delete b;
}

// ---- Parameter queries -----------------------------------------------------------

TEST_F(SurfaceExtrasTest, ParamUnderMouseAndTakeLastClickedParam)
{
  // Only the background (the panel) and the full-size draw control: both
  // give -1 (the draw control has no parameter).
  EXPECT_EQ(g->ParamUnderMouse(5, 5), -1);
  EXPECT_EQ(g->TakeLastClickedParam(), -1);

  auto* visible = Add(new ProbeControl(&plug, IRECT(0, 0, 50, 50), TestPlug::kGain));
  auto* hidden = Add(new ProbeControl(&plug, IRECT(0, 0, 50, 50), TestPlug::kLevel));
  auto* grayed = Add(new ProbeControl(&plug, IRECT(0, 0, 50, 50), TestPlug::kMode));
  hidden->SetHidden(true);
  grayed->SetGrayed(true);
  // Hidden and grayed controls are skipped even though they were added later and lie above, so the
  // visible one is found. Taking the last clicked parameter returns it once and then resets to -1.
  EXPECT_EQ(g->ParamUnderMouse(10, 10), TestPlug::kGain);
  EXPECT_EQ(g->TakeLastClickedParam(), TestPlug::kGain);
  EXPECT_EQ(g->TakeLastClickedParam(), -1);

  // While a control holds the capture the pointer does not matter.
  IMouseState left;
  left.L = true;
  // A mouse-down captures the gain control, and while the capture lasts it answers for any pointer
  // position.
  g->HandleMouseDown(10, 10, &left);
  EXPECT_EQ(g->ParamUnderMouse(190, 90), TestPlug::kGain);
  g->HandleMouseUp(10, 10, &left);
  EXPECT_EQ(g->TakeLastClickedParam(), TestPlug::kGain);

  // A point outside the editor gives -1.
  EXPECT_EQ(g->ParamUnderMouse(-5, 500), -1);
  EXPECT_EQ(g->TakeLastClickedParam(), -1);
  (void)visible;

  // The background gives -1 even when it is bound to a parameter.
  IGraphicsHeadless bound(&plug, 200, 100);
  // Index 0 counts as the background and is never reported, even with a parameter. The control
  // added after it still is.
  bound.AddControl(new ProbeControl(&plug, IRECT(0, 0, 200, 100), TestPlug::kGain));
  bound.AddControl(new ProbeControl(&plug, IRECT(100, 0, 200, 100), TestPlug::kLevel));
  EXPECT_EQ(bound.ParamUnderMouse(10, 10), -1);
  EXPECT_EQ(bound.TakeLastClickedParam(), -1);
  EXPECT_EQ(bound.ParamUnderMouse(150, 10), TestPlug::kLevel);
  EXPECT_EQ(bound.TakeLastClickedParam(), TestPlug::kLevel);
}

} // namespace
