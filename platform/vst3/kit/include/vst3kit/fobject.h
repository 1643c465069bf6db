// FObject: the shared, atomic reference count behind every object of the kit
// that implements VST3 interfaces. A new object starts with one reference,
// owned by whoever created it; the last release deletes it through the virtual
// destructor. References may be taken and dropped on any thread.
#pragma once

#include "vst3abi/base.h"

#include <atomic>

namespace Steinberg
{

class FObject
{
public:
  FObject() = default;
  FObject(const FObject&) = delete;
  FObject& operator=(const FObject&) = delete;
  virtual ~FObject() = default;

  uint32 AddReference() { return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

  uint32 ReleaseReference()
  {
    const uint32 count = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
      delete this;
    return count;
  }

  uint32 ReferenceCount() const { return mRefCount.load(std::memory_order_relaxed); }

private:
  std::atomic<uint32> mRefCount{1};
};

// Hands out an interface pointer with one more reference when iid names it.
template <class Interface, class Object>
bool QueryAs(Object* object, const TUID _iid, void** obj)
{
  if (!UidEquals(_iid, Interface::iid))
    return false;
  object->addRef();
  *obj = static_cast<Interface*>(object);
  return true;
}

} // namespace Steinberg
