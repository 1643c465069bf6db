/*
 * Keeps a table of plug-in classes, each a PClassInfo2 description paired with a creation function
 * and an opaque context, and answers the host's factory queries from it. registerClass fills the
 * table and rejects null creators and duplicate 16-byte class IDs. The getClassInfo variants read
 * entries by index through entryAt, and the Unicode form converts names to UTF-16. createInstance
 * finds an entry by ID and hands out the requested interface of a fresh object, while
 * setHostContext keeps one counted reference to the host context until the factory is destroyed.
 */
#include "vst3kit/pluginfactory.h"

#include "vst3kit/strings.h"

namespace Steinberg
{

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mFactoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
  // The factory holds one reference on the host context, taken in setHostContext; this release
  // balances that addRef.
  if (mHostContext != nullptr) mHostContext->release();
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction createFunction,
                                   void* context)
{
  if (createFunction == nullptr) return false;
  // Class IDs are compared as raw 16 bytes, so registering the same ID again returns false and
  // leaves the first entry in place.
  for (const ClassEntry& entry : mClasses)
    if (std::memcmp(entry.info.cid, info.cid, 16) == 0) return false;
  mClasses.push_back(ClassEntry{info, createFunction, context});
  return true;
}

tresult CPluginFactory::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IPluginFactory::iid) ||
      UidEquals(_iid, IPluginFactory2::iid) || UidEquals(_iid, IPluginFactory3::iid))
  {
    // All four accepted interface IDs map to the same IPluginFactory3 pointer; the addRef is the
    // caller's reference, which the caller must later release.
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
  // The bounds check is done in int32, so a negative index, or any index while no classes are
  // registered, yields null, which each caller turns into kInvalidArgument.
  if (index < 0 || index >= static_cast<int32>(mClasses.size())) return nullptr;
  return &mClasses[static_cast<std::size_t>(index)];
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (info == nullptr) return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 CPluginFactory::countClasses()
{
  return static_cast<int32>(mClasses.size());
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* entry = entryAt(index);
  if (entry == nullptr || info == nullptr) return kInvalidArgument;
  // Fills only the fields the narrow PClassInfo has; category and name are copied using the
  // destination's sizes.
  std::memcpy(info->cid, entry->info.cid, 16);
  info->cardinality = entry->info.cardinality;
  std::memcpy(info->category, entry->info.category, sizeof(info->category));
  std::memcpy(info->name, entry->info.name, sizeof(info->name));
  return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* entry = entryAt(index);
  if (entry == nullptr || info == nullptr) return kInvalidArgument;
  *info = entry->info;
  return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* entry = entryAt(index);
  if (entry == nullptr || info == nullptr) return kInvalidArgument;
  const PClassInfo2& src = entry->info;
  std::memcpy(info->cid, src.cid, 16);
  info->cardinality = src.cardinality;
  std::memcpy(info->category, src.category, sizeof(info->category));
  // Each UTF-16 field is zeroed first, so the units past the converted text are zero as well as
  // terminated.
  std::memset(info->name, 0, sizeof(info->name));
  ConvertUtf8ToUtf16(src.name, info->name, PClassInfo::kNameSize);
  info->classFlags = src.classFlags;
  // Subcategories are not converted; they are copied byte for byte.
  std::memcpy(info->subCategories, src.subCategories, sizeof(info->subCategories));
  std::memset(info->vendor, 0, sizeof(info->vendor));
  ConvertUtf8ToUtf16(src.vendor, info->vendor, PClassInfo2::kVendorSize);
  std::memset(info->version, 0, sizeof(info->version));
  ConvertUtf8ToUtf16(src.version, info->version, PClassInfo2::kVersionSize);
  std::memset(info->sdkVersion, 0, sizeof(info->sdkVersion));
  ConvertUtf8ToUtf16(src.sdkVersion, info->sdkVersion, PClassInfo2::kVersionSize);
  return kResultOk;
}

tresult CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj)
{
  // obj is cleared before the remaining checks, so every later failure path leaves the caller
  // holding null.
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  if (cid == nullptr || _iid == nullptr) return kInvalidArgument;
  for (const ClassEntry& entry : mClasses)
  {
    if (std::memcmp(entry.info.cid, cid, 16) != 0) continue;
    // A fresh object is made on every call, and the creation function receives the context given
    // at registration.
    FUnknown* instance = entry.create(entry.context);
    if (instance == nullptr) return kOutOfMemory;
    // queryInterface supplies the caller's reference; releasing the one returned by the creation
    // function then leaves the caller as owner.
    const tresult result = instance->queryInterface(_iid, obj);
    instance->release();
    if (result != kResultOk)
    {
      *obj = nullptr;
      return kNoInterface;
    }
    return kResultOk;
  }
  // No registered class matches the ID.
  return kInvalidArgument;
}

tresult CPluginFactory::setHostContext(FUnknown* context)
{
  // addRef comes before release, so passing the context already held never drops its count to zero
  // in between.
  if (context != nullptr) context->addRef();
  if (mHostContext != nullptr) mHostContext->release();
  mHostContext = context;
  return kResultOk;
}

} // namespace Steinberg
