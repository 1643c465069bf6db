// PNG decoding into 32-bit bitmaps (libpng).
//
// Every PNG colour type and bit depth decodes to 8-bit channels with straight
// (non-premultiplied) alpha in the pixel layout of lice_pixel.h; images
// without alpha come out opaque. A missing, truncated, corrupt or oversized
// image (either side above LICE_IBitmap::kMaxDimension) yields null and leaves
// the bitmap passed in untouched.
//
// bmp: when null, a new LICE_MemBitmap is allocated and returned (the caller
// owns it); otherwise bmp is resized, filled and returned.
// Any thread may decode; the bitmap passed in must not be in use elsewhere.
#pragma once

#include "lice/lice_bitmap.h"

LICE_IBitmap* LICE_LoadPNG(const char* filename, LICE_IBitmap* bmp = nullptr);
LICE_IBitmap* LICE_LoadPNGFromMemory(const void* data, int len, LICE_IBitmap* bmp = nullptr);

#ifdef _WIN32
struct HINSTANCE__;
// A resource of type "PNG" with identifier resid inside module hInst (found,
// at least 8 bytes long), decoded as by LICE_LoadPNGFromMemory.
LICE_IBitmap* LICE_LoadPNGFromResource(HINSTANCE__* hInst, int resid, LICE_IBitmap* bmp = nullptr);
#endif
