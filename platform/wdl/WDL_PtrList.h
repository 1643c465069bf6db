#pragma once
// WDL_PtrList<T>: an ordered list of pointers to T, addressed by index. The
// list itself owns nothing; Delete and Empty delete the pointed-to objects
// only when asked (wantDelete), with `delete` or with a given function.
// Storage grows in steps of the granularity in bytes (4096 unless told
// otherwise). Not synchronised: one thread at a time, or under the owner's
// lock.

#include "WDL_HeapBuf.h"

template <class T> class WDL_PtrList
{
public:
  using DeleteFunc = void (*)(T*);

  explicit WDL_PtrList(int granularity = WDL_HeapBuf::kDefaultGranularity) : mBuf(granularity) {}
  ~WDL_PtrList() = default; // frees the list only, never the objects
  WDL_PtrList(const WDL_PtrList&) = delete;
  WDL_PtrList& operator=(const WDL_PtrList&) = delete;

  T** GetList() const { return static_cast<T**>(mBuf.Get()); }
  int GetSize() const { return mBuf.GetSize() / static_cast<int>(sizeof(T*)); }

  // The pointer at index, or null for an index outside the list.
  T* Get(int index) const
  {
    if (index < 0 || index >= GetSize()) return nullptr;
    return GetList()[index];
  }
  T* GetLast() const { return Get(GetSize() - 1); }

  // Appends p; returns it, or null when the list cannot grow.
  T* Add(T* p)
  {
    const int n = GetSize();
    if (!mBuf.Resize((n + 1) * static_cast<int>(sizeof(T*)))) return nullptr;
    GetList()[n] = p;
    return p;
  }

  // Inserts p at index (clamped to 0..size); null when the list cannot grow.
  T* Insert(int index, T* p)
  {
    const int n = GetSize();
    if (index < 0) index = 0;
    if (index > n) index = n;
    if (!mBuf.Resize((n + 1) * static_cast<int>(sizeof(T*)))) return nullptr;
    T** list = GetList();
    std::memmove(list + index + 1, list + index, sizeof(T*) * static_cast<size_t>(n - index));
    list[index] = p;
    return p;
  }

  // Replaces the pointer at index without deleting the old one; an index
  // outside the list does nothing.
  void Set(int index, T* p)
  {
    if (index >= 0 && index < GetSize()) GetList()[index] = p;
  }

  // The first index holding p, or -1.
  int Find(const T* p) const
  {
    T** list = GetList();
    for (int i = 0, n = GetSize(); i < n; ++i)
      if (list[i] == p) return i;
    return -1;
  }

  // Removes the entry at index and closes the gap; deletes its object when
  // wantDelete is set (with deleteFunc when given). An index outside the list
  // does nothing.
  void Delete(int index, bool wantDelete = false, DeleteFunc deleteFunc = nullptr)
  {
    const int n = GetSize();
    if (index < 0 || index >= n) return;
    T** list = GetList();
    T* p = list[index];
    std::memmove(list + index, list + index + 1, sizeof(T*) * static_cast<size_t>(n - index - 1));
    mBuf.Resize((n - 1) * static_cast<int>(sizeof(T*)));
    if (wantDelete) Destroy(p, deleteFunc);
  }

  // Removes the first entry holding p (deleting it when asked); false when p
  // is not in the list.
  bool DeletePtr(T* p, bool wantDelete = false, DeleteFunc deleteFunc = nullptr)
  {
    const int index = Find(p);
    if (index < 0) return false;
    Delete(index, wantDelete, deleteFunc);
    return true;
  }

  // Removes every entry, from the last to the first, deleting each object
  // when asked.
  void Empty(bool wantDelete = false, DeleteFunc deleteFunc = nullptr)
  {
    if (wantDelete)
    {
      for (int i = GetSize() - 1; i >= 0; --i)
      {
        T* p = GetList()[i];
        mBuf.Resize(i * static_cast<int>(sizeof(T*)));
        Destroy(p, deleteFunc);
      }
    }
    mBuf.Resize(0);
  }

private:
  static void Destroy(T* p, DeleteFunc deleteFunc)
  {
    if (deleteFunc)
      deleteFunc(p);
    else
      delete p;
  }

  WDL_HeapBuf mBuf;
};
