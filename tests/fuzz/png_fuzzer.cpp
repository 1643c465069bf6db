// PNG decoding from memory: any bytes decode to a bitmap of sane size or to
// null, into a new bitmap and into a given one (which a failure leaves alone);
// an image decoded on first use agrees with the one decoded at once.
#include "fuzz_support.h"
#include "lice/lice.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // Inputs over 1<<24 bytes are skipped, so the cast to int below cannot overflow.
  if (size > (1u << 24)) return 0;
  const int len = static_cast<int>(size);
  std::unique_ptr<LICE_IBitmap> fresh(LICE_LoadPNGFromMemory(data, len));
  if (fresh)
  {
    QV_FUZZ_CHECK(fresh->getWidth() > 0 && fresh->getHeight() > 0, "an empty bitmap came back");
    // The product is computed in unsigned long long, so width × height cannot overflow before it
    // is compared with the pixel budget.
    QV_FUZZ_CHECK(static_cast<unsigned long long>(fresh->getWidth()) * fresh->getHeight() <=
                      kLicePngMaxPixels,
                  "a bitmap above the pixel budget came back");
  }
  // A 3×2 bitmap filled with a known colour. A failed decode must leave its size and its last
  // pixel as they were.
  LICE_MemBitmap given(3, 2);
  LICE_Clear(&given, LICE_RGB(9, 8, 7));
  LICE_IBitmap* into = LICE_LoadPNGFromMemory(data, len, &given);
  if (into == nullptr)
  {
    QV_FUZZ_CHECK(given.getWidth() == 3 && given.getHeight() == 2 &&
                      LICE_GetPixel(&given, 2, 1) == LICE_RGB(9, 8, 7),
                  "a failed decode changed the given bitmap");
  }
  else
  {
    QV_FUZZ_CHECK(into == &given, "a decode into a given bitmap returned another one");
    // A decode into the given bitmap counts as a success only if the fresh decode also succeeded
    // with the same size.
    QV_FUZZ_CHECK(fresh && given.getWidth() == fresh->getWidth() &&
                      given.getHeight() == fresh->getHeight(),
                  "the two decodes of the same bytes disagree");
  }
  std::unique_ptr<LICE_PngBitmap> lazy(LICE_PngBitmap::OpenFromMemory(data, len));
  if (lazy)
  {
    QV_FUZZ_CHECK(lazy->getBits() != nullptr, "an opened image has no pixels");
    // A lazily opened image reports a failed decode exactly when the eager decode returned null.
    QV_FUZZ_CHECK(!lazy->DecodeFailed() == (fresh != nullptr),
                  "decoding on first use and at once disagree on the bytes");
    if (fresh)
    {
      QV_FUZZ_CHECK(lazy->getWidth() == fresh->getWidth() &&
                        lazy->getHeight() == fresh->getHeight(),
                    "decoding on first use gave another size");
      // Compares row by row through each bitmap's row span, and only the first width pixels of
      // each row, so anything past the width is ignored.
      for (int y = 0; y < fresh->getHeight(); ++y)
        QV_FUZZ_CHECK(
            std::memcmp(lazy->getBits() + y * lazy->getRowSpan(),
                        fresh->getBits() + y * fresh->getRowSpan(),
                        sizeof(LICE_pixel) * static_cast<std::size_t>(fresh->getWidth())) == 0,
            "decoding on first use gave other pixels");
    }
  }
  else
  {
    // If the lazy open is refused, the eager decode must have failed too.
    QV_FUZZ_CHECK(!fresh, "an image that decodes at once was refused when opened");
  }
  return 0;
}
