// Text: font resolution, measuring and drawing with alignment, clipping,
// colour and quality, through the platform's text back end.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Every ink check compares against this colour, so each test clears its bitmap to it before
// drawing and any pixel that differs counts as ink.
constexpr LICE_pixel kBg = LICE_RGB(0, 0, 0);

// Lets unique_ptr destroy a native font through LICE_DestroyFont; a FontPtr still holding its font
// at scope end frees it, while release() hands the font on and skips that.
struct FontDeleter
{
  void operator()(HFONT__* f) const { LICE_DestroyFont(f); }
};
using FontPtr = std::unique_ptr<HFONT__, FontDeleter>;

FontPtr MakeFont(const char* face, int height, int weight = 400, bool italic = false,
                 int quality = 0)
{
  // Fields not set below keep the description's defaults, as the lambda in
  // PositiveHeightIsTheCellHeight also relies on for everything but height.
  LICE_FontDesc d;
  // The "%s" format copies the face, cut to the size of the field and ended with a null byte.
  std::snprintf(d.face, sizeof d.face, "%s", face);
  d.height = height;
  d.weight = weight;
  d.italic = italic;
  d.quality = quality;
  // The result may be null; only ArialResolvesToAMetricCompatibleFace asserts otherwise before
  // use.
  return FontPtr(LICE_CreateFont(d));
}

struct Box
{
  // Starts inverted so the first ink pixel sets all four edges: a lone pixel at (5, 7) gives left
  // 5, top 7, right 6, bottom 8; right stays -1 only when nothing was found, which empty() tests.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right, bottom exclusive
  bool empty() const { return right < 0; }
};

// Visits every pixel, width times height reads, each compared with the background.
Box InkBox(LICE_IBitmap& bm)
{
  Box b;
  for (int y = 0; y < bm.getHeight(); ++y)
    for (int x = 0; x < bm.getWidth(); ++x)
      if (LICE_GetPixel(&bm, x, y) != kBg)
      {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}

int MeasureWidth(LICE_CachedFont& font, const char* text, LICE_RECT* out = nullptr)
{
  // Starts from an empty rectangle at the origin so the resulting right minus left is the text's
  // own width.
  LICE_RECT r = {0, 0, 0, 0};
  // A null bitmap with CALCRECT only measures; nothing is drawn.
  font.DrawText(nullptr, text, -1, &r, LICE_DT_SINGLELINE | LICE_DT_CALCRECT);
  // Callers that need the height, such as PositiveHeightIsTheCellHeight, take the whole rectangle.
  if (out) *out = r;
  return r.right - r.left;
}

TEST(LiceText, ArialResolvesToAMetricCompatibleFace)
{
  for (int weight : {400, 700})
  {
    for (bool italic : {false, true})
    {
      FontPtr f = MakeFont("Arial", 12, weight, italic);
      // ASSERT rather than EXPECT, since a null font would make the family name lookup below
      // meaningless.
      ASSERT_NE(f, nullptr);
      EXPECT_STREQ(LICE_FontFamilyName(f.get()), "Liberation Sans") << weight << " " << italic;
    }
  }
  // A null font yields an empty family name.
  EXPECT_STREQ(LICE_FontFamilyName(nullptr), "");
}

TEST(LiceText, PositiveHeightIsTheCellHeight)
{
  for (int h : {8, 11, 12, 20, 37})
  {
    LICE_CachedFont font;
    // With the owning flag the cached font destroys the created font itself, so nothing else may
    // free it.
    font.SetFromHFont(LICE_CreateFont(
                          [&]
                          {
                            LICE_FontDesc d;
                            d.height = h;
                            return d;
                          }()),
                      LICE_FONT_FLAG_OWNS_HFONT);
    EXPECT_EQ(font.GetLineHeight(), h);
    LICE_RECT r;
    MeasureWidth(font, "Ag", &r);
    EXPECT_EQ(r.bottom - r.top, h);
  }
  // A negative height is the em height: the cell is taller than that.
  LICE_CachedFont em;
  // release() gives up the FontPtr's ownership, avoiding a second destroy of a font the cached
  // font now owns.
  em.SetFromHFont(MakeFont("Arial", -12).release(), LICE_FONT_FLAG_OWNS_HFONT);
  EXPECT_GT(em.GetLineHeight(), 12);
}

TEST(LiceText, MeasuringAddsAdvancesAndMovesOnlyRightAndBottom)
{
  LICE_CachedFont font;
  font.SetFromHFont(MakeFont("Arial", 12).release(), LICE_FONT_FLAG_OWNS_HFONT);
  const int abc = MeasureWidth(font, "abc");
  EXPECT_GT(abc, 10);
  EXPECT_LT(abc, 30);
  EXPECT_EQ(MeasureWidth(font, "abcabc"), 2 * abc);
  EXPECT_GT(MeasureWidth(font, "WWW"), MeasureWidth(font, "iii"));
  EXPECT_EQ(MeasureWidth(font, ""), 0);

  LICE_RECT r = {10, 20, 110, 40};
  // Measuring keeps left and top and grows the rectangle by the text: right becomes 10 + abc and
  // bottom 20 + 12 = 32, whatever the centring; the return value is the height, 12.
  EXPECT_EQ(
      font.DrawText(nullptr, "abc", -1, &r, LICE_DT_SINGLELINE | LICE_DT_CENTER | LICE_DT_CALCRECT),
      12);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 10 + abc);
  EXPECT_EQ(r.bottom, 32);

  // A length limits the text; bold is wider; lines stack without SINGLELINE.
  r = {0, 0, 0, 0};
  // The length 3 limits the text to its first three bytes, so the width equals that of "abc".
  font.DrawText(nullptr, "abcdef", 3, &r, LICE_DT_SINGLELINE | LICE_DT_CALCRECT);
  EXPECT_EQ(r.right, abc);
  LICE_CachedFont bold;
  bold.SetFromHFont(MakeFont("Arial", 12, 700).release(), LICE_FONT_FLAG_OWNS_HFONT);
  EXPECT_GT(MeasureWidth(bold, "abcdefgh"), MeasureWidth(font, "abcdefgh"));
  r = {0, 0, 0, 0};
  // Without SINGLELINE the newline starts a second line: height 2 × 12 = 24, width that of the
  // longer line "abcabc".
  EXPECT_EQ(font.DrawText(nullptr, "abc\nabcabc", -1, &r, LICE_DT_CALCRECT), 24);
  EXPECT_EQ(r.right, 2 * abc);
}

