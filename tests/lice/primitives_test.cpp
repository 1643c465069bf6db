// Fills, lines and single pixels: clipping and the pixels they touch.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace
{

constexpr LICE_pixel kBg = LICE_RGB(0, 0, 0);
constexpr LICE_pixel kInk = LICE_RGB(0, 255, 0);

std::set<std::pair<int, int>> Inked(LICE_IBitmap& bm)
{
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < bm.getHeight(); ++y)
    for (int x = 0; x < bm.getWidth(); ++x)
      if (LICE_GetPixel(&bm, x, y) != kBg) out.insert({x, y});
  return out;
}

TEST(LiceFill, ClipsToTheBitmap)
{
  struct Case
  {
    int x, y, w, h;
    int expectedCount;
  } const cases[] = {
      {1, 1, 2, 2, 4},
      {-3, -3, 5, 5, 4},
      {4, 4, 100, 100, 4},
      {0, 0, 0, 5, 0},
      {0, 0, 5, -1, 0},
      {6, 0, 3, 3, 0},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
      {-1, -1, INT_MAX, INT_MAX, 36},
  };
  for (const Case& c : cases)
  {
    LICE_MemBitmap bm(6, 6);
    LICE_Clear(&bm, kBg);
    LICE_FillRect(&bm, c.x, c.y, c.w, c.h, kInk, 1.0f, LICE_BLIT_MODE_COPY);
    EXPECT_EQ(static_cast<int>(Inked(bm).size()), c.expectedCount)
        << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

// The editor outlines a control with four lines from (L,T) to (R,T), (L,B) to
// (R,B), (L,T) to (L,B) and (R,T) to (R,B): both end points are drawn.
TEST(LiceLine, OutlineEdgesIncludeBothEndPoints)
{
  LICE_SysBitmap bm(10, 10);
  LICE_Clear(&bm, kBg);
  const int L = 2, T = 3, R = 6, B = 8;
  LICE_Line(&bm, L, T, R, T, kInk, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(&bm, L, B, R, B, kInk, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(&bm, L, T, L, B, kInk, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(&bm, R, T, R, B, kInk, 1.0f, LICE_BLIT_MODE_COPY, false);
  std::set<std::pair<int, int>> want;
  for (int x = L; x <= R; ++x)
    want.insert({x, T}), want.insert({x, B});
  for (int y = T; y <= B; ++y)
    want.insert({L, y}), want.insert({R, y});
  EXPECT_EQ(Inked(bm), want);
}

TEST(LiceLine, DiagonalsAndPointsTouchOnePixelPerStep)
{
  struct Case
  {
    int x1, y1, x2, y2;
    std::set<std::pair<int, int>> want;
  } const cases[] = {
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {4, 4, 4, 4, {{4, 4}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}}, // same pixels backwards
      {1, 0, 2, 5, {{1, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
  };
  for (const Case& c : cases)
  {
    LICE_MemBitmap bm(8, 8);
    LICE_Clear(&bm, kBg);
    LICE_Line(&bm, c.x1, c.y1, c.x2, c.y2, kInk, 1.0f, LICE_BLIT_MODE_COPY, false);
    const auto got = Inked(bm);
    // Every listed pixel that a correctly rounded line must hit (the steep case
    // lists both candidates of its half-way step; exactly one is drawn).
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    EXPECT_EQ(static_cast<int>(got.size()), steps)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    for (const auto& p : got)
      EXPECT_TRUE(c.want.count(p)) << p.first << "," << p.second;
  }
}

// A line with far-away end points draws the same pixels inside the bitmap as
// the same line drawn in full on a larger bitmap.
TEST(LiceLine, ClippedLineMatchesTheFullLine)
{
  struct Case
  {
    int x1, y1, x2, y2;
  } const cases[] = {{-50, -20, 60, 30},
                     {5, -100, 7, 100},
                     {-1000, 3, 1000, 4},
                     {20, 20, -20, -5},
                     {9, 9, 200, 9}};
  for (bool aa : {false, true})
  {
    for (const Case& c : cases)
    {
      LICE_MemBitmap big(2400, 400), small(10, 10);
      LICE_Clear(&big, kBg);
      LICE_Clear(&small, kBg);
      const int off = 1200;
      LICE_Line(&big, c.x1 + off, c.y1 + 200, c.x2 + off, c.y2 + 200, kInk, 1.0f,
                LICE_BLIT_MODE_COPY, aa);
      LICE_Line(&small, c.x1, c.y1, c.x2, c.y2, kInk, 1.0f, LICE_BLIT_MODE_COPY, aa);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
          ASSERT_EQ(LICE_GetPixel(&small, x, y), LICE_GetPixel(&big, x + off, y + 200))
              << (aa ? "aa " : "") << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " at "
              << x << "," << y;
    }
  }
  // Extreme coordinates finish at once and draw what crosses the bitmap.
  LICE_MemBitmap bm(4, 4);
  LICE_Clear(&bm, kBg);
  LICE_Line(&bm, INT_MIN, 1, INT_MAX, 1, kInk, 1.0f, LICE_BLIT_MODE_COPY, false);
  EXPECT_EQ(Inked(bm).size(), 4u);
}

TEST(LiceLine, AntiAliasedLineSplitsCoverage)
{
  LICE_MemBitmap bm(8, 8);
  LICE_Clear(&bm, kBg);
  // Slope 1/2: odd steps sit half-way between two rows.
  LICE_Line(&bm, 0, 0, 6, 3, LICE_RGB(255, 255, 255), 1.0f, LICE_BLIT_MODE_COPY, true);
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(&bm, 0, 0)), 255);
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(&bm, 2, 1)), 255);
  EXPECT_NEAR(LICE_GETR(LICE_GetPixel(&bm, 1, 0)), 128, 2);
  EXPECT_NEAR(LICE_GETR(LICE_GetPixel(&bm, 1, 1)), 128, 2);
  EXPECT_EQ(LICE_GETR(LICE_GetPixel(&bm, 6, 3)), 255);
}

TEST(LicePixel, PutPixelOutsideDoesNothing)
{
  LICE_MemBitmap bm(3, 3);
  LICE_Clear(&bm, kBg);
  for (auto p : {std::pair<int, int>{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {INT_MIN, INT_MAX}})
    LICE_PutPixel(&bm, p.first, p.second, kInk, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_TRUE(Inked(bm).empty());
  LICE_PutPixel(nullptr, 0, 0, kInk, 1.0f, 0);
  EXPECT_EQ(LICE_GetPixel(nullptr, 0, 0), 0u);
}

} // namespace
