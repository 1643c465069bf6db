// Circles, arcs, rounded rectangles, triangles and convex polygons.
//
// Geometry. Shapes are placed in pixel coordinates where the point (i, j) is
// the centre of pixel (i, j): a circle centred on (3, 3) with radius 3 reaches
// from pixel 0 to pixel 6 on both axes. A pixel belongs to a shape when its
// centre lies within the shape, edges included; so circles and rounded
// corners come out mirror-symmetric about their centre, and each pixel is
// blended at most once per call (a translucent shape has no darker seams).
//
//   Filled circle (cx, cy, r): the pixels at distance d <= r from the centre.
//   Circle outline: the pixels of the filled circle that have at least one of
//     their four neighbours outside it (a closed ring one pixel wide).
//   Arc (cx, cy, r, a1, a2): the pixels of the circle outline whose direction
//     from the centre lies between a1 and a2. Angles are radians, 0 points
//     straight up and growing angles turn clockwise (y grows downwards): the
//     point at angle a is (cx + r sin a, cy - r cos a), so pi / 2 points right.
//     The arc runs clockwise from the smaller angle to the larger; a span of
//     2 pi or more is the whole circle.
//   Rounded rectangle (x, y, w, h, rad): the pixel columns x .. x + w - 1 and
//     rows y .. y + h - 1 (x, y, w, h rounded to whole pixels) with each corner
//     cut to a quarter of the filled circle of radius rad centred rad pixels
//     in from both edges: (x + rad, y + rad), (x + w - 1 - rad, y + rad),
//     (x + rad, y + h - 1 - rad), (x + w - 1 - rad, y + h - 1 - rad). The
//     radius is clamped to 0 .. (min(w, h) - 1) / 2, so the corners never
//     reach outside the rectangle. The fill is exactly the union of the
//     three rectangles (x + rad, y, w - 2 rad, h), (x, y + rad, rad, h - 2 rad),
//     (x + w - rad, y + rad, rad, h - 2 rad) and those four filled circles.
//     The outline is its border, as for circles.
//   Triangle and convex polygon: the pixels whose centre lies inside the
//     polygon or on its edges (vertices included), so a triangle through
//     (0, 0), (4, 0), (0, 4) fills the pixels with i, j >= 0 and i + j <= 4.
//     Row by row, everything from the leftmost to the rightmost crossing of
//     an edge is filled; a polygon that is not convex therefore fills its
//     row-wise hull. Fewer than three points draw nothing; collinear points
//     draw the segment they span.
//
// Anti-aliasing (aa = true) scales each pixel's weight by its coverage, with
// d the distance of the pixel centre from the (corner) circle's centre:
//   filled circle and rounded corners: clamp(r + 0.5 - d, 0, 1), so every
//     pixel within r - 0.5 is fully covered and none beyond r + 0.5 is drawn;
//   circle outline, arcs and rounded-rectangle corners of an outline:
//     max(0, 1 - |d - r|).
// The straight parts of rounded rectangles are never softened.
//
// Colour, alpha and mode: the colour is the source pixel of the blend
// formulas in lice_blend.h, the alpha the operation's weight (0 .. 1).
// Arguments of any size are safe: a null bitmap, a negative radius, a zero or
// negative size, an alpha of 0 or a NaN or infinite float draw nothing, and
// coordinates anywhere in the int or float range draw what lies inside the
// bitmap. Callers serialise access to a bitmap.
#pragma once

#include "lice/lice_bitmap.h"
#include "lice/lice_blend.h"

void LICE_FillCircle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel color, float alpha,
                     int mode, bool aa);
void LICE_Circle(LICE_IBitmap* dest, float cx, float cy, float r, LICE_pixel color, float alpha,
                 int mode, bool aa);
void LICE_Arc(LICE_IBitmap* dest, float cx, float cy, float r, float minAngle, float maxAngle,
              LICE_pixel color, float alpha, int mode, bool aa);

void LICE_FillRoundRect(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerradius,
                        LICE_pixel color, float alpha, int mode, bool aa);
void LICE_RoundRect(LICE_IBitmap* dest, float x, float y, float w, float h, int cornerradius,
                    LICE_pixel color, float alpha, int mode, bool aa);

void LICE_FillTriangle(LICE_IBitmap* dest, int x1, int y1, int x2, int y2, int x3, int y3,
                       LICE_pixel color, float alpha, int mode);
// xs and ys hold count points each, in order around the polygon.
void LICE_FillConvexPolygon(LICE_IBitmap* dest, const int* xs, const int* ys, int count,
                            LICE_pixel color, float alpha, int mode);
