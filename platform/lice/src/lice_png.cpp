// PNG decoding through libpng's simplified reading interface, which reports
// every decoding error through the png_image record (no longjmp reaches our
// frames) and converts any colour type and bit depth to 8-bit straight-alpha
// samples in the channel order we ask for.
#include "lice/lice_png.h"

#include "lice/lice_draw.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

#ifdef LICE_PIXEL_ARGB_BYTES
constexpr png_uint_32 kPngFormat = PNG_FORMAT_ARGB; // bytes A, R, G, B
#else
constexpr png_uint_32 kPngFormat = PNG_FORMAT_BGRA; // bytes B, G, R, A = A<<24|R<<16|G<<8|B
#endif

// Finishes a read begun on image into a new bitmap; null on any failure.
// dataBytes is the size of the whole PNG: the header's size is checked
// against it before the bitmap is allocated.
std::unique_ptr<LICE_MemBitmap> FinishRead(png_image& image, std::size_t dataBytes)
{
  if (!LICE_PngSizeIsPlausible(image.width, image.height, dataBytes))
  {
    png_image_free(&image);
    return nullptr;
  }
  image.format = kPngFormat;
  auto bmp = std::make_unique<LICE_MemBitmap>();
  if (!bmp->resize(static_cast<int>(image.width), static_cast<int>(image.height)) ||
      !bmp->getBits())
  {
    png_image_free(&image);
    return nullptr;
  }
  const png_int_32 stride = static_cast<png_int_32>(bmp->getRowSpan()) * 4;
  if (!png_image_finish_read(&image, nullptr, bmp->getBits(), stride, nullptr))
  {
    png_image_free(&image);
    return nullptr;
  }
  png_image_free(&image);
  return bmp;
}

// Hands the decoded image to the caller: as it is, or copied into bmp.
LICE_IBitmap* Deliver(std::unique_ptr<LICE_MemBitmap> decoded, LICE_IBitmap* bmp)
{
  if (!decoded) return nullptr;
  if (!bmp) return decoded.release();
  const int w = decoded->getWidth(), h = decoded->getHeight();
  bmp->resize(w, h);
  if (bmp->getWidth() != w || bmp->getHeight() != h || !bmp->getBits()) return nullptr;
  LICE_Blit(bmp, decoded.get(), 0, 0, 0, 0, w, h, 1.0f, LICE_BLIT_MODE_COPY);
  return bmp;
}

// Size of an open file in bytes; 0 when it cannot be told.
std::size_t FileSize(const char* filename)
{
  std::FILE* file = std::fopen(filename, "rb");
  if (!file) return 0;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::fclose(file);
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

} // namespace

bool LICE_PngSizeIsPlausible(unsigned width, unsigned height, std::size_t dataBytes)
{
  if (width == 0 || height == 0 || width > static_cast<unsigned>(LICE_IBitmap::kMaxDimension) ||
      height > static_cast<unsigned>(LICE_IBitmap::kMaxDimension))
    return false;
  const unsigned long long pixels = static_cast<unsigned long long>(width) * height;
  if (pixels > kLicePngMaxPixels) return false;
  // Every row holds at least a filter byte and one bit per pixel, and deflate
  // packs at most 1032 bytes into one: data shorter than that cannot fill the
  // declared rows, so nothing is allocated for them.
  const unsigned long long leastRowBytes = 1 + (width + 7ull) / 8;
  const unsigned long long leastCompressed = leastRowBytes * height / 1032;
  return dataBytes >= leastCompressed;
}

LICE_IBitmap* LICE_LoadPNG(const char* filename, LICE_IBitmap* bmp)
{
  if (!filename || !*filename) return nullptr;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, filename))
  {
    png_image_free(&image);
    return nullptr;
  }
  return Deliver(FinishRead(image, FileSize(filename)), bmp);
}

LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int len, LICE_IBitmap* bmp)
{
  if (!data || len < 8) return nullptr;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, static_cast<size_t>(len)))
  {
    png_image_free(&image);
    return nullptr;
  }
  return Deliver(FinishRead(image, static_cast<std::size_t>(len)), bmp);
}
