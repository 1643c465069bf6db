// A plug-in group for the module-entry tests: one real-time effect type
// whose process renders silence, and the module handle the constructor saw.

#include "rtaslib/CProcess.h"
#include "rtaslib/CProcessGroup.h"
#include "rtaslib/RtasModule.h"

namespace
{
class SilentProcess : public CEffectProcessRTAS
{
public:
  void RenderBuffers(float**, float**, int32_t) override {}
};

CEffectProcess* NewSilentProcess()
{
  return new SilentProcess;
}

class TestGroup : public CEffectGroup
{
public:
  TestGroup()
  {
    // The product version carries whether the handle was known here.
    SetManufacturer("Test\n", FicFourCC("TsMf"));
    SetProduct("TestModule\n", RtasModuleInstance() ? 1 : 0);
  }
  void RegisterEffectTypes() override
  {
    auto* type = new CEffectTypeRTAS(FicFourCC("TST1"), FicFourCC("TsPr"), 64);
    type->SetCreateProcess(&NewSilentProcess, 0);
    AddEffectType(type);
  }
};
} // namespace

CDSPProcessGroup* CreatePlugInGroup()
{
  return new TestGroup;
}
