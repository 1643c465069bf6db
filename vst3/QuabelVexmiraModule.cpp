// The VST3 module of QuabelVexmira: what its factory describes, and the
// creation callback that makes one effect instance for the host.
#include "QuabelVexmira.h"
#include "Vst3Module.h"

namespace
{
// The factory's creation callback: the effect constructed under the
// process-wide creation lock; the host gets it as IAudioProcessor (the
// object's FUnknown) and holds the only reference. Null when construction
// failed.
Steinberg::FUnknown* FactoryCreateInstance(void*)
{
  IPlugVST3* plug = MakePluginObject();
  return plug != nullptr ? static_cast<Steinberg::Vst::IAudioProcessor*>(plug) : nullptr;
}
} // namespace

const Vst3ModuleInfo& Vst3ThisModule()
{
  static const Vst3ModuleInfo info = {
      "Quabel",                        // vendor
      "https://quabel.example/",       // the maker's web site
      "mailto:support@quabel.example", // the maker's contact address
      "QuabelVexmira",                 // class name
      "Fx|Distortion",                 // sub-categories
      "",                              // class vendor
      "VST 3.5.2",                     // SDK version
      Steinberg::kSimpleModeSupported, // class flags
      QV_EFFECT_VERSION,               // 1.1.1
      0xF2AEE70D,                      // class identifier: two fixed words,
      0x00DE4F4E,                      //
      0x5176586D,                      // the maker 'QvXm'
      0x5175426C,                      // and the effect 'QuBl'
      FactoryCreateInstance};
  return info;
}
