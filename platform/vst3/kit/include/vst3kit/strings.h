// Text helpers for the VST3 layer: the framework speaks 8-bit UTF-8 text, VST3
// hosts speak zero-terminated UTF-16 (String128 and other fixed arrays). All
// functions are bounded, always terminate their output and never split a
// character; they allocate nothing and may be called from any thread.
#pragma once

#include "vst3abi/base.h"

#include <cstddef>

namespace Steinberg
{

// UTF-8 text into UTF-16 units, at most outUnits units including the
// terminating zero (128 for a String128). Invalid bytes become U+FFFD. A null
// input gives an empty string. Returns the number of units written, without
// the terminator.
int32 ConvertUtf8ToUtf16(const char* in, char16* out, int32 outUnits);

// UTF-16 text into UTF-8, at most outBytes bytes including the terminating zero.
// Unpaired surrogates become U+FFFD. Returns the number of bytes written,
// without the terminator.
int32 ConvertUtf16ToUtf8(const char16* in, char* out, int32 outBytes);

// Length of a zero-terminated UTF-16 string, looking at most maxUnits units.
int32 Utf16Length(const char16* text, int32 maxUnits);

// Bounded copy of 8-bit text into a fixed field of size bytes: the rest of the
// field is filled with zero bytes and the last byte is always zero.
void CopyToField(char* field, std::size_t size, const char* text);

} // namespace Steinberg
