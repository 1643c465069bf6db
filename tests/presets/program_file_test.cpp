// VST2 program and bank files: round trips, refusals that change nothing,
// and how the writers replace files.

#include "PluginSnapshot.h"
#include "PresetTestFiles.h"
#include "PresetTestPlugs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

using namespace presettest;

namespace
{
// A three-parameter plug-in with presets of different states, preset 0
// current: "Warm" (1, 7, -3.5), "Hot" (1, 3, 12), one never filled.
std::unique_ptr<PresetTestPlug> SourcePlug(bool chunks = false)
{
  // With chunks true the program writer uses the "FPCh" form, as the header test below relies on.
  auto plug = MakeThreeParamPlug(chunks);
  plug->MakePresetFromValues("Warm", 1, 7, -3.5);
  plug->MakePresetFromNamedParams("Hot", 1, 2, 12.0);
  // Makes preset 0 current, so its values are what the program writer saves.
  plug->LoadPreset(0);
  return plug;
}

// A target whose parameters and presets differ from the source's.
std::unique_ptr<PresetTestPlug> TargetPlug(bool chunks = false)
{
  auto plug = MakeThreeParamPlug(chunks);
  // Values differ from the source's, so a successful read is visible.
  plug->MakePresetFromValues("T0", 0, 1, -20.0);
  plug->MakePresetFromValues("T1", 0, 2, -21.0);
  plug->LoadPreset(0);
  // Also moves parameter 1 off its preset value.
  plug->GetParam(1)->Set(5.0);
  // Empties the recorders, so only calls made by the read under test are counted.
  plug->mParamChanges.clear();
  plug->mHostCalls.clear();
  return plug;
}

// Assembles four bytes most significant first, the byte order the files use for floats.
float FloatAt(const Bytes& file, size_t offset)
{
  const uint32_t u = (uint32_t{file[offset]} << 24) | (uint32_t{file[offset + 1]} << 16) |
                     (uint32_t{file[offset + 2]} << 8) | file[offset + 3];
  float f;
  // memcpy reinterprets the bits as a float without breaking aliasing rules.
  std::memcpy(&f, &u, 4);
  return f;
}

// The inverse of FloatAt: writes the float's bits big-endian through PutBE32.
void PutFloat(Bytes& file, size_t offset, float f)
{
  uint32_t u;
  std::memcpy(&u, &f, 4);
  PutBE32(file, offset, u);
}

// Reads the file into the target and expects a refusal that changed nothing.
template <class Plug, class Read>
void ExpectRefusedUnchanged(Plug& target, Read read, const std::string& what)
{
  // Records the state and the host-call count before the read; a refusal must leave both as they
  // were.
  const PluginSnapshot before(*target);
  const size_t hostCalls = target->mHostCalls.size();
  EXPECT_FALSE(read()) << what;
  EXPECT_TRUE(before.Matches(*target)) << what;
  EXPECT_EQ(target->mHostCalls.size(), hostCalls) << what;
}
} // namespace

TEST(ProgramFile, ValuesRoundTripRestoresParametersAndName)
{
  ScratchFolder dir;
  const std::string path = dir.File("warm.fxp");
  auto source = SourcePlug();
  // The values form has a 56-byte header and one big-endian float per parameter, 68 bytes for
  // three.
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));

  auto target = TargetPlug();
  ASSERT_TRUE(target->ReadProgramFile(path.c_str()));
  // Values travel as single-precision normalised floats.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(target->GetParam(i)->Value(), source->GetParam(i)->Value(), 1e-5) << i;
  EXPECT_STREQ(target->PresetName(0), "Warm");
  EXPECT_STREQ(target->PresetName(1), "T1"); // only the current preset changes
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24));
  // Every parameter's hook ran with restoring set, then the host heard of it.
  ASSERT_EQ(target->mParamChanges.size(), 3u);
  EXPECT_TRUE(target->mParamChanges[0].mRestoring);
  ASSERT_EQ(target->mHostCalls.size(), 1u);
  // Exactly one host call, which announces the loaded preset.
  EXPECT_EQ(target->mHostCalls[0].mCall, PresetTestPlug::HostCall::kPresetLoaded);
}

