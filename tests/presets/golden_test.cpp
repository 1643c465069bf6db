// Program files, bank files, the preset bank blob and the preset source
// text, byte for byte against an independent encoder (golden/make_golden.py,
// whose output golden/GoldenFiles.inc the test carries).

#include "PresetTestFiles.h"
#include "PresetTestPlugs.h"

#include <gtest/gtest.h>

using namespace presettest;

namespace
{
#include "golden/GoldenFiles.inc"

// The three-parameter plug-in of the golden tables: "Warm" (1, 7, -3.5),
// a preset with a 40-character name (1, 3, 12), one never filled; "Warm"
// loaded.
std::unique_ptr<PresetTestPlug> GoldenThreeParamPlug()
{
  auto plug = MakeThreeParamPlug();
  plug->MakePresetFromValues("Warm", 1, 7, -3.5);
  plug->MakePresetFromNamedParams("A forty character preset name, cut here.", 1, 2, 12);
  plug->LoadPreset(0);
  return plug;
}

// The chunk-keeping plug-in: 43 parameters at i / 64, "Bright" holding the
// current state, one preset never filled.
std::unique_ptr<PresetTestPlug> GoldenChunkPlug()
{
  auto plug = MakeChunkPlug(43, 2);
  plug->ModifyCurrentPreset("Bright");
  return plug;
}

std::string Written(bool bank, IPlugBase& plug)
{
  ScratchFolder dir;
  const std::string path = dir.File("golden");
  EXPECT_TRUE(bank ? plug.WriteBankFile(path.c_str()) : plug.WriteProgramFile(path.c_str()));
  return Hex(ReadBytes(path));
}
} // namespace

TEST(GoldenFiles, ThreeParameterProgramIs68Bytes)
{
  auto plug = GoldenThreeParamPlug();
  EXPECT_EQ(Written(false, *plug), kThreeParamProgram);
  EXPECT_EQ(FromHex(kThreeParamProgram).size(), 68u);
}

TEST(GoldenFiles, ThreeParameterBankTakesValuesFromEachPresetsState)
{
  auto plug = GoldenThreeParamPlug();
  plug->GetParam(1)->Set(9.0); // the bank does not read the current values
  EXPECT_EQ(Written(true, *plug), kThreeParamBank);
}

TEST(GoldenFiles, A27CharacterNameIsWrittenWhole)
{
  auto plug = GoldenThreeParamPlug();
  plug->ModifyCurrentPreset("Twenty-seven characters ok!");
  EXPECT_EQ(Written(false, *plug), kThreeParamProgramName27);
}

TEST(GoldenFiles, ChunkProgramIs412Bytes)
{
  auto plug = GoldenChunkPlug();
  const std::string written = Written(false, *plug);
  EXPECT_EQ(written, kChunkProgram);
  EXPECT_EQ(written.size(), 2 * 412u);
}

TEST(GoldenFiles, ChunkBankHoldsThePresetBankBlob)
{
  auto plug = GoldenChunkPlug();
  EXPECT_EQ(Written(true, *plug), kChunkBank);
}

TEST(GoldenFiles, PresetBankBlobOfTwoParametersIs27Bytes)
{
  auto plug = MakePlug(2, 2, false);
  plug->MakePresetFromValues("A", 0.25, -2.0);
  plug->GetPreset(1)->SetName("");
  StateBlob blob;
  ASSERT_TRUE(plug->SerializePresets(&blob));
  EXPECT_EQ(Hex(Bytes(blob.Data(), blob.Data() + blob.Size())), kTwoParamBankBlob);
}

TEST(GoldenFiles, NamedParameterSourceTextOfTwoParameters)
{
  auto plug = MakePlug(2, 1, false);
  plug->GetParam(0)->SetupBool("Alpha", true);
  plug->GetParam(1)->SetupDouble("Beta", 0.25, 0.0, 1.0, 0.01);
  const char* names[] = {"kAlpha", "kBeta"};
  ScratchFolder dir;
  const std::string path = dir.File("named.inc");
  ASSERT_TRUE(plug->WritePresetSourceFile(path.c_str(), names, 2));
  EXPECT_EQ(ReadText(path), "  MakePresetFromNamedParams(\"name\", 2,\n"
                            "    kAlpha, true,\n"
                            "    kBeta, 0.250000);\n");
}
