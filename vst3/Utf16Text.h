#pragma once
// Utf16Text: a UTF-8 text as the host's UTF-16 string of 128 units (cut to
// fit), for the names and labels the adapter publishes. A temporary on the
// caller's stack; any thread.

#include "vst3kit/strings.h"

struct Utf16Text
{
  explicit Utf16Text(const char* text) { Steinberg::ConvertUtf8ToUtf16(text, units, 128); }
  Steinberg::char16 units[128];
};
