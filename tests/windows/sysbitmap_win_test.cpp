// The Windows system bitmap: a top-down 32-bit DIB section that GDI and the
// raster layer share, so what one draws the other sees at the same place.
#include "lice/lice.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace
{

HDC DC(const LICE_SysBitmap& bm)
{
  return static_cast<HDC>(bm.getDC());
}

TEST(SysBitmapWin, IsADibSectionSelectedIntoItsOwnDC)
{
  LICE_SysBitmap bm(30, 20);
  ASSERT_NE(DC(bm), nullptr);
  ASSERT_NE(bm.getBits(), nullptr);
  EXPECT_EQ(bm.getRowSpan(), 30);
  BITMAP info = {};
  ASSERT_NE(GetObject(GetCurrentObject(DC(bm), OBJ_BITMAP), sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 30);
  EXPECT_EQ(info.bmHeight, 20);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(info.bmBits, bm.getBits());
}

// Row 0 is the top row for both, and the packing A<<24|R<<16|G<<8|B is GDI's
// B, G, R byte order: a pixel written by either is read back by the other.
TEST(SysBitmapWin, PixelsMatchGdiInPlaceAndColour)
{
  LICE_SysBitmap bm(16, 8);
  LICE_Clear(&bm, LICE_RGB(0, 0, 0));
  LICE_PutPixel(&bm, 3, 1, LICE_RGB(0x20, 0xfc, 0xfd), 1.0f, LICE_BLIT_MODE_COPY);
  GdiFlush();
  EXPECT_EQ(GetPixel(DC(bm), 3, 1), RGB(0x20, 0xfc, 0xfd));
  EXPECT_EQ(GetPixel(DC(bm), 3, 6), RGB(0, 0, 0));

  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  RECT r = {5, 6, 7, 8};
  FillRect(DC(bm), &r, brush);
  DeleteObject(brush);
  GdiFlush();
  EXPECT_EQ(LICE_GetPixel(&bm, 5, 6) & 0xffffff, LICE_RGB(10, 200, 30) & 0xffffff);
  EXPECT_EQ(LICE_GetPixel(&bm, 5, 1) & 0xffffff, 0u);
}

TEST(SysBitmapWin, ResizeReplacesTheSectionAndRefusesBadSizes)
{
  LICE_SysBitmap bm(10, 10);
  EXPECT_FALSE(bm.resize(10, 10)); // same size: nothing to do
  EXPECT_FALSE(bm.resize(-1, 5));
  EXPECT_FALSE(bm.resize(5, LICE_IBitmap::kMaxDimension + 1));
  EXPECT_EQ(bm.getWidth(), 10);
  EXPECT_NE(bm.getBits(), nullptr);

  ASSERT_TRUE(bm.resize(40, 3));
  EXPECT_EQ(bm.getWidth(), 40);
  EXPECT_EQ(bm.getHeight(), 3);
  BITMAP info = {};
  ASSERT_NE(GetObject(GetCurrentObject(DC(bm), OBJ_BITMAP), sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 40);
  EXPECT_EQ(info.bmBits, bm.getBits());

  ASSERT_TRUE(bm.resize(0, 0));
  EXPECT_EQ(bm.getBits(), nullptr);
  EXPECT_NE(DC(bm), nullptr); // a DC without pixels: blits from it draw nothing
  LICE_SysBitmap empty;
  EXPECT_EQ(empty.getWidth(), 0);
  EXPECT_EQ(empty.getBits(), nullptr);
}

} // namespace
