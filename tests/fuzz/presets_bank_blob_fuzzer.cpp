// Fuzz target: reading a preset bank blob (IPlugBase::UnserializePresets).

#include "PresetFuzzPlugs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  StateBlob blob;
  blob.PutBytes(data, static_cast<int>(size));
  for (presetfuzz::FuzzPlug& fuzz : presetfuzz::MakeFuzzPlugs())
  {
    presetfuzz::CheckRead(fuzz,
                          [&](IPlugBase& plug) { return plug.UnserializePresets(&blob, 0) >= 0; });
    // Whatever the plug-in now holds, what it writes it reads back.
    StateBlob written;
    fuzz.mPlug->SerializePresets(&written);
    if (fuzz.mPlug->UnserializePresets(&written, 0) != written.Size()) std::abort();
  }
  return 0;
}
