// What the cached font needs of a platform's text back end (FreeType with
// fontconfig, GDI, or none). Each back end defines struct HFONT__ (Windows
// already has it) and these functions, plus LICE_CreateFont, LICE_DestroyFont
// and LICE_FontFamilyName from lice_text.h.
#pragma once

#include "lice/lice_text.h"

namespace lice_text
{

struct Metrics
{
  int ascent = 0;  // pixels above the baseline
  int descent = 0; // pixels below it
};

bool GetMetrics(HFONT__* font, Metrics& out);

// Advance width in pixels of len bytes of UTF-8 text on one line.
int MeasureRun(HFONT__* font, const char* text, int len);

// Draws len bytes of UTF-8 text with its pen starting at x on the baseline y,
// blending color with weight w (0..256, scaled by glyph coverage) by the
// COPY-with-alpha formula; pixels outside clip (and the bitmap) stay as they are.
void DrawRun(HFONT__* font, LICE_IBitmap* bm, const char* text, int len, int x, int y,
             const LICE_RECT& clip, LICE_pixel color, int w);

} // namespace lice_text
