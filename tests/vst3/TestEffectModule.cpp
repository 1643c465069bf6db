// The module description of the test bundle QvTestEffect.vst3: the test effect
// behind the same kind of factory and entry points as the plug-in itself.
#include "TestEffect.h"
#include "Vst3Module.h"

namespace
{
Steinberg::FUnknown* CreateInstance(void*)
{
  return static_cast<Steinberg::Vst::IAudioProcessor*>(new TestEffect);
}
} // namespace

const Vst3ModuleInfo& Vst3ThisModule()
{
  static const Vst3ModuleInfo info = {"Tester",
                                      "https://example.invalid/tester",
                                      "mailto:tester@example.invalid",
                                      "QvTestEffect",
                                      "Fx|Test",
                                      "",
                                      "VST 3.5.2",
                                      Steinberg::kSimpleModeSupported,
                                      0x00010203,
                                      0x11223344,
                                      0x55667788,
                                      0x54734D6B,
                                      0x54655374,
                                      CreateInstance};
  return info;
}
