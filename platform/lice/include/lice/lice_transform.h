// Scaled and rotated blits of the raster layer.
//
// Geometry. A bitmap is a grid of unit squares: pixel (i, j) covers the square
// from (i, j) to (i + 1, j + 1) and is sampled at its centre (i + 0.5, j + 0.5).
// A blit maps the source rectangle (srcx, srcy, srcw, srch), which may have
// fractional edges, onto the destination rectangle (dstx, dsty, dstw, dsth)
// and then, for a rotated blit, turns the image about the pivot
//   P = (dstx + dstw / 2 + rotxcent, dsty + dsth / 2 + rotycent),
// the destination rectangle's centre moved by the two offsets. The offsets
// move the pivot in the source too (scaled by srcw / dstw and srch / dsth),
// so at angle 0 they change nothing. Angles are radians; angle 0 leaves the
// image upright and growing angles turn it clockwise on the screen (y grows
// downwards), so what points up at angle 0 points right at pi / 2, the same
// convention as the arcs of lice_shapes.h. Rotations by multiples of pi / 2
// about the centre of an image of any size move whole pixels exactly
// (an angle within 1e-6 of a multiple of pi / 2, such as pi narrowed to
// float, counts as that multiple).
//
// For each destination pixel inside the destination rectangle (and inside
// the destination bitmap) the centre is mapped back into the source:
//   without LICE_BLIT_FILTER_BILINEAR: the source pixel whose square holds the
//     point (nearest sample);
//   with it: the four source pixels around the point, weighted by distance
//     (bilinear). The interpolation runs on alpha-weighted colour, so a
//     transparent pixel lends no colour to its neighbours; neighbours beyond
//     the allowed area repeat its edge pixels.
// The allowed area is the source rectangle (scaled blits always; rotated
// blits when cliptosourcerect is set) or the whole source bitmap (rotated
// blits with cliptosourcerect off), always cut to the source bitmap. A
// destination pixel whose point falls outside the allowed area is left alone,
// so a rotated image cuts off cleanly at its edges and parts that turn beyond
// the destination rectangle are not drawn.
//
// The sample then goes through LICE_BlendPixel with alpha and mode, exactly as
// LICE_Blit does (lice_blend.h); the filter bits of the mode pick the sampling.
// A scaled blit at 1:1 with whole-pixel source edges copies pixels unchanged,
// filtered or not.
//
// Arguments of any size are safe: a null bitmap, a zero or negative size, a
// source rectangle that misses the source bitmap, a NaN or infinite float or
// an alpha of 0 draw nothing, and destination rectangles reaching past the int
// range are cut to the destination bitmap before any pixel is touched. src and
// dest must be different bitmaps. Callers serialise access to the bitmaps.
#pragma once

#include "lice/lice_bitmap.h"
#include "lice/lice_blend.h"

// Draws the source rectangle of src scaled onto the destination rectangle.
void LICE_ScaledBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                     float srcx, float srcy, float srcw, float srch, float alpha, int mode);

// Draws the source rectangle of src scaled onto the destination rectangle and
// turned by angle about the pivot described above.
void LICE_RotatedBlit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int dstw, int dsth,
                      float srcx, float srcy, float srcw, float srch, float angle,
                      bool cliptosourcerect, float alpha, int mode, float rotxcent = 0.0f,
                      float rotycent = 0.0f);
