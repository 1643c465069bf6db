/*
 * Edits a string kept in a WDL_HeapBuf as bytes followed by a terminating zero. Set, Insert (which
 * Append calls), DeleteSub, SetLen and the formatted appends each resize the buffer and then write
 * the terminator. When Set or Insert is given a pointer into the string's own storage, it copies
 * the text first, because resizing may move that storage. Where a growing resize fails, the
 * operation returns without writing.
 */
#include "WDL_String.h"

#include <cstdio>
#include <cstring>

namespace
{
int BoundedLength(const char* text, int maxLength)
{
  if (!text) return 0;
  // A non-positive maxLength means no limit; otherwise memchr looks only within maxLength bytes,
  // so the text need not be terminated, and ("abc", 2) gives 2.
  if (maxLength <= 0) return static_cast<int>(std::strlen(text));
  const void* nul = std::memchr(text, 0, static_cast<size_t>(maxLength));
  return nul ? static_cast<int>(static_cast<const char*>(nul) - text) : maxLength;
}
} // namespace

void WDL_String::Set(const char* text, int maxLength)
{
  const int n = BoundedLength(text, maxLength);
  // (Only real storage counts: an empty string's Get() is a shared "" that a
  // caller's literal may alias.)
  if (text && mBuf.Get() && text >= Get() && text < Get() + GetLength() + 1)
  {
    // Setting from our own storage: keep a copy while resizing.
    WDL_String copy(text, n);
    // The copy has its own buffer, so this call takes the normal path.
    Set(copy.Get());
    return;
  }
  // Growing past capacity may move or free the old storage, which is why the self-aliasing case
  // copies first.
  char* p = static_cast<char*>(mBuf.Resize(n + 1));
  if (!p) return;
  if (n > 0) std::memcpy(p, text, static_cast<size_t>(n));
  p[n] = 0;
}

void WDL_String::Append(const char* text, int maxLength)
{
  Insert(text, GetLength(), maxLength);
}

void WDL_String::Insert(const char* text, int position, int maxLength)
{
  const int n = BoundedLength(text, maxLength);
  // Null or empty text changes nothing.
  if (n <= 0) return;
  if (mBuf.Get() && text >= Get() && text < Get() + GetLength() + 1)
  {
    WDL_String copy(text, n);
    Insert(copy.Get(), position);
    return;
  }
  const int len = GetLength();
  if (position < 0) position = 0;
  if (position > len) position = len;
  char* p = static_cast<char*>(mBuf.Resize(len + n + 1));
  if (!p) return;
  // The tail is moved first and the text is written into the gap; "ace" with "b" inserted at 1
  // becomes "abce".
  std::memmove(p + position + n, p + position, static_cast<size_t>(len - position));
  std::memcpy(p + position, text, static_cast<size_t>(n));
  p[len + n] = 0;
}

void WDL_String::DeleteSub(int position, int length)
{
  const int len = GetLength();
  // An out-of-range start or a non-positive length does nothing, and a length running past the end
  // is cut at the end.
  if (position < 0 || position >= len || length <= 0) return;
  if (length > len - position) length = len - position;
  char* p = GetWritable();
  std::memmove(p + position, p + position + length, static_cast<size_t>(len - position - length));
  mBuf.Resize(len - length + 1);
  GetWritable()[len - length] = 0;
}

void WDL_String::SetLen(int length)
{
  if (length < 0) length = 0;
  const int len = GetLength();
  char* p = static_cast<char*>(mBuf.Resize(length + 1));
  if (!p) return;
  // Growing pads with spaces, while shrinking only moves the terminator.
  for (int i = len; i < length; ++i)
    p[i] = ' ';
  p[length] = 0;
}

void WDL_String::SetFormatted(int maxLength, const char* format, ...)
{
  // Clearing first turns SetFormatted into an append to an empty string.
  Set("");
  va_list args;
  va_start(args, format);
  AppendFormattedV(maxLength, format, args);
  va_end(args);
}

void WDL_String::AppendFormatted(int maxLength, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  AppendFormattedV(maxLength, format, args);
  va_end(args);
}

void WDL_String::AppendFormattedV(int maxLength, const char* format, va_list args)
{
  if (!format || maxLength <= 0) return;
  va_list measure;
  va_copy(measure, args);
  // A first vsnprintf on a copy of the arguments measures the full output, since a va_list can be
  // walked only once.
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed <= 0) return;
  // maxLength caps the appended characters: with 10 needed and maxLength 4, all 10 are formatted,
  // and then the buffer is cut back to 4.
  const int n = needed < maxLength ? needed : maxLength;
  const int len = GetLength();
  char* p = static_cast<char*>(mBuf.Resize(len + needed + 1));
  if (!p) return;
  std::vsnprintf(p + len, static_cast<size_t>(needed) + 1, format, args);
  mBuf.Resize(len + n + 1);
  GetWritable()[len + n] = 0;
}
