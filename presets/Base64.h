#pragma once
// Base64 with the standard alphabet of RFC 4648 ('A'-'Z', 'a'-'z', '0'-'9',
// '+', '/'), used by the preset source texts. Pure functions, any thread.

#include <cstdint>
#include <string>

// The text of n bytes, '='-padded, without line breaks.
std::string Base64Encode(const uint8_t* bytes, int n);

// Decodes text into out[outSize]: decoding stops at the end of the text or at
// the first character outside the alphabet ('=' included); bytes beyond
// outSize are dropped and out bytes not reached are left as they are.
// Answers the number of bytes decoded (at most outSize).
int Base64Decode(const char* text, uint8_t* out, int outSize);
