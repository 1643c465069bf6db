/*
 * Reads and writes little-endian numbers in a growable byte buffer, building each number byte by
 * byte so the machine's own byte order never matters.
 */
#include "StateBlob.h"

#include <cstring>

bool StateBlob::Resize(int n)
{
  if (n < 0) return false;
  // A size of 0 counts as success without testing the pointer, since an empty buffer has a null
  // one.
  return n == 0 ? (mBuf.Resize(0), true) : mBuf.Resize(n) != nullptr;
}

bool StateBlob::PutBytes(const void* bytes, int n)
{
  // Null bytes are accepted only together with a count of 0.
  if (n < 0 || (n > 0 && !bytes)) return false;
  return mBuf.Append(bytes, n);
}

bool StateBlob::PutInt32(int32_t v)
{
  const uint32_t u = static_cast<uint32_t>(v);
  // 0x01020304 is stored as 04 03 02 01.
  const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                            static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  return PutBytes(bytes, 4);
}

bool StateBlob::PutDouble(double v)
{
  uint64_t u;
  std::memcpy(&u, &v, sizeof(u));
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<uint8_t>(u >> (8 * i));
  return PutBytes(bytes, 8);
}

int StateBlob::GetBytes(void* out, int n, int position) const
{
  // The sum is formed in long long, so a position near the int limit cannot wrap around and pass
  // the check.
  if (position < 0 || n < 0 || static_cast<long long>(position) + n > Size()) return -1;
  if (n > 0)
  {
    if (!out) return -1;
    std::memcpy(out, Data() + position, static_cast<size_t>(n));
  }
  return position + n;
}

int StateBlob::GetInt32(int32_t* v, int position) const
{
  uint8_t b[4];
  const int next = GetBytes(b, 4, position);
  // With a null v, only the position is checked and advanced.
  if (next >= 0 && v)
    *v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) |
                              (static_cast<uint32_t>(b[3]) << 24));
  return next;
}

int StateBlob::GetDouble(double* v, int position) const
{
  uint8_t b[8];
  const int next = GetBytes(b, 8, position);
  if (next >= 0 && v)
  {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
      u |= static_cast<uint64_t>(b[i]) << (8 * i);
    std::memcpy(v, &u, sizeof(u));
  }
  return next;
}
