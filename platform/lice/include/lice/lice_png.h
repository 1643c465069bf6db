// PNG decoding into 32-bit bitmaps (libpng).
//
// Every PNG colour type and bit depth decodes to 8-bit channels with straight
// (non-premultiplied) alpha in the pixel layout of lice_pixel.h; images
// without alpha come out opaque. A missing, truncated, corrupt or oversized
// image (either side above LICE_IBitmap::kMaxDimension, or more pixels than
// kLicePngMaxPixels) yields null and leaves the bitmap passed in untouched.
// The header's size is checked before anything is allocated for the pixels,
// and only when the file's data could fill the declared rows.
//
// bmp: when null, a new LICE_MemBitmap is allocated and returned (the caller
// owns it); otherwise bmp is resized, filled and returned.
// Any thread may decode; the bitmap passed in must not be in use elsewhere.
#pragma once

#include "lice/lice_bitmap.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

// The most pixels a decoded image may have: 64 MiB of 32-bit pixels, far
// above any editor strip or background.
constexpr unsigned long long kLicePngMaxPixels = 1ull << 24;

// Whether a PNG of dataBytes bytes whose header declares width x height may
// be decoded: both sides within a bitmap's limits, the pixels within the
// budget, and enough data that deflate could fill every declared row.
bool LICE_PngSizeIsPlausible(unsigned width, unsigned height, std::size_t dataBytes);

LICE_IBitmap* LICE_LoadPNG(const char* filename, LICE_IBitmap* bmp = nullptr);
LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int len, LICE_IBitmap* bmp = nullptr);

// A PNG image whose pixels are decoded when they are first asked for: opening
// reads the bytes and checks the header as LICE_LoadPNG does (null for
// anything it would refuse from the header), and reserves the bitmap without
// touching its memory; the first getBits() decodes. An instance that never
// draws its editor never pays for the decoding. A body that turns out to be
// corrupt decodes to transparent pixels of the declared size (DecodeFailed()
// then answers true). Any thread may call getBits(): the first call decodes
// once, under a once-flag; resize() is the owner's, as for any bitmap.
class LICE_PngBitmap : public LICE_IBitmap
{
public:
  static LICE_PngBitmap* Open(const char* filename);
  // Copies the bytes: data need not outlive the call.
  static LICE_PngBitmap* OpenFromMemory(const void* data, int len);

  LICE_pixel* getBits() override;
  int getWidth() const override { return mPixels.getWidth(); }
  int getHeight() const override { return mPixels.getHeight(); }
  int getRowSpan() const override { return mPixels.getRowSpan(); }
  // The pixels are the caller's from now on: nothing is decoded into them.
  bool resize(int width, int height) override;

  // Whether the pixels are there (decoded, or given up by resize()), and
  // whether the decoding failed; both final once Decoded() answers true.
  bool Decoded() const { return mDecoded.load(std::memory_order_acquire); }
  bool DecodeFailed() const { return Decoded() && mFailed; }

private:
  explicit LICE_PngBitmap(std::vector<unsigned char> png) : mPng(std::move(png)) {}
  // Checks the header of png and reserves the pixels; null when refused.
  static LICE_PngBitmap* Adopt(std::vector<unsigned char> png);
  void Decode();

  std::vector<unsigned char> mPng; // the encoded image until it is decoded
  LICE_MemBitmap mPixels;
  std::once_flag mDecodeOnce;
  bool mFailed = false;
  std::atomic<bool> mDecoded{false};
};

#ifdef _WIN32
struct HINSTANCE__;
// A resource of type "PNG" with identifier resid inside module hInst (found,
// at least 8 bytes long), decoded as by LICE_LoadPNGFromMemory.
LICE_IBitmap* LICE_LoadPNGFromResource(HINSTANCE__* hInst, int resid, LICE_IBitmap* bmp = nullptr);
#endif
