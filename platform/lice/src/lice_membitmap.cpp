// LICE_MemBitmap: pixels in heap memory.
#include "lice/lice_bitmap.h"

#include <cstddef>
#include <new>

LICE_MemBitmap::LICE_MemBitmap(int width, int height, unsigned int linealign)
    : mLineAlign(linealign < 1      ? 1
                 : linealign > 1024 ? 1024
                                    : linealign)
{
  resize(width, height);
}

LICE_MemBitmap::~LICE_MemBitmap()
{
  delete[] mBits;
}

bool LICE_MemBitmap::resize(int width, int height)
{
  if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension) return false;
  // An unchanged size returns false without touching the pixels, as does a refused size.
  if (width == mWidth && height == mHeight) return false;
  const long long align = mLineAlign;
  // Rows are padded to a multiple of the alignment: width 10 with alignment 8 gives a span of 16.
  const long long span = width == 0 ? 0 : (width + align - 1) / align * align;
  const long long count = span * height;
  LICE_pixel* bits = nullptr;
  if (count > 0)
  {
    bits = new (std::nothrow) LICE_pixel[static_cast<std::size_t>(count)];
    // On allocation failure the old pixels and size stay as they were.
    if (!bits) return false;
  }
  delete[] mBits;
  mBits = bits;
  mWidth = width;
  mHeight = height;
  mRowSpan = static_cast<int>(span);
  return true;
}
