#pragma once
// WDL_HeapBuf: a growable, contiguous byte buffer. Storage grows in whole
// steps of the granularity (4096 bytes unless told otherwise) and is never
// given back while the buffer lives, so shrinking and growing again within
// the reserved storage never allocates.
// Not synchronised: one thread at a time, or under the owner's lock.

#include <cstdlib>
#include <cstring>
#include <utility>

class WDL_HeapBuf
{
public:
  static constexpr int kDefaultGranularity = 4096;

  explicit WDL_HeapBuf(int granularity = kDefaultGranularity)
      : mGranularity(granularity > 0 ? granularity : kDefaultGranularity)
  {
  }
  ~WDL_HeapBuf() { std::free(mData); }

  WDL_HeapBuf(const WDL_HeapBuf& other) : mGranularity(other.mGranularity) { CopyFrom(other); }
  WDL_HeapBuf& operator=(const WDL_HeapBuf& other)
  {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  WDL_HeapBuf(WDL_HeapBuf&& other) noexcept
      : mData(other.mData), mSize(other.mSize), mCapacity(other.mCapacity),
        mGranularity(other.mGranularity)
  {
    other.mData = nullptr;
    other.mSize = other.mCapacity = 0;
  }
  WDL_HeapBuf& operator=(WDL_HeapBuf&& other) noexcept
  {
    if (this != &other)
    {
      std::free(mData);
      mData = std::exchange(other.mData, nullptr);
      mSize = std::exchange(other.mSize, 0);
      mCapacity = std::exchange(other.mCapacity, 0);
      mGranularity = other.mGranularity;
    }
    return *this;
  }

  // The bytes, or null while the size is 0.
  void* Get() const { return mSize > 0 ? mData : nullptr; }
  int GetSize() const { return mSize; }
  int GetCapacity() const { return mCapacity; }
  int GetGranularity() const { return mGranularity; }

  // Sets the size to newSize bytes, keeping the first min(old, new) bytes.
  // Returns the storage (null for size 0). When the storage cannot grow the
  // buffer keeps its old size and contents and null is returned.
  void* Resize(int newSize)
  {
    if (newSize < 0) newSize = 0;
    if (newSize > mCapacity && !Reserve(newSize)) return nullptr;
    mSize = newSize;
    return Get();
  }

  // Makes room for at least bytes without changing the size.
  bool Reserve(int bytes)
  {
    if (bytes <= mCapacity) return true;
    const long long steps = (static_cast<long long>(bytes) + mGranularity - 1) / mGranularity;
    const long long want = steps * mGranularity;
    if (want > 0x7fffffffLL) return false;
    void* grown = std::realloc(mData, static_cast<size_t>(want));
    if (!grown) return false;
    mData = grown;
    mCapacity = static_cast<int>(want);
    return true;
  }

  // Appends n bytes; false (nothing changed) when the storage cannot grow.
  bool Append(const void* bytes, int n)
  {
    if (n <= 0) return true;
    const int old = mSize;
    if (static_cast<long long>(old) + n > 0x7fffffffLL || !Resize(old + n)) return false;
    if (bytes) std::memcpy(static_cast<char*>(mData) + old, bytes, static_cast<size_t>(n));
    return true;
  }

private:
  void CopyFrom(const WDL_HeapBuf& other)
  {
    mSize = 0;
    if (other.mSize > 0 && Resize(other.mSize))
      std::memcpy(mData, other.mData, static_cast<size_t>(other.mSize));
  }

  void* mData = nullptr;
  int mSize = 0;
  int mCapacity = 0;
  int mGranularity;
};
