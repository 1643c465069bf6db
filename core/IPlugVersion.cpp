/*
 * Splits the packed version word into major, minor and revision, and renders it as a decimal
 * number or as text.
 */
#include "IPlugVersion.h"

#include <cstdio>

void SplitVersionWord(int word, int* major, int* minor, int* revision)
{
  // Shifting as unsigned keeps the sign bit from spreading, so major stays in 0 to 65535.
  // 0x00010203 gives 1, 2, 3, then 10203 and "v1.2.3".
  const unsigned w = static_cast<unsigned>(word);
  if (major) *major = static_cast<int>((w >> 16) & 0xFFFFu);
  if (minor) *minor = static_cast<int>((w >> 8) & 0xFFu);
  if (revision) *revision = static_cast<int>(w & 0xFFu);
}

int VersionAsDecimal(int word)
{
  int major, minor, revision;
  SplitVersionWord(word, &major, &minor, &revision);
  return major * 10000 + minor * 100 + revision;
}

void FormatVersionText(int word, char* text)
{
  FormatVersionText(word, text, kVersionTextSize);
}

void FormatVersionText(int word, char* text, int textSize)
{
  if (!text || textSize <= 0) return;
  int major, minor, revision;
  SplitVersionWord(word, &major, &minor, &revision);
  std::snprintf(text, static_cast<size_t>(textSize), "v%d.%d.%d", major, minor, revision);
}
