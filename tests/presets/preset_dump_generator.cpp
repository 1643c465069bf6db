// Writes the preset source texts of the dump test's plug-in: the bank as
// base64 preset calls (first argument) and the current preset as a
// named-parameter call (second argument). Run by the build; the test then
// compiles both files into a plug-in of its own.

#include "DumpSourcePlug.h"

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <bank.inc> <named.inc>\n", argv[0]);
    return 2;
  }
  auto plug = presettest::MakeDumpSourcePlug();
  const bool ok =
      plug->WriteBankBlobFile(argv[1]) &&
      plug->WritePresetSourceFile(argv[2], presettest::kDumpParamNames, presettest::kNumDumpParams);
  return ok ? 0 : 1;
}