TEST(ProgramFile, ChunkRoundTripRestoresOwnState)
{
  ScratchFolder dir;
  const std::string path = dir.File("own.fxp");
  auto source = MakeOwnStatePlug();
  source->FillEmptyPresets();
  source->GetParam(2)->Set(0.25);
  source->ModifyCurrentPreset("Own");
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  const Bytes file = ReadBytes(path);
  // Bytes 8..12 hold the kind, and "FPCh" marks a chunk program.
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "FPCh");

  auto target = MakeOwnStatePlug();
  ASSERT_TRUE(target->ReadProgramFile(path.c_str()));
  EXPECT_EQ(target->GetParam(2)->Value(), 0.25);
  EXPECT_STREQ(target->PresetName(0), "Own");
}

TEST(BankFile, ValuesRoundTripRestoresEveryPresetAndTheCurrentOne)
{
  ScratchFolder dir;
  const std::string path = dir.File("bank.fxb");
  auto source = SourcePlug();
  // With preset 1 current, the bank records current index 1.
  source->LoadPreset(1);
  ASSERT_TRUE(source->WriteBankFile(path.c_str()));

  auto target = TargetPlug();
  ASSERT_TRUE(target->ReadBankFile(path.c_str()));
  EXPECT_STREQ(target->PresetName(0), "Warm");
  EXPECT_STREQ(target->PresetName(1), "Hot");
  // The current index comes back from the bank and its preset is loaded.
  EXPECT_EQ(target->GetCurrentPresetIdx(), 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(target->GetParam(i)->Value(), source->GetParam(i)->Value(), 1e-5) << i;
  EXPECT_TRUE(target->LoadPreset(0));
  EXPECT_NEAR(target->GetParam(2)->Value(), -3.5, 1e-5);
  // The never-filled preset was written as each value 0 clamped to its range.
  EXPECT_TRUE(target->LoadPreset(2));
  EXPECT_EQ(target->GetParam(0)->Value(), 0.0);
  EXPECT_EQ(target->GetParam(1)->Value(), 0.0);
  EXPECT_NEAR(target->GetParam(2)->Value(), 0.0, 1e-5);
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24));
}

TEST(BankFile, ChunkRoundTripRestoresPresetsOfDifferentStates)
{
  ScratchFolder dir;
  const std::string path = dir.File("chunk.fxb");
  auto source = SourcePlug(true);
  source->LoadPreset(1);
  ASSERT_TRUE(source->WriteBankFile(path.c_str()));

  auto target = TargetPlug(true);
  ASSERT_TRUE(target->ReadBankFile(path.c_str()));
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_STREQ(target->PresetName(i), source->PresetName(i));
    EXPECT_EQ(target->GetPreset(i)->mFilled, source->GetPreset(i)->mFilled);
  }
  // The current index is the target's own (0): a chunk bank carries none.
  EXPECT_EQ(target->GetParam(1)->Value(), 7.0);
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24));
}

TEST(ProgramAndBankFiles, EveryTruncatedPrefixIsRefusedUnchanged)
{
  ScratchFolder dir;
  const std::string cut = dir.File("cut");
  for (bool chunks : {false, true})
  {
    auto source = SourcePlug(chunks);
    const std::string program = dir.File("p"), bank = dir.File("b");
    ASSERT_TRUE(source->WriteProgramFile(program.c_str()));
    ASSERT_TRUE(source->WriteBankFile(bank.c_str()));
    for (const std::string& whole : {program, bank})
    {
      const Bytes bytes = ReadBytes(whole);
      const bool isBank = whole == bank;
      // n stays below the size, so every proper prefix, including the empty file, is tried.
      for (size_t n = 0; n < bytes.size(); ++n)
      {
        // Each round overwrites the same scratch file with the first n bytes.
        ASSERT_TRUE(WriteBytes(cut, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))));
        // A fresh target each round, so one refusal cannot mask the next.
        auto target = TargetPlug(chunks);
        ExpectRefusedUnchanged(
            target,
            [&] {
              return isBank ? target->ReadBankFile(cut.c_str())
                            : target->ReadProgramFile(cut.c_str());
            },
            (isBank ? "bank " : "program ") + std::to_string(n) + (chunks ? " chunks" : ""));
      }
    }
  }
}

