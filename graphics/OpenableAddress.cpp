/*
 * Compares a text with three schemes, ignoring case, and demands at least one character after the
 * matched scheme.
 */
#include "OpenableAddress.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

namespace
{
bool StartsWithNoCase(const char* text, const char* prefix)
{
  for (; *prefix; ++text, ++prefix)
    if (!*text || std::tolower(static_cast<unsigned char>(*text)) != *prefix) return false;
  return true;
}
} // namespace

bool IsOpenableAddress(const char* url)
{
  if (!url) return false;
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (StartsWithNoCase(url, scheme) && url[std::strlen(scheme)]) return true;
  return false;
}