// UTF-8 sequences are one character; a stray 8-bit byte stands for itself.
TEST(LiceText, Utf8AndLatin1BytesMeasureAlike)
{
  LICE_CachedFont font;
  font.SetFromHFont(MakeFont("Arial", 12).release(), LICE_FONT_FLAG_OWNS_HFONT);
  // The two-byte sequence must measure as the single byte does, that is, as one character.
  EXPECT_EQ(MeasureWidth(font, "\xC3\xA9"), MeasureWidth(font, "\xE9"));
  EXPECT_GT(MeasureWidth(font, "\xE9"), 0);
  EXPECT_GT(MeasureWidth(font, "\xC3"), 0); // a cut sequence still draws something
}

TEST(LiceText, TextLandsInsideItsRectangleWithTheRequestedAlignment)
{
  LICE_CachedFont font;
  font.SetFromHFont(MakeFont("Arial", 12).release(), LICE_FONT_FLAG_OWNS_HFONT);
  font.SetTextColor(LICE_RGB(128, 128, 128));
  const LICE_RECT rect = {20, 10, 120, 40};
  // Expected left edges follow from this width; with a width of 30 the centred case expects (20 +
  // 120 - 30) / 2 = 55, and the tolerance of 2 allows for glyph side bearings.
  const int textWidth = MeasureWidth(font, "v1.1.1");
  struct Case
  {
    const char* name;
    int flag;
    int expectedLeft;
  } const cases[] = {
      {"left", LICE_DT_LEFT, rect.left},
      {"centre", LICE_DT_CENTER, (rect.left + rect.right - textWidth) / 2},
      {"right", LICE_DT_RIGHT, rect.right - textWidth},
  };
  for (const Case& c : cases)
  {
    LICE_SysBitmap bm(160, 60);
    LICE_Clear(&bm, kBg);
    LICE_RECT r = rect;
    // NOCLIP here leaves any overflow visible, so the edge checks below test the alignment itself
    // rather than clipping.
    EXPECT_EQ(font.DrawText(&bm, "v1.1.1", -1, &r,
                            LICE_DT_SINGLELINE | LICE_DT_VCENTER | LICE_DT_NOCLIP | c.flag),
              12)
        << c.name;
    const Box ink = InkBox(bm);
    ASSERT_FALSE(ink.empty()) << c.name;
    EXPECT_GE(ink.left, rect.left) << c.name;
    EXPECT_LE(ink.right, rect.right) << c.name;
    EXPECT_NEAR(ink.left, c.expectedLeft, 2) << c.name;
    EXPECT_NEAR(ink.right, c.expectedLeft + textWidth, 2) << c.name;
    // Vertically centred: the 12-pixel cell sits at (10 + 40 - 12) / 2 = 19.
    EXPECT_GE(ink.top, 19) << c.name;
    EXPECT_LE(ink.bottom, 31) << c.name;
  }
}

