// The effect's program and bank files, byte for byte against the
// independent encoder (golden/make_golden.py).

#include "PresetTestFiles.h"
#include "QuabelVexmira.h"

#include <gtest/gtest.h>

#include <memory>

using namespace presettest;

namespace
{
#include "golden/GoldenFiles.inc"
} // namespace

TEST(EffectGoldenFiles, ProgramAndBankOfTheDefaultPreset)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  ASSERT_EQ(plug->NParams(), 43);
  ScratchFolder dir;
  const std::string program = dir.File("effect.fxp"), bank = dir.File("effect.fxb");
  ASSERT_TRUE(plug->WriteProgramFile(program.c_str()));
  ASSERT_TRUE(plug->WriteBankFile(bank.c_str()));
  EXPECT_EQ(Hex(ReadBytes(program)), kEffectProgram);
  EXPECT_EQ(Hex(ReadBytes(bank)), kEffectBank);

  // What the effect wrote, it reads back.
  std::unique_ptr<QuabelVexmira> other(MakePluginObject());
  other->GetParam(0)->Set(10.0);
  EXPECT_TRUE(other->ReadBankFile(bank.c_str()));
  EXPECT_EQ(other->GetParam(0)->Value(), 100.0);
  // The program's values replace other ones, also in the current preset
  // that the reader loads again at its end.
  for (int i = 0; i < other->NParams(); ++i)
    other->GetParam(i)->SetFromNormalized(other->GetParam(i)->NormalizedValue() < 0.5 ? 1.0 : 0.0);
  other->ModifyCurrentPreset();
  EXPECT_TRUE(other->ReadProgramFile(program.c_str()));
  for (int i = 0; i < plug->NParams(); ++i)
  {
    double lo = 0.0, hi = 0.0;
    plug->GetParam(i)->ReadRange(&lo, &hi);
    EXPECT_NEAR(other->GetParam(i)->Value(), plug->GetParam(i)->Value(), 1e-6 * (hi - lo)) << i;
  }
}
