// Fuzz target: reading a VST2 program file (IPlugBase::ReadProgramFile).

#include "PresetFuzzPlugs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string path = presetfuzz::InputFile(data, size);
  for (presetfuzz::FuzzPlug& fuzz : presetfuzz::MakeFuzzPlugs())
    presetfuzz::CheckRead(fuzz,
                          [&](IPlugBase& plug) { return plug.ReadProgramFile(path.c_str()); });
  return 0;
}