TEST(LiceText, ClipsToTheRectangleUnlessToldNotTo)
{
  LICE_CachedFont font;
  font.SetFromHFont(MakeFont("Arial", 20).release(), LICE_FONT_FLAG_OWNS_HFONT);
  font.SetTextColor(LICE_RGB(255, 255, 255));
  const LICE_RECT rect = {10, 10, 30, 20}; // narrower and lower than the text
  LICE_MemBitmap bm(100, 50);
  LICE_Clear(&bm, kBg);
  LICE_RECT r = rect;
  // Without NOCLIP the ink must stay inside the narrow rectangle even though the text is wider.
  font.DrawText(&bm, "Wide text", -1, &r, LICE_DT_SINGLELINE | LICE_DT_VCENTER);
  const Box clipped = InkBox(bm);
  ASSERT_FALSE(clipped.empty());
  EXPECT_GE(clipped.left, rect.left);
  EXPECT_GE(clipped.top, rect.top);
  EXPECT_LE(clipped.right, rect.right);
  EXPECT_LE(clipped.bottom, rect.bottom);

  LICE_Clear(&bm, kBg);
  r = rect;
  font.DrawText(&bm, "Wide text", -1, &r, LICE_DT_SINGLELINE | LICE_DT_VCENTER | LICE_DT_NOCLIP);
  // With NOCLIP the same text must run past the rectangle's right edge, proving the first draw was
  // clipped.
  EXPECT_GT(InkBox(bm).right, rect.right);

  // Text running off the bitmap is cut at its edges.
  LICE_MemBitmap small(8, 8);
  LICE_Clear(&small, kBg);
  // The rectangle starts off the bitmap and reaches past it; drawing must be cut at the bitmap's
  // edges yet still leave some ink.
  r = {-5, -5, 200, 30};
  font.DrawText(&small, "Wide text", -1, &r, LICE_DT_SINGLELINE | LICE_DT_NOCLIP);
  EXPECT_FALSE(InkBox(small).empty());
}

TEST(LiceText, ColourAlphaAndQuality)
{
  const LICE_RECT rect = {0, 0, 60, 20};
  // Each call draws into a fresh bitmap cleared to the background; SetTextColor also changes the
  // colour for the font's later draws.
  auto draw = [&](LICE_CachedFont& font, LICE_pixel color, int flags)
  {
    auto bm = std::make_unique<LICE_MemBitmap>(60, 20);
    LICE_Clear(bm.get(), kBg);
    font.SetTextColor(color);
    LICE_RECT r = rect;
    font.DrawText(bm.get(), "HHH", -1, &r, LICE_DT_SINGLELINE | LICE_DT_VCENTER | flags);
    return bm;
  };
  // The highest red value anywhere stands for the strongest coverage the text reached.
  auto maxRed = [](LICE_IBitmap& bm)
  {
    int m = 0;
    for (int y = 0; y < bm.getHeight(); ++y)
      for (int x = 0; x < bm.getWidth(); ++x)
        m = std::max(m, LICE_GETR(LICE_GetPixel(&bm, x, y)));
    return m;
  };

  LICE_CachedFont smooth;
  smooth.SetFromHFont(MakeFont("Arial", 16).release(), LICE_FONT_FLAG_OWNS_HFONT);
  EXPECT_EQ(maxRed(*draw(smooth, LICE_RGBA(250, 0, 0, 255), 0)),
            250); // stems of H are fully covered
  EXPECT_EQ(maxRed(*draw(smooth, LICE_RGBA(250, 0, 0, 128), 0)),
            250); // alpha ignored without the flag
  // USEFGALPHA scales by the colour's alpha: 250 × 128 / 255 is about 125.5, within the tolerance
  // of 2.
  EXPECT_NEAR(maxRed(*draw(smooth, LICE_RGBA(250, 0, 0, 128), LICE_DT_USEFGALPHA)), 125, 2);

  // Non-antialiased text has only two pixel values: background and ink.
  LICE_CachedFont aliased;
  aliased.SetFromHFont(
      MakeFont("Arial", 16, 400, false, LICE_FONT_QUALITY_NONANTIALIASED).release(),
      LICE_FONT_FLAG_OWNS_HFONT);
  auto bm = draw(aliased, LICE_RGB(200, 100, 50), 0);
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x)
    {
      const LICE_pixel p = LICE_GetPixel(bm.get(), x, y);
      // Any blended edge value would fail here, so this checks the NONANTIALIASED quality reached
      // the renderer.
      ASSERT_TRUE(p == kBg || p == LICE_RGB(200, 100, 50));
      ink += p != kBg;
    }
  // More than 20 ink pixels rules out passing with a blank bitmap.
  EXPECT_GT(ink, 20);
}