TEST(ProgramFile, ChunkSizeBeyondTheFileOrAFailedStateReadChangesNothing)
{
  ScratchFolder dir;
  const std::string path = dir.File("own.fxp");
  auto source = MakeOwnStatePlug();
  source->GetParam(0)->Set(0.75);
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  const Bytes good = ReadBytes(path);

  Bytes longer = good; // chunk size claims one byte more than the file holds
  // Chunk data starts at 60 and its size sits at 56, so good.size() - 60 + 1 claims one byte
  // beyond the end.
  PutBE32(longer, 56, static_cast<uint32_t>(good.size() - 60 + 1));
  Bytes damaged = good; // the state's count no longer matches: ReadState fails
  // 60 + 8 skips the 8-byte version tag at the chunk's start, and 4 more bytes reach the byte
  // changed here.
  damaged[60 + 8 + 4] = 9;
  Bytes negative = good;
  // Read as a signed 32-bit size, 0xFFFFFFF0 is -16.
  PutBE32(negative, 56, 0xFFFFFFF0u);
  // The state is cut inside its last value, with the chunk size matching:
  // the plug-in's own reader applies the first values, then fails.
  Bytes shortState(good.begin(), good.end() - 4);
  // The file is 4 bytes shorter and the size field is updated to match, so only the state itself
  // is short.
  PutBE32(shortState, 56, static_cast<uint32_t>(shortState.size() - 60));
  const Bytes* bad[] = {&longer, &damaged, &negative, &shortState};
  for (int k = 0; k < 4; ++k)
  {
    ASSERT_TRUE(WriteBytes(path, *bad[k]));
    auto target = MakeOwnStatePlug();
    target->FillEmptyPresets();
    ExpectRefusedUnchanged(
        target, [&] { return target->ReadProgramFile(path.c_str()); }, "case " + std::to_string(k));
  }

  Bytes extra = good; // bytes after the chunk are ignored
  // Five trailing bytes past the chunk, with the size field left unchanged.
  extra.insert(extra.end(), {1, 2, 3, 4, 5});
  ASSERT_TRUE(WriteBytes(path, extra));
  auto target = MakeOwnStatePlug();
  EXPECT_TRUE(target->ReadProgramFile(path.c_str()));
  EXPECT_EQ(target->GetParam(0)->Value(), 0.75);
}

TEST(ProgramFile, FloatsMustAllBeThereAndBeNumbers)
{
  ScratchFolder dir;
  const std::string path = dir.File("v.fxp");
  auto source = SourcePlug();
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  const Bytes good = ReadBytes(path);
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
  {
    Bytes file = good;
    // Floats start at 56, so offset 60 is parameter 1's.
    PutFloat(file, 60, bad);
    ASSERT_TRUE(WriteBytes(path, file));
    auto target = TargetPlug();
    ExpectRefusedUnchanged(
        target, [&] { return target->ReadProgramFile(path.c_str()); }, "float");
  }
  // Finite values outside 0..1 are clamped.
  Bytes file = good;
  // 2.5 clamps to 1.0, parameter 1's top of 10, and -1.0 clamps to 0.0, parameter 2's bottom of
  // -24.
  PutFloat(file, 60, 2.5f);
  PutFloat(file, 64, -1.0f);
  ASSERT_TRUE(WriteBytes(path, file));
  auto target = TargetPlug();
  ASSERT_TRUE(target->ReadProgramFile(path.c_str()));
  EXPECT_EQ(target->GetParam(1)->Value(), 10.0);
  EXPECT_EQ(target->GetParam(2)->Value(), -24.0);
}

