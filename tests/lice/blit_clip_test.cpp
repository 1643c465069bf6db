// Blit clipping against source and destination, checked pixel by pixel
// against a direct model: destination pixel (x, y) receives source pixel
// (srcx + x - dstx, srcy + y - dsty) when that lies inside both the source
// rectangle and the source bitmap.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

constexpr LICE_pixel kBackground = LICE_RGBA(1, 1, 1, 255);

// Source pixel values that encode their position.
LICE_pixel SrcPixel(int x, int y)
{
  return LICE_RGBA(x + 10, y + 10, 77, 255);
}

void FillSource(LICE_IBitmap& src)
{
  for (int y = 0; y < src.getHeight(); ++y)
    for (int x = 0; x < src.getWidth(); ++x)
      src.getBits()[y * src.getRowSpan() + x] = SrcPixel(x, y);
}

struct ClipCase
{
  const char* name;
  int dstx, dsty, srcx, srcy, w, h;
};

const ClipCase kClipCases[] = {
    {"inside", 1, 2, 1, 1, 3, 2},
    {"whole source at origin", 0, 0, 0, 0, 5, 4},
    {"negative destination", -2, -1, 0, 0, 5, 4},
    {"negative source", 2, 2, -3, -2, 5, 4},
    {"both negative", -1, -1, -1, -1, 5, 4},
    {"oversized rectangle", 0, 0, 0, 0, 1000, 1000},
    {"past the destination's right and bottom", 5, 4, 0, 0, 5, 4},
    {"past the source's right and bottom", 0, 0, 3, 2, 5, 5},
    {"entirely outside destination", 6, 0, 0, 0, 5, 4},
    {"entirely outside source", 0, 0, 5, 0, 3, 3},
    {"zero width", 1, 1, 0, 0, 0, 3},
    {"zero height", 1, 1, 0, 0, 3, 0},
    {"negative size", 1, 1, 2, 2, -2, -2},
    {"huge coordinates", INT_MAX, INT_MAX, 0, 0, INT_MAX, INT_MAX},
    {"huge negative coordinates", INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    {"far negative source, wide", 0, 0, INT_MIN + 2, 0, INT_MAX, 4},
};

TEST(LiceBlitClip, EveryCaseMatchesThePixelModel)
{
  LICE_MemBitmap src(5, 4, 8); // row span 8 != width: catches span mix-ups
  FillSource(src);
  for (const ClipCase& c : kClipCases)
  {
    LICE_SysBitmap dst(7, 6);
    LICE_Clear(&dst, kBackground);
    LICE_Blit(&dst, &src, c.dstx, c.dsty, c.srcx, c.srcy, c.w, c.h, 1.0f, LICE_BLIT_MODE_COPY);
    for (int y = 0; y < dst.getHeight(); ++y)
    {
      for (int x = 0; x < dst.getWidth(); ++x)
      {
        const long long ox = static_cast<long long>(x) - c.dstx,
                        oy = static_cast<long long>(y) - c.dsty;
        const long long sx = c.srcx + ox, sy = c.srcy + oy;
        const bool inRect = ox >= 0 && oy >= 0 && ox < c.w && oy < c.h;
        const bool inSrc = sx >= 0 && sy >= 0 && sx < src.getWidth() && sy < src.getHeight();
        const LICE_pixel want =
            inRect && inSrc ? SrcPixel(static_cast<int>(sx), static_cast<int>(sy)) : kBackground;
        ASSERT_EQ(LICE_GetPixel(&dst, x, y), want) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(LiceBlitClip, RectangleFormAndNullsAndEmptyBitmaps)
{
  LICE_MemBitmap src(5, 4);
  FillSource(src);
  LICE_MemBitmap dst(5, 4);
  LICE_Clear(&dst, kBackground);
  const LICE_RECT r = {1, 1, 3, 4};
  LICE_Blit(&dst, &src, 0, 0, &r, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(LICE_GetPixel(&dst, 0, 0), SrcPixel(1, 1));
  EXPECT_EQ(LICE_GetPixel(&dst, 1, 2), SrcPixel(2, 3));
  EXPECT_EQ(LICE_GetPixel(&dst, 2, 0), kBackground);
  EXPECT_EQ(LICE_GetPixel(&dst, 0, 3), kBackground);

  LICE_Clear(&dst, kBackground);
  LICE_Blit(&dst, &src, 0, 0, nullptr, 1.0f, LICE_BLIT_MODE_COPY); // whole source
  EXPECT_EQ(LICE_GetPixel(&dst, 4, 3), SrcPixel(4, 3));

  const LICE_RECT inverted = {3, 3, 1, 1};
  LICE_Clear(&dst, kBackground);
  LICE_Blit(&dst, &src, 0, 0, &inverted, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(LICE_GetPixel(&dst, 0, 0), kBackground);

  LICE_MemBitmap empty;
  LICE_Blit(&dst, &empty, 0, 0, 0, 0, 5, 5, 1.0f, LICE_BLIT_MODE_COPY);
  LICE_Blit(&empty, &src, 0, 0, 0, 0, 5, 5, 1.0f, LICE_BLIT_MODE_COPY);
  LICE_Blit(nullptr, &src, 0, 0, 0, 0, 5, 5, 1.0f, LICE_BLIT_MODE_COPY);
  LICE_Blit(&dst, nullptr, 0, 0, 0, 0, 5, 5, 1.0f, LICE_BLIT_MODE_COPY);
  LICE_Blit(&dst, nullptr, 0, 0, nullptr, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_EQ(LICE_GetPixel(&dst, 0, 0), kBackground);
}

// A bitmap blitted onto itself reads the source as it was before the blit,
// in both directions of overlap.
TEST(LiceBlitClip, OverlappingSelfBlitReadsTheOriginal)
{
  for (int shift : {1, -1})
  {
    LICE_MemBitmap bm(6, 6);
    FillSource(bm);
    LICE_Blit(&bm, &bm, shift, shift, 0, 0, 6, 6, 1.0f, LICE_BLIT_MODE_COPY);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x)
      {
        const int sx = x - shift, sy = y - shift;
        const LICE_pixel want =
            sx >= 0 && sy >= 0 && sx < 6 && sy < 6 ? SrcPixel(sx, sy) : SrcPixel(x, y);
        ASSERT_EQ(LICE_GetPixel(&bm, x, y), want) << shift << " at " << x << "," << y;
      }
  }
}

// A strip frame blitted the way the editor does it: frame f of a stacked strip
// at source y = frame height × (f − 1), alpha-blended over an opaque background.
TEST(LiceBlitClip, StackedStripFrameLandsAtItsPlace)
{
  LICE_MemBitmap strip(4, 12); // three 4 × 4 frames
  for (int f = 0; f < 3; ++f)
    LICE_FillRect(&strip, 0, f * 4, 4, 4, LICE_RGBA(50 * (f + 1), 0, 0, 255), 1.0f, 0);
  LICE_SysBitmap draw(10, 10);
  LICE_Clear(&draw, kBackground);
  LICE_Blit(&draw, &strip, 3, 3, 0, 2 * 4, 4, 4, 1.0f, LICE_BLIT_USE_ALPHA);
  EXPECT_EQ(LICE_GetPixel(&draw, 3, 3), LICE_RGBA(150, 0, 0, 255));
  EXPECT_EQ(LICE_GetPixel(&draw, 6, 6), LICE_RGBA(150, 0, 0, 255));
  EXPECT_EQ(LICE_GetPixel(&draw, 7, 6), kBackground);
  EXPECT_EQ(LICE_GetPixel(&draw, 6, 7), kBackground);
}

TEST(LiceBlitClip, CopyTakesTheSourceSize)
{
  LICE_MemBitmap src(5, 4);
  FillSource(src);
  LICE_MemBitmap dst; // the editor's temp bitmap starts empty
  LICE_Copy(&dst, &src);
  ASSERT_EQ(dst.getWidth(), 5);
  ASSERT_EQ(dst.getHeight(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(LICE_GetPixel(&dst, x, y), SrcPixel(x, y));
  LICE_Copy(&dst, nullptr);
  LICE_Copy(nullptr, &src);
  EXPECT_EQ(dst.getWidth(), 5);
}

} // namespace
