// Text of the raster layer: native font handles and the cached font that
// measures and draws single- or multi-line text into a bitmap.
//
// A native font (HFONT on Windows, where HFONT__* is the GDI handle type;
// a FreeType face found through fontconfig elsewhere) is made from a
// LICE_FontDesc with the arguments of a GDI CreateFont call. A
// LICE_CachedFont wraps one and keeps the rendered glyphs, so each character
// is rasterised once per font.
//
// Threads: creating and destroying fonts is safe from any thread. One font
// draws or measures on one thread at a time (the editor's UI thread).
#pragma once

#include "lice/lice_draw.h"

// <windows.h> renames DrawText to DrawTextA or DrawTextW; the cached font's
// method keeps its own name in every translation unit, whatever came first.
#ifdef DrawText
#undef DrawText
#endif

struct HFONT__; // the native font; on Windows exactly the GDI HFONT handle type

// Arguments of a font, as GDI's CreateFont takes them.
struct LICE_FontDesc
{
  // Positive: cell height in pixels (ascent + descent); negative: character
  // (em) height; 0: a default of 12 pixels cell height.
  int height = 0;
  int width = 0;       // average character width; the FreeType back end uses the face's own
  int escapement = 0;  // tenths of a degree; the FreeType back end draws horizontally
  int orientation = 0; // tenths of a degree (as escapement)
  int weight = 400;    // 400 normal, 700 bold
  bool italic = false;
  bool underline = false; // not drawn by the FreeType back end
  bool strikeOut = false; // not drawn by the FreeType back end
  int quality = 0;        // LICE_FONT_QUALITY_*
  char face[64] = "Arial";
};

// Font qualities (GDI's values).
constexpr int LICE_FONT_QUALITY_DEFAULT = 0;
constexpr int LICE_FONT_QUALITY_NONANTIALIASED = 3;
constexpr int LICE_FONT_QUALITY_ANTIALIASED = 4;
constexpr int LICE_FONT_QUALITY_CLEARTYPE = 5;

// Creates a native font; null when no font can be made. On Linux "Arial"
// resolves through fontconfig to a metric-compatible face (Liberation Sans).
HFONT__* LICE_CreateFont(const LICE_FontDesc& desc);
void LICE_DestroyFont(HFONT__* font);
// Family name of the face a native font resolved to ("" for null).
const char* LICE_FontFamilyName(HFONT__* font);

// LICE_CachedFont::SetFromHFont flags.
constexpr int LICE_FONT_FLAG_OWNS_HFONT = 0x200; // the cached font destroys the handle with itself
constexpr int LICE_FONT_FLAG_FORCE_NATIVE =
    0x400; // accepted for compatibility; rendering is the same

// LICE_CachedFont::DrawText flags (GDI's DT_ values).
constexpr int LICE_DT_LEFT = 0x0;
constexpr int LICE_DT_CENTER = 0x1;
constexpr int LICE_DT_RIGHT = 0x2;
constexpr int LICE_DT_VCENTER = 0x4;
constexpr int LICE_DT_BOTTOM = 0x8;
constexpr int LICE_DT_SINGLELINE = 0x20;
constexpr int LICE_DT_NOCLIP = 0x100;
constexpr int LICE_DT_CALCRECT = 0x400;
constexpr int LICE_DT_USEFGALPHA = 0x40000000; // blend with the text colour's alpha

// A font with its glyph cache: measures and draws UTF-8 text. Owned by the
// editor's font cache; one thread at a time.
class LICE_CachedFont
{
public:
  LICE_CachedFont() = default;
  ~LICE_CachedFont();
  LICE_CachedFont(const LICE_CachedFont&) = delete;
  LICE_CachedFont& operator=(const LICE_CachedFont&) = delete;

  // Takes the native font (flags: LICE_FONT_FLAG_*). A font held before is
  // released first (destroyed when owned).
  void SetFromHFont(HFONT__* font, int flags = 0);
  HFONT__* GetHFont() const { return mFont; }

  void SetTextColor(LICE_pixel color) { mColor = color; }
  LICE_pixel GetTextColor() const { return mColor; }

  // Cell height of a line (ascent + descent), 0 without a font.
  int GetLineHeight() const;

  // Draws str (strcnt bytes, or up to the terminating zero when negative) into
  // bm within rect by dtFlags. With LICE_DT_CALCRECT nothing is drawn: rect's
  // right and bottom are set to left + text width and top + text height.
  // Without LICE_DT_NOCLIP the text is clipped to rect (always to the bitmap).
  // Text without LICE_DT_SINGLELINE breaks at '\n'. Returns the text height,
  // 0 when there is no font or no rect.
  int DrawText(LICE_IBitmap* bm, const char* str, int strcnt, LICE_RECT* rect, int dtFlags);

private:
  HFONT__* mFont = nullptr;
  int mFlags = 0;
  LICE_pixel mColor = LICE_RGBA(0, 0, 0, 255);
};