TEST(ProgramFile, HeaderChecksRefuseOtherPluginsAndFormats)
{
  ScratchFolder dir;
  const std::string path = dir.File("h.fxp");
  auto source = SourcePlug();
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  const Bytes good = ReadBytes(path);
  struct Edit
  {
    size_t mOffset;
    uint32_t mValue;
  };
  // The fields are magic at 0, kind at 8, format version at 12, plug-in id at 16 and parameter
  // count at 24; any one of these edits alone must cause a refusal.
  const Edit edits[] = {
      {0, 0x43636e4c},  // magic
      {8, 0x46784378},  // kind
      {12, 2},          // format version
      {16, 0x51754232}, // plug-in identifier
      {24, 4},          // parameter count
  };
  for (const Edit& e : edits)
  {
    Bytes file = good;
    PutBE32(file, e.mOffset, e.mValue);
    ASSERT_TRUE(WriteBytes(path, file));
    auto target = TargetPlug();
    ExpectRefusedUnchanged(
        target, [&] { return target->ReadProgramFile(path.c_str()); },
        "offset " + std::to_string(e.mOffset));
  }
  // A plug-in without state chunks refuses an "FPCh" program...
  auto chunky = SourcePlug(true);
  ASSERT_TRUE(chunky->WriteProgramFile(path.c_str()));
  auto plain = TargetPlug(false);
  ExpectRefusedUnchanged(
      plain, [&] { return plain->ReadProgramFile(path.c_str()); }, "FPCh");
  // ...and one with them accepts an "FxCk" program.
  ASSERT_TRUE(WriteBytes(path, good));
  auto target = TargetPlug(true);
  EXPECT_TRUE(target->ReadProgramFile(path.c_str()));
  // Parameter 1 takes Warm's 7.
  EXPECT_EQ(target->GetParam(1)->Value(), 7.0);
}

TEST(ProgramFile, NamesAreCutOnWritingAndReadUpTo28Characters)
{
  ScratchFolder dir;
  const std::string path = dir.File("n.fxp");
  auto source = SourcePlug();
  source->ModifyCurrentPreset("A forty character preset name, cut here.");
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  Bytes file = ReadBytes(path);
  // The name field spans 28..56, so a 40-character name keeps its first 27 characters and byte 55
  // is zero.
  EXPECT_EQ(std::string(file.begin() + 28, file.begin() + 55), "A forty character preset na");
  EXPECT_EQ(file[55], 0);

  // A 28-byte name field without a terminator.
  std::memcpy(file.data() + 28, "ABCDEFGHIJKLMNOPQRSTUVWXYZ12", 28);
  ASSERT_TRUE(WriteBytes(path, file));
  auto target = TargetPlug();
  ASSERT_TRUE(target->ReadProgramFile(path.c_str()));
  // All 28 characters are read even without a terminator.
  EXPECT_STREQ(target->PresetName(0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ12");

  // A name field that starts with a zero byte keeps the preset's name.
  file[28] = 0;
  ASSERT_TRUE(WriteBytes(path, file));
  auto keeper = TargetPlug();
  ASSERT_TRUE(keeper->ReadProgramFile(path.c_str()));
  // The preset keeps the target's own "T0".
  EXPECT_STREQ(keeper->PresetName(0), "T0");
}

TEST(ProgramFile, AChunkWithoutTheTagIsReadFromItsStart)
{
  ScratchFolder dir;
  const std::string path = dir.File("t.fxp");
  auto source = SourcePlug(true);
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  Bytes file = ReadBytes(path);
  // The tag takes the 8 bytes at 60..68; removing it leaves only the three doubles.
  file.erase(file.begin() + 60, file.begin() + 68); // drop the tag
  // 24 is three 8-byte doubles, the chunk size once the tag is gone.
  PutBE32(file, 56, 24);
  ASSERT_TRUE(WriteBytes(path, file));
  auto target = TargetPlug(true);
  ASSERT_TRUE(target->ReadProgramFile(path.c_str()));
  // Parameter 2 takes Warm's -3.5.
  EXPECT_EQ(target->GetParam(2)->Value(), -3.5);
}

TEST(BankFile, ABadProgramInTheMiddleChangesNothing)
{
  ScratchFolder dir;
  const std::string path = dir.File("b.fxb");
  auto source = SourcePlug();
  ASSERT_TRUE(source->WriteBankFile(path.c_str()));
  const Bytes good = ReadBytes(path);
  // The bank header is 156 bytes and each values program 68, so the second program starts at 224.
  const size_t second = 156 + 68;
  struct Edit
  {
    size_t mOffset;
    uint32_t mValue;
  };
  // Each edit hits the second program: its magic, kind, version, parameter count and parameter 1's
  // float. Any one of them must refuse the whole bank.
  const Edit edits[] = {{second + 0, 0},
                        {second + 8, 0x46504368},
                        {second + 12, 3},
                        {second + 24, 2},
                        {second + 60, 0x7fc00000}};
  for (const Edit& e : edits)
  {
    Bytes file = good;
    PutBE32(file, e.mOffset, e.mValue);
    ASSERT_TRUE(WriteBytes(path, file));
    auto target = TargetPlug();
    ExpectRefusedUnchanged(
        target, [&] { return target->ReadBankFile(path.c_str()); },
        "offset " + std::to_string(e.mOffset));
  }
  Bytes otherPlugin = good;
  // The bank's own plug-in id at offset 16.
  PutBE32(otherPlugin, 16, 0x41414141);
  ASSERT_TRUE(WriteBytes(path, otherPlugin));
  auto target = TargetPlug();
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadBankFile(path.c_str()); }, "id");
}