TEST(LiceText, WithoutAFontNothingHappens)
{
  LICE_CachedFont none;
  LICE_MemBitmap bm(10, 10);
  LICE_Clear(&bm, kBg);
  LICE_RECT r = {0, 0, 10, 10};
  // A cached font never given a native font returns 0, draws nothing and leaves the rectangle's
  // right edge at 10.
  EXPECT_EQ(none.DrawText(&bm, "x", -1, &r, LICE_DT_SINGLELINE), 0);
  EXPECT_EQ(none.DrawText(&bm, "x", -1, nullptr, LICE_DT_SINGLELINE), 0);
  EXPECT_EQ(none.GetLineHeight(), 0);
  EXPECT_TRUE(InkBox(bm).empty());
  EXPECT_EQ(r.right, 10);
}

// A font handed over without the owning flag stays alive for its creator;
// one handed over with it dies with the cached font (the sanitizer build
// reports a leak or a double free otherwise).
TEST(LiceText, OwnershipOfTheNativeFont)
{
  // Stays owned by this FontPtr through both cached fonts below, which get it with flags 0, and is
  // destroyed at the test's end.
  FontPtr kept = MakeFont("Arial", 12);
  {
    LICE_CachedFont font;
    font.SetFromHFont(kept.get(), 0);
    // Replacing a font set without the owning flag must leave it alive for the later reuse in
    // again.
    font.SetFromHFont(MakeFont("Arial", 14).release(), LICE_FONT_FLAG_OWNS_HFONT);
    EXPECT_EQ(font.GetLineHeight(), 14);
    font.SetFromHFont(MakeFont("Arial", 16).release(), LICE_FONT_FLAG_OWNS_HFONT); // frees the 14
  }
  LICE_CachedFont again;
  again.SetFromHFont(kept.get(), 0);
  EXPECT_EQ(again.GetLineHeight(), 12);
}

// Fonts are made and destroyed from any thread; each font then serves its own
// thread. Several editors' threads doing so at once must not disturb each other.
TEST(LiceText, FontsAreMadeOnSeveralThreadsAtOnce)
{
  // Starts at -1 so a thread that never stored its width fails the check below; each thread writes
  // only its own slot, and join comes before any read.
  std::vector<int> widths(4, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
  {
    threads.emplace_back(
        [t, &widths]
        {
          for (int i = 0; i < 10; ++i)
          {
            LICE_CachedFont font;
            // Odd iterations use weight 700, so bold and regular fonts are made and destroyed
            // alternately; height 12 + t differs per thread.
            font.SetFromHFont(MakeFont("Arial", 12 + t, i % 2 ? 700 : 400).release(),
                              LICE_FONT_FLAG_OWNS_HFONT);
            LICE_MemBitmap bm(80, 20);
            LICE_Clear(&bm, kBg);
            LICE_RECT r = {0, 0, 80, 20};
            font.DrawText(&bm, "thread text", -1, &r, LICE_DT_SINGLELINE | LICE_DT_VCENTER);
            // Only the first, regular-weight iteration is measured, so widths compare heights 12
            // to 15 at one weight.
            if (i == 0) widths[static_cast<size_t>(t)] = MeasureWidth(font, "thread text");
          }
        });
  }
  for (std::thread& th : threads)
    th.join();
  for (int t = 0; t < 4; ++t)
    EXPECT_GT(widths[static_cast<size_t>(t)], 0);
  EXPECT_LT(widths[0], widths[3]); // 12 px regular is narrower than 15 px regular
}

} // namespace
