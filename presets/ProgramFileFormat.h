#pragma once
// The VST2 program and bank file formats ("CcnK" files): the constants of
// their headers and big-endian reading and writing of their fields. Program
// file (FxpProgramFile): 56-byte header, then one float per parameter
// ("FxCk") or a chunk size and an opaque chunk ("FPCh"). Bank file
// (FxbBankFile): 156-byte header, then one 56-byte program record with its
// floats per preset ("FxBk") or a chunk size and an opaque chunk ("FBCh").
// Every opaque chunk we write opens with the 8-byte ChunkVersionTag.
// Stateless helpers, any thread.

#include "FourCC.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace ProgramFileFormat
{
constexpr int32_t kChunkMagic = FourCC("CcnK");
constexpr int32_t kProgramValues = FourCC("FxCk");
constexpr int32_t kProgramChunk = FourCC("FPCh");
constexpr int32_t kBankValues = FourCC("FxBk");
constexpr int32_t kBankChunk = FourCC("FBCh");
constexpr int32_t kProgramFormatVersion = 1;
constexpr int32_t kBankFormatVersion = 2;

constexpr int kProgramHeaderSize = 56; // up to the floats or the chunk size
constexpr int kBankHeaderSize = 156;   // up to the records or the chunk size
constexpr int kProgramNameSize = 28;
constexpr int kBankReservedSize = 124;

// ChunkVersionTag: two little-endian words, "tffp" and the chunk version.
constexpr int32_t kChunkTagWord = 0x70666674;
constexpr int32_t kChunkVersion = 0x00010000;
constexpr int kChunkTagSize = 8;

// Offsets within a program header (also a program record inside a bank).
constexpr int kOffMagic = 0, kOffByteSize = 4, kOffKind = 8, kOffFormatVersion = 12,
              kOffPlugId = 16, kOffPlugVersion = 20, kOffCount = 24, kOffName = 28;
// Offset within a bank header.
constexpr int kOffCurrentProgram = 28;

// Bytes of a file being assembled.
class Writer
{
public:
  void PutBE32(int32_t v)
  {
    const uint32_t u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)};
    mBytes.insert(mBytes.end(), b, b + 4);
  }
  void PutFloatBE(float f)
  {
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    PutBE32(static_cast<int32_t>(u));
  }
  void PutBytes(const void* bytes, size_t n)
  {
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    if (n > 0) mBytes.insert(mBytes.end(), b, b + n);
  }
  void PutZeros(size_t n) { mBytes.insert(mBytes.end(), n, 0); }
  // Rewrites a big-endian field already written.
  void PatchBE32(size_t offset, int32_t v)
  {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
      mBytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (24 - 8 * i));
  }
  size_t Size() const { return mBytes.size(); }
  const std::vector<uint8_t>& Bytes() const { return mBytes; }

private:
  std::vector<uint8_t> mBytes;
};

// A big-endian int32 at offset; false when the bytes are not all there.
inline bool GetBE32(const uint8_t* data, long long size, long long offset, int32_t* v)
{
  if (!data || offset < 0 || offset + 4 > size) return false;
  const uint8_t* b = data + offset;
  *v = static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 24) |
                            (static_cast<uint32_t>(b[1]) << 16) |
                            (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]));
  return true;
}

// A big-endian float at offset; false when the bytes are not all there.
inline bool GetFloatBE(const uint8_t* data, long long size, long long offset, float* f)
{
  int32_t v;
  if (!GetBE32(data, size, offset, &v)) return false;
  const uint32_t u = static_cast<uint32_t>(v);
  std::memcpy(f, &u, sizeof(u));
  return true;
}
} // namespace ProgramFileFormat
