// Bitmap strips made at run time (scaled and cropped copies) and their
// records in the process-wide bitmap cache. UI thread; the cache takes its
// own lock.

#include "IGraphics.h"

#include "IGraphicsCaches.h"
#include "lice/lice.h"

namespace
{

// A new image of w x h pixels, or null for a size the raster layer refuses.
LICE_MemBitmap* NewImage(long long w, long long h)
{
  if (w < 1 || h < 1 || w > LICE_IBitmap::kMaxDimension || h > LICE_IBitmap::kMaxDimension)
    return nullptr;
  auto* image = new LICE_MemBitmap(static_cast<int>(w), static_cast<int>(h), 4);
  if (image->getWidth() != w || image->getHeight() != h || !image->getBits())
  {
    delete image;
    return nullptr;
  }
  LICE_Clear(image, 0);
  return image;
}

} // namespace

IBitmapStrip IGraphics::MakeScaledBitmap(const IBitmapStrip* src, int width, int height)
{
  if (!src || !src->mImage) return IBitmapStrip();
  LICE_MemBitmap* image = NewImage(width, height);
  if (!image) return IBitmapStrip(nullptr, 0, 0, src->FrameCount(), src->mSideBySide);
  LICE_IBitmap* from = src->mImage;
  LICE_ScaledBlit(image, from, 0, 0, width, height, 0.0f, 0.0f, float(from->getWidth()),
                  float(from->getHeight()), 1.0f, LICE_BLIT_MODE_COPY | LICE_BLIT_FILTER_BILINEAR);
  // The frames keep their layout: a scaled side-by-side strip still has its
  // frames side by side.
  const IBitmapStrip out(image, width, height, src->FrameCount(), src->mSideBySide);
  BitmapCache::Keep(out);
  return out;
}

IBitmapStrip IGraphics::MakeCroppedBitmap(const IBitmapStrip* src, const IRECT* r)
{
  if (!src || !src->mImage || !r) return IBitmapStrip();
  const long long w = static_cast<long long>(r->R) - r->L, h = static_cast<long long>(r->B) - r->T;
  LICE_MemBitmap* image = NewImage(w, h);
  if (!image) return IBitmapStrip(nullptr, 0, 0, src->FrameCount(), false);
  LICE_Blit(image, src->mImage, 0, 0, r->L, r->T, static_cast<int>(w), static_cast<int>(h), 1.0f,
            LICE_BLIT_MODE_COPY);
  const IBitmapStrip out(image, static_cast<int>(w), static_cast<int>(h), src->FrameCount(), false);
  BitmapCache::Keep(out);
  return out;
}

void IGraphics::ReleaseBitmapStrip(const IBitmapStrip* strip)
{
  if (strip) BitmapCache::Remove(strip->mImage);
}

std::uint32_t* IGraphics::DrawBitmapPixels()
{
  return mDrawBitmap ? mDrawBitmap->getBits() : nullptr;
}
