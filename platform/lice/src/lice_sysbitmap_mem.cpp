// LICE_SysBitmap without a native device context: the platform part is a
// plain heap buffer, and getDC answers null. Used where no native back end is
// built; a Windows back end (a DIB section with its own device context)
// replaces this file in the Windows build.
#include "lice/lice_bitmap.h"

#include <cstddef>
#include <new>

struct LICE_SysBitmapNative
{
  LICE_pixel* pixels = nullptr;
  ~LICE_SysBitmapNative() { delete[] pixels; }
};

LICE_SysBitmap::LICE_SysBitmap(int width, int height)
{
  resize(width, height);
}

LICE_SysBitmap::~LICE_SysBitmap()
{
  delete mNative;
}

bool LICE_SysBitmap::resize(int width, int height)
{
  if (width < 0 || height < 0 || width > kMaxDimension || height > kMaxDimension) return false;
  if (width == mWidth && height == mHeight) return false;
  auto* native = new (std::nothrow) LICE_SysBitmapNative;
  if (!native) return false;
  const long long count = static_cast<long long>(width) * height;
  if (count > 0)
  {
    native->pixels = new (std::nothrow) LICE_pixel[static_cast<std::size_t>(count)];
    if (!native->pixels)
    {
      delete native;
      return false;
    }
  }
  delete mNative;
  mNative = native;
  mBits = native->pixels;
  mWidth = width;
  mHeight = height;
  mRowSpan = width;
  return true;
}

void* LICE_SysBitmap::getDC() const
{
  return nullptr;
}
