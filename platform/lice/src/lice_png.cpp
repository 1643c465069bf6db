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
#include <new>
#include <vector>

namespace
{

#ifdef LICE_PIXEL_ARGB_BYTES
constexpr png_uint_32 kPngFormat = PNG_FORMAT_ARGB; // bytes A, R, G, B
#else
constexpr png_uint_32 kPngFormat = PNG_FORMAT_BGRA; // bytes B, G, R, A = A<<24|R<<16|G<<8|B
#endif

// Finishes a read begun on image into bmp, which has the image's size.
bool DecodeInto(png_image& image, LICE_MemBitmap& bmp)
{
  image.format = kPngFormat;
  const png_int_32 stride = static_cast<png_int_32>(bmp.getRowSpan()) * 4;
  const bool ok =
      bmp.getBits() && png_image_finish_read(&image, nullptr, bmp.getBits(), stride, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Checks the size declared by a read begun on image (dataBytes: the size of
// the whole PNG) and sizes bmp for it, touching none of its pixels; on
// failure the read is ended and bmp is unchanged.
bool ReserveFor(png_image& image, std::size_t dataBytes, LICE_MemBitmap& bmp)
{
  if (!LICE_PngSizeIsPlausible(image.width, image.height, dataBytes))
  {
    png_image_free(&image);
    return false;
  }
  bmp.resize(static_cast<int>(image.width), static_cast<int>(image.height));
  if (bmp.getWidth() != static_cast<int>(image.width) ||
      bmp.getHeight() != static_cast<int>(image.height) || !bmp.getBits())
  {
    png_image_free(&image);
    return false;
  }
  return true;
}

// Begins reading a PNG held in memory; false (nothing to free) on failure.
bool BeginRead(png_image& image, const void* data, std::size_t len)
{
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, len)) return true;
  png_image_free(&image);
  return false;
}

// Finishes a read begun on image into a new bitmap; null on any failure.
// dataBytes is the size of the whole PNG: the header's size is checked
// against it before the bitmap is allocated.
std::unique_ptr<LICE_MemBitmap> FinishRead(png_image& image, std::size_t dataBytes)
{
  auto bmp = std::make_unique<LICE_MemBitmap>();
  if (!ReserveFor(image, dataBytes, *bmp) || !DecodeInto(image, *bmp)) return nullptr;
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

// Larger files are refused unread: an image within the pixel budget, even
// at 16 bits a channel and stored uncompressed, takes about half of this.
constexpr long kMaxPngFileBytes = 256l << 20;

// The whole file's bytes; false when it cannot be read, does not start with
// the PNG signature or is larger than any image the decoder would take.
bool ReadFile(const char* filename, std::vector<unsigned char>& bytes)
{
  std::FILE* file = std::fopen(filename, "rb");
  if (!file) return false;
  long size = -1;
  png_byte signature[8] = {};
  if (std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
      png_sig_cmp(signature, 0, sizeof signature) == 0 && std::fseek(file, 0, SEEK_END) == 0)
    size = std::ftell(file);
  bool ok = size > 0 && size <= kMaxPngFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok)
  {
    bytes.resize(static_cast<std::size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return ok;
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
  std::vector<unsigned char> bytes;
  if (!ReadFile(filename, bytes)) return nullptr;
  return LICE_LoadPNGFromMemory(bytes.data(), static_cast<int>(bytes.size()), bmp);
}

LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int len, LICE_IBitmap* bmp)
{
  if (!data || len < 8) return nullptr;
  png_image image;
  if (!BeginRead(image, data, static_cast<std::size_t>(len))) return nullptr;
  return Deliver(FinishRead(image, static_cast<std::size_t>(len)), bmp);
}

LICE_PngBitmap* LICE_PngBitmap::Open(const char* filename)
{
  if (!filename || !*filename) return nullptr;
  std::vector<unsigned char> bytes;
  if (!ReadFile(filename, bytes)) return nullptr;
  return Adopt(std::move(bytes));
}

LICE_PngBitmap* LICE_PngBitmap::OpenFromMemory(const void* data, int len)
{
  if (!data || len < 8) return nullptr;
  const auto* bytes = static_cast<const unsigned char*>(data);
  return Adopt(std::vector<unsigned char>(bytes, bytes + len));
}

LICE_PngBitmap* LICE_PngBitmap::Adopt(std::vector<unsigned char> png)
{
  png_image image;
  if (png.size() < 8 || !BeginRead(image, png.data(), png.size())) return nullptr;
  const std::size_t size = png.size();
  std::unique_ptr<LICE_PngBitmap> bmp(new (std::nothrow) LICE_PngBitmap(std::move(png)));
  if (!bmp)
  {
    png_image_free(&image);
    return nullptr;
  }
  if (!ReserveFor(image, size, bmp->mPixels)) return nullptr;
  png_image_free(&image);
  return bmp.release();
}

LICE_pixel* LICE_PngBitmap::getBits()
{
  std::call_once(mDecodeOnce, [this] { Decode(); });
  return mPixels.getBits();
}

void LICE_PngBitmap::Decode()
{
  // The header was checked when the image was opened; the body may still be
  // corrupt, and a failure may leave rows half written.
  png_image image;
  mFailed = true;
  if (BeginRead(image, mPng.data(), mPng.size()))
  {
    if (static_cast<int>(image.width) == mPixels.getWidth() &&
        static_cast<int>(image.height) == mPixels.getHeight())
      mFailed = !DecodeInto(image, mPixels);
    else
      png_image_free(&image);
  }
  if (mFailed)
    std::memset(mPixels.getBits(), 0,
                sizeof(LICE_pixel) * static_cast<std::size_t>(mPixels.getRowSpan()) *
                    static_cast<std::size_t>(mPixels.getHeight()));
  std::vector<unsigned char>().swap(mPng);
  mDecoded.store(true, std::memory_order_release);
}

bool LICE_PngBitmap::resize(int width, int height)
{
  std::call_once(mDecodeOnce,
                 [this]
                 {
                   std::vector<unsigned char>().swap(mPng);
                   mDecoded.store(true, std::memory_order_release);
                 });
  return mPixels.resize(width, height);
}
