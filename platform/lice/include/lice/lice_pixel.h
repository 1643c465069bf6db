// The pixel type of the raster layer and its channel packing.
//
// A LICE_pixel is one 32-bit word holding alpha, red, green and blue, 8 bits
// each, with *straight* (not premultiplied) alpha: a pixel's colour channels
// hold the colour itself whatever its alpha. PNG images decode to this form
// and every blend formula in lice_blend.h works on it.
//
// Packing (the host is little-endian on every platform we build for):
//   Windows, Linux:  A << 24 | R << 16 | G << 8 | B   (bytes B, G, R, A in memory)
//   macOS layout:    A | R << 8 | G << 16 | B << 24   (bytes A, R, G, B in memory)
// The macOS layout is chosen by defining LICE_PIXEL_ARGB_BYTES for the whole
// build (CMake option QV_LICE_ARGB_BYTES, on by default on Apple). Code that
// builds or splits pixels uses LICE_RGBA and LICE_GETx only, so it does not
// care which layout is in force.
//
// Pure value helpers: any thread may use them.
#pragma once

#include <cstdint>

typedef std::uint32_t LICE_pixel;
typedef std::uint8_t LICE_pixel_chan;

#ifdef LICE_PIXEL_ARGB_BYTES
constexpr int LICE_PIXEL_A_SHIFT = 0;
constexpr int LICE_PIXEL_R_SHIFT = 8;
constexpr int LICE_PIXEL_G_SHIFT = 16;
constexpr int LICE_PIXEL_B_SHIFT = 24;
#else
constexpr int LICE_PIXEL_A_SHIFT = 24;
constexpr int LICE_PIXEL_R_SHIFT = 16;
constexpr int LICE_PIXEL_G_SHIFT = 8;
constexpr int LICE_PIXEL_B_SHIFT = 0;
#endif

// Byte offsets of the channels inside a pixel in memory (little-endian host).
constexpr int LICE_PIXEL_A = LICE_PIXEL_A_SHIFT / 8;
constexpr int LICE_PIXEL_R = LICE_PIXEL_R_SHIFT / 8;
constexpr int LICE_PIXEL_G = LICE_PIXEL_G_SHIFT / 8;
constexpr int LICE_PIXEL_B = LICE_PIXEL_B_SHIFT / 8;

// Packs four channels into a pixel. Each argument is masked to its low 8 bits
// first, so an out-of-range channel (say 256 or -1 in an IColor) can never
// spill into its neighbours.
constexpr LICE_pixel LICE_RGBA(int r, int g, int b, int a)
{
  return (static_cast<LICE_pixel>(r & 0xff) << LICE_PIXEL_R_SHIFT) |
         (static_cast<LICE_pixel>(g & 0xff) << LICE_PIXEL_G_SHIFT) |
         (static_cast<LICE_pixel>(b & 0xff) << LICE_PIXEL_B_SHIFT) |
         (static_cast<LICE_pixel>(a & 0xff) << LICE_PIXEL_A_SHIFT);
}

// An opaque pixel (alpha 255).
constexpr LICE_pixel LICE_RGB(int r, int g, int b)
{
  return LICE_RGBA(r, g, b, 255);
}

constexpr int LICE_GETR(LICE_pixel p)
{
  return static_cast<int>((p >> LICE_PIXEL_R_SHIFT) & 0xff);
}
constexpr int LICE_GETG(LICE_pixel p)
{
  return static_cast<int>((p >> LICE_PIXEL_G_SHIFT) & 0xff);
}
constexpr int LICE_GETB(LICE_pixel p)
{
  return static_cast<int>((p >> LICE_PIXEL_B_SHIFT) & 0xff);
}
constexpr int LICE_GETA(LICE_pixel p)
{
  return static_cast<int>((p >> LICE_PIXEL_A_SHIFT) & 0xff);
}
