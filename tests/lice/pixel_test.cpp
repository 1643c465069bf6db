// Pixel packing: channel positions per platform layout and masking of
// out-of-range channels.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

TEST(LicePixel, PacksChannelsInThePlatformLayout)
{
  const LICE_pixel p = LICE_RGBA(0x11, 0x22, 0x33, 0x44);
  unsigned char bytes[4];
  // This copies the pixel's bytes as they are stored, so the expected byte order and the channel
  // byte indexes can be checked against them.
  std::memcpy(bytes, &p, 4);
#ifdef LICE_PIXEL_ARGB_BYTES
  // The packed value and the stored byte order both depend on LICE_PIXEL_ARGB_BYTES.
  EXPECT_EQ(p, 0x33221144u); // A | R << 8 | G << 16 | B << 24
  const unsigned char expected[4] = {0x44, 0x11, 0x22, 0x33};
#else
  EXPECT_EQ(p, 0x44112233u); // A << 24 | R << 16 | G << 8 | B
  const unsigned char expected[4] = {0x33, 0x22, 0x11, 0x44};
#endif
  EXPECT_EQ(0, std::memcmp(bytes, expected, 4));
  // LICE_PIXEL_R and its siblings are byte offsets into the stored pixel, and they must match the
  // getters below.
  EXPECT_EQ(bytes[LICE_PIXEL_R], 0x11);
  EXPECT_EQ(bytes[LICE_PIXEL_G], 0x22);
  EXPECT_EQ(bytes[LICE_PIXEL_B], 0x33);
  EXPECT_EQ(bytes[LICE_PIXEL_A], 0x44);
  EXPECT_EQ(LICE_GETR(p), 0x11);
  EXPECT_EQ(LICE_GETG(p), 0x22);
  EXPECT_EQ(LICE_GETB(p), 0x33);
  EXPECT_EQ(LICE_GETA(p), 0x44);
  // A colour packed without alpha comes out opaque.
  EXPECT_EQ(LICE_GETA(LICE_RGB(1, 2, 3)), 255);
}

// A channel outside 0..255 must not leak into its neighbours.
TEST(LicePixel, MasksEachChannelToEightBits)
{
  struct Case
  {
    int r, g, b, a;
    // Each case gives an input and the expected channels. Only the low 8 bits survive: 256 becomes
    // 0, −1 becomes 255, 0x2fe becomes 0xfe and 300 becomes 44.
    int er, eg, eb, ea;
  } const cases[] = {
      {256, 0, 0, 255, 0, 0, 0, 255}, {0, 256, 0, 255, 0, 0, 0, 255},
      {0, 0, 256, 0, 0, 0, 0, 0},     {-1, 0, 0, 0, 255, 0, 0, 0},
      {0, 0, -1, 0, 0, 0, 255, 0},    {0x1ff, 0x2fe, 0x3fd, 0x4fc, 0xff, 0xfe, 0xfd, 0xfc},
      {0, 0, 0, 300, 0, 0, 0, 44},
  };
  for (const Case& c : cases)
  {
    const LICE_pixel p = LICE_RGBA(c.r, c.g, c.b, c.a);
    EXPECT_EQ(p, LICE_RGBA(c.er, c.eg, c.eb, c.ea))
        << c.r << "," << c.g << "," << c.b << "," << c.a;
    EXPECT_EQ(LICE_GETR(p), c.er);
    EXPECT_EQ(LICE_GETG(p), c.eg);
    EXPECT_EQ(LICE_GETB(p), c.eb);
    EXPECT_EQ(LICE_GETA(p), c.ea);
  }
  // This proves LICE_RGBA works in a constant expression and masks there as well.
  static_assert(LICE_RGBA(0, 0, 256, 0) == 0, "masking must work at compile time too");
}

TEST(LiceBitmap, MemoryAndSystemBitmapsHaveTopDownRowsOfTheirSpan)
{
  LICE_MemBitmap mem(5, 3, 4);
  EXPECT_EQ(mem.getWidth(), 5);
  EXPECT_EQ(mem.getHeight(), 3);
  // The spans fit a width rounded up to a multiple of the third argument: 5 rounded to 4 gives 8,
  // and rounded to 1 gives 5.
  EXPECT_EQ(mem.getRowSpan(), 8);
  ASSERT_NE(mem.getBits(), nullptr);
  LICE_MemBitmap tight(5, 3, 1);
  EXPECT_EQ(tight.getRowSpan(), 5);

  LICE_SysBitmap sys(7, 2);
  EXPECT_EQ(sys.getWidth(), 7);
  EXPECT_EQ(sys.getHeight(), 2);
  // A system bitmap promises only a span of at least its width.
  EXPECT_GE(sys.getRowSpan(), 7);
  ASSERT_NE(sys.getBits(), nullptr);

  LICE_IBitmap* bitmaps[] = {&mem, &sys};
  for (LICE_IBitmap* bm : bitmaps)
  {
    LICE_Clear(bm, 0);
    LICE_PutPixel(bm, 2, 1, LICE_RGB(1, 2, 3), 1.0f, LICE_BLIT_MODE_COPY);
    // Writing at (2, 1) must land at row × span + x, so row 1 is the second row in memory, counted
    // from the top.
    EXPECT_EQ(bm->getBits()[1 * bm->getRowSpan() + 2], LICE_RGB(1, 2, 3));
    EXPECT_EQ(LICE_GetPixel(bm, 2, 1), LICE_RGB(1, 2, 3));
    // Reads outside the bitmap return 0.
    EXPECT_EQ(LICE_GetPixel(bm, -1, 0), 0u);
    EXPECT_EQ(LICE_GetPixel(bm, 0, bm->getHeight()), 0u);
  }
}

TEST(LiceBitmap, ResizeRejectsBadSizesAndKeepsTheBitmap)
{
  LICE_MemBitmap empty;
  EXPECT_EQ(empty.getWidth(), 0);
  EXPECT_EQ(empty.getBits(), nullptr);

  LICE_MemBitmap bm(4, 4);
  LICE_pixel* bits = bm.getBits();
  // Resizing to the same size reports no change and keeps the same buffer. Negative or oversized
  // requests also fail and leave the size as it was, while 0 × 0 succeeds and drops the buffer.
  EXPECT_FALSE(bm.resize(4, 4)); // same size: no change
  EXPECT_EQ(bm.getBits(), bits);
  EXPECT_FALSE(bm.resize(-1, 4));
  EXPECT_FALSE(bm.resize(4, LICE_IBitmap::kMaxDimension + 1));
  EXPECT_EQ(bm.getWidth(), 4);
  EXPECT_EQ(bm.getHeight(), 4);
  EXPECT_TRUE(bm.resize(0, 0));
  EXPECT_EQ(bm.getBits(), nullptr);
  EXPECT_TRUE(bm.resize(3, 2));
  EXPECT_NE(bm.getBits(), nullptr);

  LICE_SysBitmap sys(2, 2);
  EXPECT_FALSE(sys.resize(-5, 1));
  EXPECT_EQ(sys.getWidth(), 2);
  EXPECT_TRUE(sys.resize(640, 480));
  EXPECT_EQ(sys.getWidth(), 640);
  EXPECT_EQ(sys.getHeight(), 480);
}

} // namespace
