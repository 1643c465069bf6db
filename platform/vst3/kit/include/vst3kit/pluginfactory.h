// CPluginFactory: the module's plug-in factory. Holds the vendor information
// and the registered classes, answers the host's factory queries in 8-bit and
// UTF-16 form, and creates instances by class identifier through each class's
// creation callback. Hosts call it from one thread at a time.
#pragma once

#include "vst3abi/factory.h"
#include "vst3kit/fobject.h"

#include <vector>

namespace Steinberg
{

class CPluginFactory : public FObject, public IPluginFactory3
{
public:
  // Returns a new object with one reference for the factory, or null.
  using CreateFunction = FUnknown* (*)(void* context);

  explicit CPluginFactory(const PFactoryInfo& info);
  ~CPluginFactory() override;

  // Registers one class. False for a null callback or an identifier that is
  // already registered.
  bool registerClass(const PClassInfo2& info, CreateFunction createFunction, void* context);

  // FUnknown: answers FUnknown, IPluginFactory, IPluginFactory2, IPluginFactory3.
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  // IPluginFactory
  tresult QV_VSTCALL getFactoryInfo(PFactoryInfo* info) override;
  int32 QV_VSTCALL countClasses() override;
  tresult QV_VSTCALL getClassInfo(int32 index, PClassInfo* info) override;
  // The new object is asked for iid; the creation reference is then dropped, so
  // the caller holds the only one.
  tresult QV_VSTCALL createInstance(FIDString cid, FIDString _iid, void** obj) override;
  // IPluginFactory2
  tresult QV_VSTCALL getClassInfo2(int32 index, PClassInfo2* info) override;
  // IPluginFactory3
  tresult QV_VSTCALL getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult QV_VSTCALL setHostContext(FUnknown* context) override;

private:
  struct ClassEntry
  {
    PClassInfo2 info;
    CreateFunction create;
    void* context;
  };

  const ClassEntry* entryAt(int32 index) const;

  PFactoryInfo mFactoryInfo;
  std::vector<ClassEntry> mClasses;
  FUnknown* mHostContext = nullptr;
};

} // namespace Steinberg