TEST(BankFile, ProgramsBeyondThePresetsAreIgnored)
{
  ScratchFolder dir;
  const std::string path = dir.File("b.fxb");
  auto source = SourcePlug();
  // Slot 2 is filled and named "Third", so the bank holds three whole programs.
  source->FillEmptyPresets();
  source->GetPreset(2)->SetName("Third");
  ASSERT_TRUE(source->WriteBankFile(path.c_str()));
  // With only two slots, the third program is skipped.
  auto target = MakeThreeParamPlug(false, 2);
  target->MakePresetFromValues("Mine", 0, 0, 0.0);
  ASSERT_TRUE(target->ReadBankFile(path.c_str()));
  EXPECT_STREQ(target->PresetName(0), "Warm");
  EXPECT_STREQ(target->PresetName(1), "Hot");
  EXPECT_EQ(target->GetCurrentPresetIdx(), 0);
  // Warm's parameter 1 is 7, so preset 0 was loaded as the current one.
  EXPECT_EQ(target->GetParam(1)->Value(), 7.0);
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24));
}

TEST(BankFile, NoProgramsOnlyLoadsTheCurrentProgram)
{
  ScratchFolder dir;
  const std::string path = dir.File("b.fxb");
  auto source = SourcePlug();
  ASSERT_TRUE(source->WriteBankFile(path.c_str()));
  const Bytes whole = ReadBytes(path);
  // Keeps only the 156-byte header, then sets the program count at 24 to 0 and the current program
  // at 28 to 1.
  Bytes file(whole.begin(), whole.begin() + 156);
  PutBE32(file, 24, 0);
  PutBE32(file, 28, 1);
  ASSERT_TRUE(WriteBytes(path, file));
  auto target = TargetPlug();
  ASSERT_TRUE(target->ReadBankFile(path.c_str()));
  EXPECT_EQ(target->GetCurrentPresetIdx(), 1);
  // Parameter 1 takes 2 from the target's own preset 1, whose name stays "T1".
  EXPECT_EQ(target->GetParam(1)->Value(), 2.0);
  EXPECT_STREQ(target->PresetName(1), "T1");
  // One host call, for that load.
  ASSERT_EQ(target->mHostCalls.size(), 1u);
}

TEST(ProgramAndBankFiles, OnlyRegularFilesOfAtMost64MiBAreRead)
{
  ScratchFolder dir;
  auto target = TargetPlug();
  // A folder path is refused by both readers.
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadProgramFile(dir.Path().c_str()); }, "folder");
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadBankFile(dir.Path().c_str()); }, "folder");
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadBankFile(""); }, "empty path");
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadProgramFile(nullptr); }, "null path");
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadProgramFile(dir.File("missing").c_str()); }, "missing");

  // A valid program followed by zeros up to just over 64 MiB.
  const std::string big = dir.File("big.fxp");
  auto source = SourcePlug();
  ASSERT_TRUE(source->WriteProgramFile(big.c_str()));
  // 64 MiB plus one byte is one byte over the limit, so the read is refused.
  ASSERT_EQ(truncate(big.c_str(), 64LL * 1024 * 1024 + 1), 0);
  ExpectRefusedUnchanged(
      target, [&] { return target->ReadProgramFile(big.c_str()); }, "big");
  ASSERT_EQ(truncate(big.c_str(), 64LL * 1024 * 1024), 0);
  // Exactly 64 MiB is accepted, and the zeros after the first 68 bytes are ignored.
  EXPECT_TRUE(target->ReadProgramFile(big.c_str())); // extra bytes are ignored
}

