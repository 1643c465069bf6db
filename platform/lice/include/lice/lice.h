// The raster layer: bitmaps, blits with blend modes, lines, fills, PNG
// decoding and text. Include this one header; link target qv_lice.
//
// API summary (details beside each declaration):
//   lice_pixel.h   LICE_pixel (uint32, straight alpha), LICE_RGBA(r,g,b,a),
//                  LICE_RGB, LICE_GETR/G/B/A. Packing A<<24|R<<16|G<<8|B on
//                  Windows and Linux; bytes A,R,G,B with LICE_PIXEL_ARGB_BYTES.
//   lice_bitmap.h  LICE_IBitmap {getBits, getWidth, getHeight, getRowSpan,
//                  resize, getDC}, LICE_MemBitmap(w, h, linealign = 4),
//                  LICE_SysBitmap(w, h) (a DIB section on Windows).
//   lice_blend.h   modes LICE_BLIT_MODE_COPY 0 / ADD 1 / DODGE 2,
//                  LICE_BLIT_USE_ALPHA 0x10000, LICE_BLIT_FILTER_BILINEAR
//                  0x100; LICE_BlendPixel and the formulas.
//   lice_draw.h    LICE_Blit(dest, src, dstx, dsty, srcx, srcy, srcw, srch,
//                  alpha, mode), LICE_Blit(dest, src, dstx, dsty, LICE_RECT*,
//                  alpha, mode), LICE_Copy, LICE_Clear, LICE_FillRect,
//                  LICE_Line(dest, x1, y1, x2, y2, color, alpha, mode, aa),
//                  LICE_PutPixel, LICE_GetPixel; LICE_RECT {left, top, right,
//                  bottom}.
//   lice_transform.h  LICE_ScaledBlit, LICE_RotatedBlit (nearest or bilinear;
//                  angle 0 upright, growing clockwise, pivot at the
//                  destination rectangle's centre).
//   lice_shapes.h  LICE_FillCircle, LICE_Circle, LICE_Arc, LICE_FillRoundRect,
//                  LICE_RoundRect, LICE_FillTriangle, LICE_FillConvexPolygon
//                  (pixel centres at whole coordinates; a pixel belongs to a
//                  shape when its centre lies within it).
//   lice_png.h     LICE_LoadPNG(file, bmp = null), LICE_LoadPNGFromMemory(data,
//                  len, bmp = null), LICE_LoadPNGFromResource (Windows); null
//                  on any failure. LICE_PngBitmap::Open(file) and
//                  OpenFromMemory(data, len): header checked at once, pixels
//                  decoded on first getBits().
//   lice_text.h    LICE_FontDesc (CreateFont's arguments), LICE_CreateFont,
//                  LICE_DestroyFont, LICE_CachedFont {SetFromHFont(font,
//                  flags), SetTextColor, DrawText(bm, str, len, LICE_RECT*,
//                  flags)}, flags LICE_DT_* and LICE_FONT_FLAG_OWNS_HFONT.
#pragma once

#include "lice/lice_bitmap.h"
#include "lice/lice_blend.h"
#include "lice/lice_draw.h"
#include "lice/lice_pixel.h"
#include "lice/lice_png.h"
#include "lice/lice_shapes.h"
#include "lice/lice_text.h"
#include "lice/lice_transform.h"
