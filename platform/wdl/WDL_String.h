#pragma once
// WDL_String: a growable, NUL-terminated 8-bit text. Get() never returns
// null (an empty string gives ""). Storage grows in steps of the granularity
// in bytes (128 unless told otherwise). A length argument of 0 or less means
// "the whole text"; a positive one takes at most that many bytes.
// Not synchronised: one thread at a time, or under the owner's lock.

#include "WDL_HeapBuf.h"

#include <cstdarg>

class WDL_String
{
public:
  static constexpr int kDefaultGranularity = 128;

  explicit WDL_String(int granularity = kDefaultGranularity) : mBuf(granularity) {}
  WDL_String(const char* text, int maxLength = 0) : mBuf(kDefaultGranularity)
  {
    Set(text, maxLength);
  }
  WDL_String(const WDL_String& other) : mBuf(other.mBuf.GetGranularity()) { Set(other.Get()); }
  WDL_String& operator=(const WDL_String& other)
  {
    if (this != &other) Set(other.Get());
    return *this;
  }

  const char* Get() const
  {
    const char* p = static_cast<const char*>(mBuf.Get());
    return p ? p : "";
  }
  char* GetWritable() { return static_cast<char*>(mBuf.Get()); }
  int GetLength() const { return mBuf.GetSize() > 0 ? mBuf.GetSize() - 1 : 0; }

  void Set(const char* text, int maxLength = 0);
  void Append(const char* text, int maxLength = 0);
  // Inserts at position (clamped to 0..length).
  void Insert(const char* text, int position, int maxLength = 0);
  // Removes up to length bytes from position.
  void DeleteSub(int position, int length);
  // Cuts the text to length bytes, or pads it with blanks up to length.
  void SetLen(int length);
  // printf-style; the formatted text is cut to at most maxLength bytes.
  void SetFormatted(int maxLength, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;
  void AppendFormatted(int maxLength, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;

private:
  void AppendFormattedV(int maxLength, const char* format, va_list args);

  WDL_HeapBuf mBuf;
};