TEST(ProgramAndBankFiles, WritersReplaceFilesOnlyWhenEverythingWasWritten)
{
  ScratchFolder dir;
  auto source = SourcePlug();
  EXPECT_FALSE(source->WriteProgramFile(""));
  EXPECT_FALSE(source->WriteBankFile(nullptr));
  // The parent folder does not exist.
  EXPECT_FALSE(source->WriteProgramFile(dir.File("no/such/folder.fxp").c_str()));
  // A folder in the way: nothing is written and the folder stays.
  EXPECT_FALSE(source->WriteBankFile(dir.Path().c_str()));

  // An existing file keeps its permissions; no temporary file is left.
  const std::string path = dir.File("kept.fxp");
  ASSERT_TRUE(WriteBytes(path, {1, 2, 3}));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The file now holds the 68-byte program.
  EXPECT_EQ(ReadBytes(path).size(), 68u);
  // A shell check that the folder holds one entry, the written file, with no temporary file left
  // behind.
  EXPECT_EQ(std::system(("test $(ls -A '" + dir.Path() + "' | wc -l) -eq 1").c_str()), 0);

  // A symbolic link stays a link; its target gets the new contents.
  const std::string target = dir.File("target.fxb"), link = dir.File("link.fxb");
  ASSERT_TRUE(WriteBytes(target, {9}));
  // A relative link, resolved inside the scratch folder.
  ASSERT_EQ(symlink("target.fxb", link.c_str()), 0);
  ASSERT_TRUE(source->WriteBankFile(link.c_str()));
  struct stat lst;
  ASSERT_EQ(lstat(link.c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode));
  // 360 is the 156-byte header plus 3 programs of 68 bytes.
  EXPECT_EQ(ReadBytes(target).size(), 360u);

  // A folder that cannot be written: false, and the old file is untouched.
  if (geteuid() != 0)
  {
    // With read and execute only, no new file can be made in the folder. This is skipped for root,
    // whom permission bits do not stop.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0500), 0);
    EXPECT_FALSE(source->WriteBankFile(path.c_str()));
    EXPECT_EQ(ReadBytes(path).size(), 68u);
    // Restores write permission so the scratch folder can be removed.
    chmod(dir.Path().c_str(), 0700);
  }
}

TEST(ProgramAndBankFiles, ValuesThatAreNotNumbersAreWrittenAsTheDefault)
{
  ScratchFolder dir;
  const std::string path = dir.File("nan.fxp");
  auto source = SourcePlug();
  source->GetParam(2)->mValue = std::nan("");
  ASSERT_TRUE(source->WriteProgramFile(path.c_str()));
  // -6 in -24..12 normalises to 18/36.
  EXPECT_FLOAT_EQ(FloatAt(ReadBytes(path), 64), 18.0f / 36.0f); // the default, -6 dB
  auto target = TargetPlug();
  EXPECT_TRUE(target->ReadProgramFile(path.c_str()));
  EXPECT_EQ(target->GetParam(2)->Value(), -6.0);
}

TEST(ChunkVersionTag, AppendAndRead)
{
  StateBlob blob;
  blob.PutBytes("old", 3);
  IPlugBase::AppendChunkVersionTag(&blob);
  ASSERT_EQ(blob.Size(), 8);
  EXPECT_EQ(std::memcmp(blob.Data(), "tffp\0\0\1\0", 8), 0);
  int position = 0;
  // Reading at 0 returns the version 0x00010000 and moves the position past the 8 tag bytes.
  EXPECT_EQ(IPlugBase::ReadChunkVersionTag(&blob, &position), 0x00010000);
  EXPECT_EQ(position, 8);
  position = 4; // no tag there
  // With no tag at 4, the result is 0 and the position is unchanged.
  EXPECT_EQ(IPlugBase::ReadChunkVersionTag(&blob, &position), 0);
  EXPECT_EQ(position, 4);
  StateBlob cut;
  cut.PutBytes(blob.Data(), 6);
  position = 0;
  EXPECT_EQ(IPlugBase::ReadChunkVersionTag(&cut, &position), 0);
  // Only 6 of the 8 bytes are present: the result is 0 and the position becomes -1, marking the
  // failure.
  EXPECT_EQ(position, -1);
}
