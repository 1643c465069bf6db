/*
 * Converts bytes to base64 text and back by streaming bits through a small accumulator. Bytes
 * enter eight bits at a time and leave as six-bit alphabet indices; decoding runs the reverse.
 */
#include "Base64.h"

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c)
{
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
} // namespace

std::string Base64Encode(const uint8_t* bytes, int n)
{
  std::string text;
  if (!bytes || n <= 0) return text;
  // Four characters for every three bytes, rounded up: n=4 reserves 8.
  text.reserve(static_cast<size_t>(n + 2) / 3 * 4);
  uint32_t acc = 0;
  int bits = 0;
  for (int i = 0; i < n; ++i)
  {
    acc = (acc << 8) | bytes[i];
    bits += 8;
    while (bits >= 6)
    {
      bits -= 6;
      text += kAlphabet[(acc >> bits) & 0x3F];
    }
    acc &= (1u << bits) - 1u; // keep only the waiting bits
  }
  if (bits > 0)
  {
    text += kAlphabet[(acc << (6 - bits)) & 0x3F];
    // Only one or two bytes can be left over. One byte leaves 2 waiting bits and takes "=="; two
    // bytes leave 4 and take "=".
    text += bits == 2 ? "==" : "=";
  }
  return text;
}

int Base64Decode(const char* text, uint8_t* out, int outSize)
{
  if (!text || !out || outSize <= 0) return 0;
  uint32_t acc = 0;
  int bits = 0;
  int n = 0;
  for (const char* c = text; *c && n < outSize; ++c)
  {
    const int sextet = SextetOf(*c);
    if (sextet < 0) break;
    // At most 13 bits are ever waiting, so keeping the low 16 loses none.
    acc = ((acc << 6) | static_cast<uint32_t>(sextet)) & 0xFFFFu;
    bits += 6;
    if (bits >= 8)
    {
      bits -= 8;
      out[n++] = static_cast<uint8_t>(acc >> bits);
    }
  }
  return n;
}
