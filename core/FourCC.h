#pragma once
// Four-character codes ('bpas', 'QuBl', ...): big-endian ASCII packed into a
// 32-bit integer, written FourCC("QuBl") to avoid multi-character literals.
// Compile-time helper, any thread.

#include <cstdint>

constexpr int32_t FourCC(const char (&code)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

static_assert(FourCC("bpas") == 0x62706173, "four-character codes are big-endian");
