#pragma once
// IBitmapStrip: a loaded image cut into N equal frames, numbered 1 to N, that
// run side by side or stacked. The image belongs to the process-wide bitmap
// cache. A plain value.

class LICE_IBitmap;

struct IBitmapStrip
{
  LICE_IBitmap* mImage = nullptr; // null when the image failed to load
  int W = 0;                      // whole image
  int H = 0;
  int N = 1;                // frame count, at least 1
  bool mSideBySide = false; // frames left to right instead of top to bottom

  IBitmapStrip() = default;
  IBitmapStrip(LICE_IBitmap* image, int w, int h, int n = 1, bool sideBySide = false)
      : mImage(image), W(w), H(h), N(n < 1 ? 1 : n), mSideBySide(sideBySide)
  {
  }

  int FrameCount() const { return N < 1 ? 1 : N; }
  int FrameWidth() const { return mSideBySide ? W / FrameCount() : W; }
  int FrameHeight() const { return mSideBySide ? H : H / FrameCount(); }
};
