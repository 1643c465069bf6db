// FObject: the shared, atomic reference count behind every object of the kit
// that implements VST3 interfaces. A new object starts with one reference,
// owned by whoever created it; the last release deletes it through the virtual
// destructor. References may be taken and dropped on any thread.
#pragma once

#include "vst3abi/base.h"

#include <atomic>
#include <cstring>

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
    if (count == 0) delete this;
    return count;
  }

  uint32 ReferenceCount() const { return mRefCount.load(std::memory_order_relaxed); }

  // Run-time type queries by class name: isA answers the object's class
  // name; isTypeOf matches that name and, with askBaseClass, also the names
  // of the classes it is built on. Each class that overrides them answers its
  // own name and asks its base class for the rest.
  virtual const char* isA() const { return "FObject"; }
  virtual bool isTypeOf(const char* name, bool askBaseClass = true) const
  {
    return SameClassName(name, "FObject");
  }

protected:
  static bool SameClassName(const char* a, const char* b)
  {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
  }

private:
  std::atomic<uint32> mRefCount{1};
};

// Hands out an interface pointer with one more reference when iid names it.
template <class Interface, class Object> bool QueryAs(Object* object, const TUID _iid, void** obj)
{
  if (!UidEquals(_iid, Interface::iid)) return false;
  object->addRef();
  *obj = static_cast<Interface*>(object);
  return true;
}

} // namespace Steinberg
