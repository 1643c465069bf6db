// Blits and whole-bitmap copies, clipped against source and destination.
#include "lice/lice_draw.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Blends one row of n source pixels onto n destination pixels.
void BlendRow(LICE_pixel* d, const LICE_pixel* s, int n, int w, int mode)
{
  if (w >= 256 && (mode & (LICE_BLIT_MODE_MASK | LICE_BLIT_USE_ALPHA)) == LICE_BLIT_MODE_COPY)
  {
    std::memmove(d, s, static_cast<size_t>(n) * sizeof(LICE_pixel));
    return;
  }
  if (w >= 256 && (mode & (LICE_BLIT_MODE_MASK | LICE_BLIT_USE_ALPHA)) == LICE_BLIT_USE_ALPHA)
  {
    // Full-weight alpha copy: opaque pixels store, transparent ones skip,
    // exactly as the formula gives for them.
    for (int i = 0; i < n; ++i)
    {
      const int sa = LICE_GETA(s[i]);
      if (sa == 255)
        d[i] = s[i];
      else if (sa != 0)
        d[i] = LICE_BlendPixel(d[i], s[i], w, mode);
    }
    return;
  }
  for (int i = 0; i < n; ++i)
    d[i] = LICE_BlendPixel(d[i], s[i], w, mode);
}

} // namespace

void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, int srcx, int srcy,
               int srcw, int srch, float alpha, int mode)
{
  if (!dest || !src) return;
  const int w = lice_detail::WeightFromAlpha(alpha);
  if (w <= 0) return;

  // Work in 64 bits: callers may pass extreme coordinates.
  long long sx = srcx, sy = srcy, sw = srcw, sh = srch, dx = dstx, dy = dsty;
  const long long srcW = src->getWidth(), srcH = src->getHeight();
  const long long dstW = dest->getWidth(), dstH = dest->getHeight();

  // Clip to the source bitmap, moving the destination along.
  if (sx < 0)
  {
    dx -= sx;
    sw += sx;
    sx = 0;
  }
  if (sy < 0)
  {
    dy -= sy;
    sh += sy;
    sy = 0;
  }
  sw = std::min(sw, srcW - sx);
  sh = std::min(sh, srcH - sy);
  // Clip to the destination bitmap, moving the source along.
  if (dx < 0)
  {
    sx -= dx;
    sw += dx;
    dx = 0;
  }
  if (dy < 0)
  {
    sy -= dy;
    sh += dy;
    dy = 0;
  }
  sw = std::min(sw, dstW - dx);
  sh = std::min(sh, dstH - dy);
  if (sw <= 0 || sh <= 0) return;

  LICE_pixel* dbits = dest->getBits();
  LICE_pixel* sbits = src->getBits();
  if (!dbits || !sbits) return;
  const long long dspan = dest->getRowSpan(), sspan = src->getRowSpan();
  const int n = static_cast<int>(sw);

  if (dest == src)
  {
    // Overlap: take the source area aside first.
    std::vector<LICE_pixel> copy(static_cast<size_t>(sw * sh));
    for (long long y = 0; y < sh; ++y)
      std::memcpy(&copy[static_cast<size_t>(y * sw)], sbits + (sy + y) * sspan + sx,
                  static_cast<size_t>(sw) * sizeof(LICE_pixel));
    for (long long y = 0; y < sh; ++y)
      BlendRow(dbits + (dy + y) * dspan + dx, &copy[static_cast<size_t>(y * sw)], n, w, mode);
    return;
  }
  for (long long y = 0; y < sh; ++y)
    BlendRow(dbits + (dy + y) * dspan + dx, sbits + (sy + y) * sspan + sx, n, w, mode);
}

void LICE_Blit(LICE_IBitmap* dest, LICE_IBitmap* src, int dstx, int dsty, const LICE_RECT* srcrect,
               float alpha, int mode)
{
  if (!src) return;
  if (!srcrect)
  {
    LICE_Blit(dest, src, dstx, dsty, 0, 0, src->getWidth(), src->getHeight(), alpha, mode);
    return;
  }
  const long long w = static_cast<long long>(srcrect->right) - srcrect->left;
  const long long h = static_cast<long long>(srcrect->bottom) - srcrect->top;
  if (w <= 0 || h <= 0) return;
  LICE_Blit(dest, src, dstx, dsty, srcrect->left, srcrect->top,
            static_cast<int>(std::min<long long>(w, 0x7fffffff)),
            static_cast<int>(std::min<long long>(h, 0x7fffffff)), alpha, mode);
}

void LICE_Copy(LICE_IBitmap* dest, LICE_IBitmap* src)
{
  if (!dest || !src || dest == src) return;
  dest->resize(src->getWidth(), src->getHeight());
  LICE_Blit(dest, src, 0, 0, 0, 0, src->getWidth(), src->getHeight(), 1.0f, LICE_BLIT_MODE_COPY);
}
