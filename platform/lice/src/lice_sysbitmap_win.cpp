// LICE_SysBitmap on Windows: a top-down 32-bit DIB section selected into a
// memory device context of its own, so a window can BitBlt from getDC() while
// the raster layer draws into the same pixels. The DIB's B, G, R, X bytes are
// the LICE packing A << 24 | R << 16 | G << 8 | B of a little-endian word.
#include "lice/lice_bitmap.h"

#include <windows.h>

#include <new>

struct LICE_SysBitmapNative
{
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr; // the DC's stock bitmap, put back before deleting
  void* bits = nullptr;

  ~LICE_SysBitmapNative()
  {
    if (dc && previous) SelectObject(dc, previous);
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
  }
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
  if (mNative && width == mWidth && height == mHeight) return false;
  auto* native = new (std::nothrow) LICE_SysBitmapNative;
  if (!native) return false;
  native->dc = CreateCompatibleDC(nullptr);
  if (!native->dc)
  {
    delete native;
    return false;
  }
  if (width > 0 && height > 0)
  {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // negative: rows run from the top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    native->bitmap = CreateDIBSection(native->dc, &info, DIB_RGB_COLORS, &native->bits, nullptr, 0);
    if (!native->bitmap || !native->bits)
    {
      delete native;
      return false;
    }
    native->previous = SelectObject(native->dc, native->bitmap);
  }
  const bool changed = width != mWidth || height != mHeight;
  delete mNative;
  mNative = native;
  mBits = static_cast<LICE_pixel*>(native->bits);
  mWidth = width;
  mHeight = height;
  mRowSpan = width; // 32-bit rows are always a whole number of DWORDs
  return changed;
}

void* LICE_SysBitmap::getDC() const
{
  return mNative ? mNative->dc : nullptr;
}
