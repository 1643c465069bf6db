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

#include <cstddef>

// The most pixels a decoded image may have: 64 MiB of 32-bit pixels, far
// above any editor strip or background.
constexpr unsigned long long kLicePngMaxPixels = 1ull << 24;

// Whether a PNG of dataBytes bytes whose header declares width x height may
// be decoded: both sides within a bitmap's limits, the pixels within the
// budget, and enough data that deflate could fill every declared row.
bool LICE_PngSizeIsPlausible(unsigned width, unsigned height, std::size_t dataBytes);

LICE_IBitmap* LICE_LoadPNG(const char* filename, LICE_IBitmap* bmp = nullptr);
LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int len, LICE_IBitmap* bmp = nullptr);

#ifdef _WIN32
struct HINSTANCE__;
// A resource of type "PNG" with identifier resid inside module hInst (found,
// at least 8 bytes long), decoded as by LICE_LoadPNGFromMemory.
LICE_IBitmap* LICE_LoadPNGFromResource(HINSTANCE__* hInst, int resid, LICE_IBitmap* bmp = nullptr);
#endif
