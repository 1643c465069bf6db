/*
 * Copies a text into a fixed-size field, cutting it at a UTF-8 character boundary.
 */
#include "IPlugText.h"

#include <cstring>

char* CopyTextField(char* dst, size_t capacity, const char* src)
{
  if (!dst || capacity == 0) return dst;
  if (!src)
  {
    dst[0] = 0;
    return dst;
  }
  size_t n = 0;
  while (n < capacity - 1 && src[n])
    ++n;
  auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  // With capacity 4, "ab" followed by é (C3 A9) stops at A9, backs up to C3 and copies "ab".
  if (src[n] && continuation(src[n]))
  {
    // Cut inside a UTF-8 character: leave the whole character out.
    while (n > 0 && continuation(src[n]))
      --n;
  }
  if (dst != src) std::memmove(dst, src, n);
  dst[n] = 0;
  return dst;
}
