#pragma once
// Copying texts into the framework's fixed-size character fields. A text
// longer than its field is cut to fit (at a UTF-8 character boundary) and
// always NUL-terminated; a null text gives an empty field. Any thread.

#include <cstddef>

// Copies src into dst[capacity]; returns dst.
char* CopyTextField(char* dst, size_t capacity, const char* src);

template <size_t N> char* CopyTextField(char (&dst)[N], const char* src)
{
  return CopyTextField(dst, N, src);
}

// Tab, line feed, carriage return and space; no other character.
inline bool IsBlankCharacter(char c)
{
  return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}
