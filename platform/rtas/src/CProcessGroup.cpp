/*
 * Describes effect types and a group that owns them. A type records its IDs, category, stem
 * formats and a creation callback. NewProcess calls that callback and turns a missing callback or
 * a thrown exception into null. The group registers its types on the first InitGroup only and
 * stores manufacturer and product text, reading null as empty. Its index queries return 0 or null
 * when out of range.
 */
#include "rtaslib/CProcessGroup.h"

#include "rtaslib/CProcess.h"

CEffectType::CEffectType(OSType typeId, OSType productId, int32_t category)
    : mTypeID(typeId), mProductID(productId), mCategory(category)
{
}

CEffectType::~CEffectType() = default;

void CEffectType::SetStemFormats(int32_t input, int32_t output, int32_t extra)
{
  mStemIn = input;
  mStemOut = output;
  mStemExtra = extra;
}

void CEffectType::SetCreateProcess(CreateProcessProc proc, int32_t arg)
{
  mCreate = proc;
  mCreateArg = arg;
}

int32_t CEffectType::Capability(int32_t idx) const
{
  return idx >= 0 && idx < NumCapabilities() ? mCapabilities[static_cast<size_t>(idx)] : 0;
}

CEffectProcess* CEffectType::NewProcess()
{
  if (!mCreate) return nullptr;
  try
  {
    return mCreate();
  }
  catch (...)
  {
    return nullptr;
  }
}

CDSPProcessGroup::CDSPProcessGroup() = default;

CDSPProcessGroup::~CDSPProcessGroup() = default;

void CDSPProcessGroup::InitGroup()
{
  // Repeated calls do nothing, so RegisterEffectTypes runs at most once per group.
  if (mInitialized) return;
  mInitialized = true;
  RegisterEffectTypes();
}

void CDSPProcessGroup::SetManufacturer(const char* names, OSType id)
{
  mMfrNames = names ? names : "";
  mMfrID = id;
}

void CDSPProcessGroup::SetProduct(const char* names, int32_t version)
{
  mProductNames = names ? names : "";
  mProductVersion = version;
}

void CDSPProcessGroup::AddEffectType(CEffectType* type)
{
  // Null is dropped; any other type is taken over by the group's list.
  if (type) mTypes.emplace_back(type);
}

int32_t CDSPProcessGroup::Capability(int32_t idx) const
{
  return idx >= 0 && idx < NumCapabilities() ? mCapabilities[static_cast<size_t>(idx)] : 0;
}

CEffectType* CDSPProcessGroup::EffectType(int32_t idx) const
{
  return idx >= 0 && idx < NumEffectTypes() ? mTypes[static_cast<size_t>(idx)].get() : nullptr;
}

CEffectGroup::~CEffectGroup() = default;
