/*
 * Formats printf-style text into a fixed 4096-byte line ending in CR LF, either into the caller's
 * buffer or into a stack buffer sent to debugger output. Both entry points share FormatLine.
 */
#include "DebugPrintLine.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace
{
int FormatLine(char* out, const char* format, va_list args)
{
  constexpr int kMaxText = kDebugLineSize - 3; // 4093 characters, CR, LF, NUL
  // vsnprintf reports the untruncated length, so n is clamped to 4093 and CR, LF and NUL still fit
  // at indices up to 4095.
  int n = std::vsnprintf(out, kMaxText + 1, format ? format : "", args);
  if (n < 0) n = 0;
  if (n > kMaxText) n = kMaxText;
  // Trailing white space, including any newline the caller wrote, is dropped so that exactly one
  // CR LF ends the line.
  while (n > 0 && std::isspace(static_cast<unsigned char>(out[n - 1])))
    --n;
  out[n++] = '\r';
  out[n++] = '\n';
  out[n] = '\0';
  return n;
}
} // namespace

int FormatDebugLine(char* out, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const int n = FormatLine(out, format, args);
  va_end(args);
  return n;
}

void DebugPrintLine(const char* format, ...)
{
  char line[kDebugLineSize];
  va_list args;
  va_start(args, format);
  FormatLine(line, format, args);
  va_end(args);
#if defined(_WIN32)
  OutputDebugStringA(line);
#else
  std::fputs(line, stderr);
#endif
}
