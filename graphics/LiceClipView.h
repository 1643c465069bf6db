#pragma once
// LiceClipView: a window onto part of another bitmap, sharing its pixels, so
// that raster operations, which clip only to the bitmap they draw into, clip
// to a rectangle (the surface's paint rect). Pixel (x, y) of the parent is
// pixel (x - mX, y - mY) of the view. UI thread, like the bitmap it shows.

#include "IRECT.h"
#include "lice/lice_bitmap.h"

#include <algorithm>

class LiceClipView : public LICE_IBitmap
{
public:
  LiceClipView(LICE_IBitmap* parent, const IRECT& r)
  {
    if (!parent) return;
    const int l = (std::max)(r.L, 0), t = (std::max)(r.T, 0);
    const int rr = (std::min)(r.R, parent->getWidth()), b = (std::min)(r.B, parent->getHeight());
    if (rr > l && b > t && parent->getBits())
    {
      mBits = parent->getBits() + static_cast<long>(t) * parent->getRowSpan() + l;
      mW = rr - l;
      mH = b - t;
      mSpan = parent->getRowSpan();
      mX = l;
      mY = t;
    }
  }
  LICE_pixel* getBits() override { return mBits; }
  int getWidth() const override { return mW; }
  int getHeight() const override { return mH; }
  int getRowSpan() const override { return mSpan; }
  bool resize(int, int) override { return false; }

  int mX = 0, mY = 0;

private:
  LICE_pixel* mBits = nullptr;
  int mW = 0, mH = 0, mSpan = 0;
};
