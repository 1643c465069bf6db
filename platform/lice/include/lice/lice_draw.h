// Drawing operations of the raster layer: blits, copy, fill, lines, pixels.
//
// Every operation clips against both bitmaps it touches: negative positions,
// rectangles larger than either bitmap and zero or negative sizes are all
// legal and simply draw the part that lands inside (possibly nothing). A null
// bitmap draws nothing. Colour operations treat the colour as the source pixel
// of the blend formulas in lice_blend.h (so with LICE_BLIT_USE_ALPHA the
// colour's own alpha scales the weight). Callers serialise access to a bitmap.
#pragma once

#include "lice/lice_bitmap.h"
#include "lice/lice_blend.h"

// A rectangle as the raster layer takes it: left and top inclusive, right and
// bottom exclusive.
struct LICE_RECT
{
  int left;
  int top;
  int right;
  int bottom;
};

// Blends the srcw × srch pixels of src at (srcx, srcy) onto dest at
// (dstx, dsty). src may be dest itself; overlapping areas blit as if the
// source had been copied first.
void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy,
               int srcw, int srch, float alpha, int mode);

// The same with a source rectangle; null means the whole source.
void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, const LICE_RECT* srcrect,
               float alpha, int mode);

// Makes dest a pixel-exact copy of src: dest takes src's size (when dest cannot
// be resized it keeps its size and receives what fits).
void LICE_Copy(LICE_IBitmap* dest, LICE_IBitmap* src);

// Sets every pixel of dest to color.
void LICE_Clear(LICE_IBitmap* dest, LICE_pixel color);

// Blends color over the w × h rectangle at (x, y).
void LICE_FillRect(LICE_IBitmap* dest, int x, int y, int w, int h, LICE_pixel color, float alpha,
                   int mode);

// The part of the segment (x1, y1)-(x2, y2) that lies in the square
// |x| <= box, |y| <= box, as parameters *t0 <= *t1 along it (0 at the first
// end point, 1 at the second); false when none of it does. Callers use it to
// cut far-away end points down to coordinates their arithmetic can hold.
bool LICE_SegmentInSquare(double x1, double y1, double x2, double y2, double box, double* t0,
                          double* t1);

// A one-pixel line from (x1, y1) to (x2, y2), both end points included.
// aa = false: Bresenham's pixels; aa = true: Wu's anti-aliased line, each
// pixel's coverage scaling the weight.
void LICE_Line(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, LICE_pixel color, float alpha,
               int mode, bool aa);

// Blends color onto one pixel; outside the bitmap nothing happens.
void LICE_PutPixel(LICE_IBitmap* dest, int x, int y, LICE_pixel color, float alpha, int mode);

// The pixel at (x, y), or 0 outside the bitmap (or for a null bitmap).
LICE_pixel LICE_GetPixel(LICE_IBitmap* src, int x, int y);
