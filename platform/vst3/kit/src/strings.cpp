/*
 * Converts text between UTF-8 and UTF-16 into fixed-size, zero-terminated buffers, and measures
 * and fills fixed fields. Both converters stop at a whole code point once the next one would not
 * fit before the terminator, and they replace malformed input with U+FFFD instead of failing.
 * DecodeUtf8 reads one code point and advances the caller's pointer, and ConvertUtf8ToUtf16 loops
 * over it; ConvertUtf16ToUtf8 pairs surrogates itself.
 */
#include "vst3kit/strings.h"

namespace Steinberg
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at in; advances in. Returns kReplacement for a
// malformed, overlong or surrogate sequence (consuming one byte).
char32_t DecodeUtf8(const unsigned char*& in)
{
  const unsigned char lead = *in;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80)
  {
    ++in;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0)
  {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  }
  else if ((lead & 0xF0) == 0xE0)
  {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  }
  else if ((lead & 0xF8) == 0xF0)
  {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  }
  else
  {
    ++in;
    return kReplacement;
  }
  // Continuation bytes are read in place; a zero terminator fails the 10xxxxxx test, so a sequence
  // that is cut short never reads past the end of the string.
  for (int i = 1; i <= extra; ++i)
  {
    if ((in[i] & 0xC0) != 0x80)
    {
      // Only the lead byte is consumed, so the bytes after it are decoded again as new sequences.
      ++in;
      return kReplacement;
    }
    cp = (cp << 6) | (in[i] & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below the 0x80 minimum), values above U+10FFFF and
  // surrogate values.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
  {
    ++in;
    return kReplacement;
  }
  in += extra + 1;
  return cp;
}
} // namespace

int32 ConvertUtf8ToUtf16(const char* in, char16* out, int32 outUnits)
{
  if (out == nullptr || outUnits <= 0) return 0;
  int32 n = 0;
  if (in != nullptr)
  {
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    while (*p != 0)
    {
      const char32_t cp = DecodeUtf8(p);
      const int32 units = cp >= 0x10000 ? 2 : 1;
      // One unit is kept free for the terminator, and a surrogate pair that would not fit is
      // dropped whole instead of being split.
      if (n + units > outUnits - 1) break;
      if (units == 2)
      {
        // Example: U+1F600 gives v = 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the
        // low unit is 0xDC00 + 0x200 = 0xDE00.
        const char32_t v = cp - 0x10000;
        out[n++] = static_cast<char16>(0xD800 + (v >> 10));
        out[n++] = static_cast<char16>(0xDC00 + (v & 0x3FF));
      }
      else
      {
        out[n++] = static_cast<char16>(cp);
      }
    }
  }
  // n is at most outUnits - 1 here, so the terminator always fits; a null input produces an empty
  // string.
  out[n] = 0;
  return n;
}

int32 ConvertUtf16ToUtf8(const char16* in, char* out, int32 outBytes)
{
  if (out == nullptr || outBytes <= 0) return 0;
  int32 n = 0;
  if (in != nullptr)
  {
    for (const char16* p = in; *p != 0;)
    {
      char32_t cp = *p++;
      // A high surrogate is combined only when a low one follows it; a lone surrogate of either
      // kind becomes U+FFFD, which encodes as three bytes.
      if (cp >= 0xD800 && cp <= 0xDBFF && *p >= 0xDC00 && *p <= 0xDFFF)
        cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
      else if (cp >= 0xD800 && cp <= 0xDFFF)
        cp = kReplacement;

      char bytes[4];
      int32 count = 0;
      if (cp < 0x80)
      {
        bytes[count++] = static_cast<char>(cp);
      }
      else if (cp < 0x800)
      {
        bytes[count++] = static_cast<char>(0xC0 | (cp >> 6));
        bytes[count++] = static_cast<char>(0x80 | (cp & 0x3F));
      }
      else if (cp < 0x10000)
      {
        bytes[count++] = static_cast<char>(0xE0 | (cp >> 12));
        bytes[count++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (cp & 0x3F));
      }
      else
      {
        bytes[count++] = static_cast<char>(0xF0 | (cp >> 18));
        bytes[count++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (cp & 0x3F));
      }
      // The whole sequence is tested before any byte is written, so the output never ends in a
      // partial character.
      if (n + count > outBytes - 1) break;
      for (int32 i = 0; i < count; ++i)
        out[n++] = bytes[i];
    }
  }
  out[n] = 0;
  return n;
}

int32 Utf16Length(const char16* text, int32 maxUnits)
{
  int32 n = 0;
  // The loop stops at maxUnits, so an unterminated field is measured without overrun; a
  // non-positive maxUnits gives 0.
  if (text != nullptr)
    while (n < maxUnits && text[n] != 0)
      ++n;
  return n;
}

void CopyToField(char* field, std::size_t size, const char* text)
{
  if (field == nullptr || size == 0) return;
  std::size_t i = 0;
  // Copies at most size - 1 bytes and zero-fills the rest, so the field is always terminated and
  // holds no stale bytes.
  if (text != nullptr)
    for (; i + 1 < size && text[i] != 0; ++i)
      field[i] = text[i];
  for (; i < size; ++i)
    field[i] = 0;
}

} // namespace Steinberg
