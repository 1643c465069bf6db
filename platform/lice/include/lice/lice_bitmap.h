// Bitmaps of the raster layer: the interface every drawing operation takes,
// a plain memory bitmap and the system bitmap that a window can show.
//
// Rows run from the top row down (row 0 is the top of the image); pixel (x, y)
// is getBits()[y * getRowSpan() + x]. The row span counts pixels, not bytes.
// A bitmap is used by one thread at a time; nothing here takes a lock.
#pragma once

#include "lice/lice_pixel.h"

// What a drawing operation needs of a bitmap. A bitmap of 0 × 0 pixels is
// valid and has null bits; every operation then draws nothing.
class LICE_IBitmap
{
public:
  virtual ~LICE_IBitmap() = default;

  virtual LICE_pixel* getBits() = 0;
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  // Pixels from the start of one row to the start of the next (>= width).
  virtual int getRowSpan() const = 0;
  // Changes the size. Returns true when the size changed; the content is then
  // undefined. Fails (false, bitmap unchanged) for negative sizes or sizes too
  // large to allocate.
  virtual bool resize(int width, int height) = 0;
  // Native device context of a system bitmap (an HDC on Windows); null for
  // bitmaps that have none.
  virtual void* getDC() const { return nullptr; }

  // Largest width or height any bitmap accepts.
  static constexpr int kMaxDimension = 32767;
};

// A bitmap whose pixels live in ordinary heap memory.
class LICE_MemBitmap : public LICE_IBitmap
{
public:
  // Row span is the width rounded up to a multiple of linealign pixels
  // (clamped to 1..1024). Rows of 32-bit pixels are always 4-byte aligned.
  explicit LICE_MemBitmap(int width = 0, int height = 0, unsigned int linealign = 4);
  ~LICE_MemBitmap() override;
  LICE_MemBitmap(const LICE_MemBitmap&) = delete;
  LICE_MemBitmap& operator=(const LICE_MemBitmap&) = delete;

  LICE_pixel* getBits() override { return mBits; }
  int getWidth() const override { return mWidth; }
  int getHeight() const override { return mHeight; }
  int getRowSpan() const override { return mRowSpan; }
  bool resize(int width, int height) override;

private:
  LICE_pixel* mBits = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int mRowSpan = 0;
  unsigned int mLineAlign;
};

struct LICE_SysBitmapNative; // platform part, defined by the platform's source file

// The off-screen bitmap an editor window paints into and blits to the screen.
// On Windows it is backed by a top-down 32-bit DIB section with its own device
// context (getDC); elsewhere it is a memory bitmap with no device context.
// The platform-specific part lives in lice_sysbitmap_<platform>.cpp.
class LICE_SysBitmap : public LICE_IBitmap
{
public:
  explicit LICE_SysBitmap(int width = 0, int height = 0);
  ~LICE_SysBitmap() override;
  LICE_SysBitmap(const LICE_SysBitmap&) = delete;
  LICE_SysBitmap& operator=(const LICE_SysBitmap&) = delete;

  LICE_pixel* getBits() override { return mBits; }
  int getWidth() const override { return mWidth; }
  int getHeight() const override { return mHeight; }
  int getRowSpan() const override { return mRowSpan; }
  bool resize(int width, int height) override;
  void* getDC() const override;

private:
  LICE_pixel* mBits = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int mRowSpan = 0;
  LICE_SysBitmapNative* mNative = nullptr;
};
