#pragma once
// The library's plug-in group and effect types: who made the plug-in, what
// it is called, and which effect types (channel configurations) it offers,
// each with the callback that creates a process for a new instance.
//   CDSPProcessGroup  manufacturer, product, capabilities, effect types;
//                     InitGroup calls the plug-in's RegisterEffectTypes.
//   CEffectGroup      the group of an effect plug-in.
//   CEffectType       one effect type; CEffectTypeRTAS the real-time one.
// Groups and types are made and used on the host's thread while the module
// is opened; they take no lock.

#include "rtaslib/FicTypes.h"

#include <memory>
#include <string>
#include <vector>

class CEffectProcess;
using CreateProcessProc = CEffectProcess* (*)();

class CEffectType
{
public:
  CEffectType(OSType typeId, OSType productId, int32_t category);
  virtual ~CEffectType();

  // ---- Set-up (plug-in) ----
  void SetNames(const char* names) { mNames = names ? names : ""; }
  void SetTypeProperty(int32_t value) { mProperty = value; }
  void SetStemFormats(int32_t input, int32_t output, int32_t extra);
  void AddCapability(int32_t code) { mCapabilities.push_back(code); }
  void SetCreateProcess(CreateProcessProc proc, int32_t arg);

  // ---- Host entries ----
  virtual OSType TypeID() const { return mTypeID; }
  virtual OSType ProductID() const { return mProductID; }
  virtual int32_t Category() const { return mCategory; }
  virtual const char* Names() const { return mNames.c_str(); }
  virtual int32_t TypeProperty() const { return mProperty; }
  virtual int32_t InputStemFormat() const { return mStemIn; }
  virtual int32_t OutputStemFormat() const { return mStemOut; }
  virtual int32_t ExtraStemFormat() const { return mStemExtra; }
  virtual int32_t NumCapabilities() const { return static_cast<int32_t>(mCapabilities.size()); }
  virtual int32_t Capability(int32_t idx) const;
  virtual bool IsRealTime() const { return false; }
  // A new process for an instance of this type (the host owns it), or null
  // when the type has no callback or the callback fails.
  virtual CEffectProcess* NewProcess();

private:
  OSType mTypeID;
  OSType mProductID;
  int32_t mCategory;
  std::string mNames;
  int32_t mProperty = 0;
  int32_t mStemIn = -1;
  int32_t mStemOut = -1;
  int32_t mStemExtra = 0;
  std::vector<int32_t> mCapabilities;
  CreateProcessProc mCreate = nullptr;
  int32_t mCreateArg = 0;

  CEffectType(const CEffectType&) = delete;
  CEffectType& operator=(const CEffectType&) = delete;
};

class CEffectTypeRTAS : public CEffectType
{
public:
  using CEffectType::CEffectType;
  bool IsRealTime() const override { return true; }
};

class CDSPProcessGroup
{
public:
  CDSPProcessGroup();
  // The group's initialisation: RegisterEffectTypes, once.
  virtual void InitGroup();
  virtual ~CDSPProcessGroup();

  // ---- Set-up (plug-in) ----
  void SetManufacturer(const char* names, OSType id);
  void SetProduct(const char* names, int32_t version);
  void AddCapability(int32_t code) { mCapabilities.push_back(code); }
  // Appends an effect type; the group owns it.
  void AddEffectType(CEffectType* type);

  // ---- Host entries ----
  virtual const char* ManufacturerNames() const { return mMfrNames.c_str(); }
  virtual OSType ManufacturerID() const { return mMfrID; }
  virtual const char* ProductNames() const { return mProductNames.c_str(); }
  virtual int32_t ProductVersion() const { return mProductVersion; }
  virtual int32_t NumCapabilities() const { return static_cast<int32_t>(mCapabilities.size()); }
  virtual int32_t Capability(int32_t idx) const;
  virtual int32_t NumEffectTypes() const { return static_cast<int32_t>(mTypes.size()); }
  virtual CEffectType* EffectType(int32_t idx) const;
  virtual bool IsInitialized() const { return mInitialized; }
  // The group's idle pump; counts calls.
  virtual void PumpIdle() { ++mIdlePumps; }
  virtual int32_t IdlePumps() const { return mIdlePumps; }

  // The plug-in creates its effect types here (called by InitGroup).
  virtual void RegisterEffectTypes() = 0;

private:
  std::string mMfrNames;
  OSType mMfrID = 0;
  std::string mProductNames;
  int32_t mProductVersion = 0;
  std::vector<int32_t> mCapabilities;
  std::vector<std::unique_ptr<CEffectType>> mTypes;
  int32_t mIdlePumps = 0;
  bool mInitialized = false;

  CDSPProcessGroup(const CDSPProcessGroup&) = delete;
  CDSPProcessGroup& operator=(const CDSPProcessGroup&) = delete;
};

class CEffectGroup : public CDSPProcessGroup
{
public:
  CEffectGroup() = default;
  ~CEffectGroup() override;
};

// The plug-in's group factory, the one function of the plug-in the library
// calls by name.
CDSPProcessGroup* CreatePlugInGroup();
// The group the module entry created and initialised (null before
// NewPlugIn and after the group is disposed of).
CDSPProcessGroup* CurrentPlugInGroup();
