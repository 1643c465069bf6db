#pragma once
// IColor: an ARGB colour, each channel meant to hold 0 to 255 (A = 255 is
// opaque). A plain value.

struct IColor
{
  int A = 255, R = 0, G = 0, B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}

  constexpr bool operator==(const IColor& o) const
  {
    return A == o.A && R == o.R && G == o.G && B == o.B;
  }
  constexpr bool operator!=(const IColor& o) const { return !(*this == o); }
};

constexpr IColor kDefaultTextColor(255, 0, 0, 0);
constexpr IColor kDefaultTextEntryBGColor(255, 255, 255, 255);
constexpr IColor kDefaultTextEntryFGColor(255, 0, 0, 0);
constexpr IColor kControlBoundsColor(255, 0, 255, 0);

// The colour as a raster pixel. Each channel is cut to its low 8 bits first,
// so an out-of-range channel never spills into its neighbours.
unsigned int LiceColorOf(const IColor& c);

// The colour as a Win32 colour value: R | G << 8 | B << 16, alpha dropped,
// each channel cut to 8 bits.
constexpr unsigned int Win32ColorOf(const IColor& c)
{
  return (unsigned(c.R) & 0xFFu) | ((unsigned(c.G) & 0xFFu) << 8) | ((unsigned(c.B) & 0xFFu) << 16);
}
