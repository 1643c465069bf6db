// The plug-in factory interfaces and their description records.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{

// Vendor information of the whole module.
struct PFactoryInfo
{
  enum FactoryFlags : int32
  {
    kNoFlags = 0,
    kClassesDiscardable = 1 << 0,
    kLicenseCheck = 1 << 1,
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4,
  };
  enum
  {
    kURLSize = 256,
    kEmailSize = 128,
    kNameSize = 64,
  };

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;
};

// Basic description of one class.
struct PClassInfo
{
  enum ClassCardinality : int32
  {
    kManyInstances = 0x7FFFFFFF,
  };
  enum
  {
    kCategorySize = 32,
    kNameSize = 64,
  };

  char cid[16];
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

// Extended description of one class, 8-bit texts.
struct PClassInfo2
{
  enum
  {
    kVendorSize = 64,
    kVersionSize = 64,
    kSubCategoriesSize = 128,
  };

  char cid[16];
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};

// Extended description of one class, UTF-16 texts.
struct PClassInfoW
{
  char cid[16];
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char16 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];
};

class IPluginFactory : public FUnknown
{
public:
  virtual tresult QV_VSTCALL getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 QV_VSTCALL countClasses() = 0;
  virtual tresult QV_VSTCALL getClassInfo(int32 index, PClassInfo* info) = 0;
  // cid and iid point at 16 raw identifier bytes.
  virtual tresult QV_VSTCALL createInstance(FIDString cid, FIDString _iid, void** obj) = 0;

  static constexpr Uid iid = MakeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

protected:
  ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory
{
public:
  virtual tresult QV_VSTCALL getClassInfo2(int32 index, PClassInfo2* info) = 0;

  static constexpr Uid iid = MakeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

protected:
  ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2
{
public:
  virtual tresult QV_VSTCALL getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  virtual tresult QV_VSTCALL setHostContext(FUnknown* context) = 0;

  static constexpr Uid iid = MakeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

protected:
  ~IPluginFactory3() = default;
};

// Component flags of PClassInfo2::classFlags.
enum ComponentFlags : uint32
{
  kDistributable = 1 << 0,
  kSimpleModeSupported = 1 << 1,
};

// Category texts the host compares.
constexpr const char* kVstAudioEffectClass = "Audio Module Class";
constexpr const char* kVstComponentControllerClass = "Component Controller Class";

// Module export: the factory entry point.
using GetFactoryProc = IPluginFactory*(QV_VSTCALL*)();

} // namespace Steinberg
