#pragma once
// WDL_TypedBuf<T>: a growable array of plain values (T must be trivially
// copyable) on top of WDL_HeapBuf, counted in elements. Storage grows in
// steps of the granularity in bytes (4096 unless told otherwise).
// Not synchronised: one thread at a time, or under the owner's lock.

#include "WDL_HeapBuf.h"

#include <type_traits>

template <class T> class WDL_TypedBuf
{
  static_assert(std::is_trivially_copyable<T>::value, "WDL_TypedBuf holds plain values only");
  // The storage comes from realloc, which gives only 8-byte alignment on
  // 32-bit Windows.
  static_assert(alignof(T) <= 8, "WDL_TypedBuf holds values aligned to at most 8 bytes");

public:
  explicit WDL_TypedBuf(int granularity = WDL_HeapBuf::kDefaultGranularity) : mBuf(granularity) {}

  // The elements, or null while the array is empty.
  T* Get() const { return static_cast<T*>(mBuf.Get()); }
  int GetSize() const { return mBuf.GetSize() / static_cast<int>(sizeof(T)); }

  // Sets the number of elements, keeping the first min(old, new) of them.
  // Returns the elements, or null when empty or when the storage cannot grow
  // (the array is then unchanged).
  T* Resize(int count)
  {
    if (count < 0) count = 0;
    if (static_cast<long long>(count) * sizeof(T) > 0x7fffffffLL) return nullptr;
    return static_cast<T*>(mBuf.Resize(count * static_cast<int>(sizeof(T))));
  }

  // Appends one element; returns it, or null when the storage cannot grow.
  T* Add(const T& value)
  {
    const int n = GetSize();
    T* p = Resize(n + 1);
    if (!p) return nullptr;
    p[n] = value;
    return p + n;
  }

  // Inserts at index (clamped to 0..size); returns it, or null on failure.
  T* Insert(const T& value, int index)
  {
    const int n = GetSize();
    if (index < 0) index = 0;
    if (index > n) index = n;
    T* p = Resize(n + 1);
    if (!p) return nullptr;
    std::memmove(p + index + 1, p + index, sizeof(T) * static_cast<size_t>(n - index));
    p[index] = value;
    return p + index;
  }

  // Removes the element at index; an index outside the array does nothing.
  void Delete(int index)
  {
    const int n = GetSize();
    if (index < 0 || index >= n) return;
    T* p = Get();
    std::memmove(p + index, p + index + 1, sizeof(T) * static_cast<size_t>(n - index - 1));
    Resize(n - 1);
  }

  // Sets every element's bytes to zero.
  void Zero()
  {
    if (T* p = Get())
      std::memset(static_cast<void*>(p), 0, sizeof(T) * static_cast<size_t>(GetSize()));
  }

private:
  WDL_HeapBuf mBuf;
};
