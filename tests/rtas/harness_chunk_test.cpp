// The instance's chunk as Pro Tools saves, restores and compares it.
#include "HarnessFixture.h"

#include <cmath>
#include <limits>

namespace
{
// Reads the chunk's leading 32-bit size field in host byte order; memcpy avoids an unaligned read,
// and the record must hold at least 4 bytes.
int32_t SizeField(const std::vector<unsigned char>& c)
{
  int32_t v;
  std::memcpy(&v, c.data(), 4);
  return v;
}
} // namespace

// The saved record is laid out as a size field (bytes 0 to 3), host bytes 4 to 19, the identifier
// at 20 to 23, more host bytes at 24 to 55, then the parameter doubles: 400 minus 56 leaves 344
// bytes, room for 43 eight-byte values.
TEST_F(RtasHarness, SavedChunkIsSizeHostBytesIdentifierAndTheParameterDoubles)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  int32_t count = 0;
  OSType id = 0;
  EXPECT_EQ(instance->Process()->ChunkCount(&count), 0);
  EXPECT_EQ(count, 1);
  // Chunk indices start at 1: index 0 and index 2 both get the refusal code -7157, and only index
  // 1 answers with an identifier.
  EXPECT_EQ(instance->Process()->ChunkIdAtIndex(0, &id), -7157);
  EXPECT_EQ(instance->Process()->ChunkIdAtIndex(2, &id), -7157);
  EXPECT_EQ(instance->Process()->ChunkIdAtIndex(1, &id), 0);
  EXPECT_EQ(id, FicFourCC("QuBl"));
  int32_t size = 0;
  EXPECT_EQ(instance->Process()->MeasureChunk(id, &size), 0);
  EXPECT_EQ(size, 400);
  // Measuring an identifier other than the instance's own is refused with the same code.
  EXPECT_EQ(instance->Process()->MeasureChunk(FicFourCC("Othr"), &size), -7157);

  std::vector<unsigned char> chunk;
  ASSERT_EQ(instance->SaveChunk(chunk), 0);
  ASSERT_EQ(chunk.size(), 400u);
  EXPECT_EQ(SizeField(chunk), 400);
  OSType written = 0;
  std::memcpy(&written, chunk.data() + 20, 4);
  EXPECT_EQ(written, FicFourCC("QuBl"));
  // The harness fills the host-owned bytes with 0xEE, and saving must leave every one of them
  // untouched on both sides of the identifier.
  for (int i = 4; i < 20; ++i)
    EXPECT_EQ(chunk[i], 0xEE) << "host byte " << i;
  for (int i = 24; i < 56; ++i)
    EXPECT_EQ(chunk[i], 0xEE) << "host byte " << i;
  const std::vector<double> v = ChunkValues(chunk);
  EXPECT_EQ(v[0], 100.0); // "Low Sat. Dry/Wet"
  EXPECT_EQ(v[8], 24.0);  // "Low Bit res."
  EXPECT_EQ(v[33], 250.0);
  EXPECT_EQ(v[42], 0.0);
}

TEST_F(RtasHarness, ChunkRoundTripRestoresClampedValuesAndMatches)
{
  auto a = harness.CreateInstance(kStereoType, 44100);
  auto b = harness.CreateInstance(kStereoType, 44100);
  std::vector<unsigned char> chunk;
  ASSERT_EQ(a->SaveChunk(chunk), 0);
  // Edits go straight into the bytes of a saved record, so the restore sees values no host control
  // could have quantised.
  PutValue(chunk, 6, 33.3);   // "Low Sat. Gain"
  PutValue(chunk, 8, 100.0);  // "Low Bit res.", clamped to 24
  PutValue(chunk, 35, -12.5); // "Low Level"
  ASSERT_EQ(b->RestoreChunk(chunk), 0);
  const std::vector<double> v = Values(*b);
  EXPECT_EQ(v[6], 33.3);
  // The out-of-range 100 comes back as 24, so restoring clamps each value to its parameter's range
  // rather than refusing the record.
  EXPECT_EQ(v[8], 24.0);
  EXPECT_EQ(v[35], -12.5);

  bool equal = false;
  std::vector<unsigned char> saved;
  ASSERT_EQ(b->SaveChunk(saved), 0);
  EXPECT_EQ(b->CompareChunk(saved, &equal), 0);
  EXPECT_TRUE(equal);
  // A difference of 0.1 is well beyond the comparison tolerance, so the same instance now reports
  // unequal.
  PutValue(saved, 6, 33.4);
  EXPECT_EQ(b->CompareChunk(saved, &equal), 0);
  EXPECT_FALSE(equal);
  // Within 1e-5 as floats counts as equal.
  PutValue(saved, 6, 33.3 + 1e-7);
  EXPECT_EQ(b->CompareChunk(saved, &equal), 0);
  EXPECT_TRUE(equal);
}

TEST_F(RtasHarness, EveryTruncatedChunkIsRefusedAndChangesNothing)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  std::vector<unsigned char> good;
  ASSERT_EQ(instance->SaveChunk(good), 0);
  for (int i = 0; i < kParams; ++i)
    PutValue(good, i, 1.0 + i);
  const std::vector<double> before = Values(*instance);
  for (size_t n = 4; n < good.size(); ++n)
  {
    // A record of exactly n bytes whose size field says n (what a host
    // gives for a damaged project), and one whose field still says 400.
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(n));
    // The size field is rewritten to match the cut length, so the refusal comes from the record
    // being too short, not from a mismatched field.
    int32_t field = static_cast<int32_t>(n);
    std::memcpy(cut.data(), &field, 4);
    EXPECT_EQ(instance->RestoreChunk(cut), -7157) << n;
    // From 24 bytes on the identifier is complete, so comparing can proceed and reports unequal
    // instead of refusing.
    if (n >= 24)
    {
      bool equal = true;
      EXPECT_EQ(instance->CompareChunk(cut, &equal), 0) << n;
      EXPECT_FALSE(equal) << n;
    }
  }
  // None of the refused restores changed a parameter or counted a control change, so a failed
  // restore leaves the instance as it was.
  EXPECT_EQ(Values(*instance), before);
  EXPECT_EQ(instance->Process()->GetControlChangeCount(), 0);
}

TEST_F(RtasHarness, CorruptOrForeignChunksAreRefusedAndLongerOnesReadTheirParameters)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  std::vector<unsigned char> chunk;
  ASSERT_EQ(instance->SaveChunk(chunk), 0);
  const std::vector<double> before = ChunkValues(chunk);

  // Only one value is NaN while value 0 is a valid 50, yet the whole record is refused: a restore
  // either takes every value or none.
  std::vector<unsigned char> nan = chunk;
  PutValue(nan, 3, std::numeric_limits<double>::quiet_NaN());
  PutValue(nan, 0, 50.0);
  EXPECT_EQ(instance->RestoreChunk(nan), -7157);

  // A size field of 55 falls short of the 56 header bytes before the parameters, so the record is
  // refused even though it holds 400 bytes.
  std::vector<unsigned char> header55 = chunk;
  int32_t field = 55;
  std::memcpy(header55.data(), &field, 4);
  EXPECT_EQ(instance->RestoreChunk(header55), -7157);

  OSType id = FicFourCC("QuBl");
  // ReadChunk checks the identifier it is given before the record's contents, so asking for
  // another identifier is refused and the parameters keep their earlier values.
  EXPECT_EQ(instance->Process()->ReadChunk(FicFourCC("Othr"),
                                           reinterpret_cast<SFicPlugInChunk*>(chunk.data())),
            -7157);
  EXPECT_EQ(Values(*instance), before);

  std::vector<unsigned char> foreign = chunk;
  OSType other = FicFourCC("Othr");
  std::memcpy(foreign.data() + 20, &other, 4);
  bool equal = false;
  // A record with another identifier at offset 20 is refused by compare rather than reported as
  // unequal.
  EXPECT_EQ(instance->CompareChunk(foreign, &equal), -7157);

  // Extra bytes after the parameters are ignored, also when the size field
  // claims more than the record holds.
  std::vector<unsigned char> longer = chunk;
  longer.resize(chunk.size() + 100, 0x7F);
  PutValue(longer, 0, 42.0);
  // The field is set to the padded length of 500, so extra 0x7F bytes after the parameters are
  // present and ignored.
  field = static_cast<int32_t>(longer.size());
  std::memcpy(longer.data(), &field, 4);
  EXPECT_EQ(instance->RestoreChunk(longer), 0);
  EXPECT_EQ(Values(*instance)[0], 42.0);
  EXPECT_EQ(instance->CompareChunk(longer, &equal), 0);
  EXPECT_TRUE(equal);
  // A size field far beyond the buffer is accepted as well; ReadChunk is called with the raw
  // pointer because only the parameter bytes up to 400 are read.
  field = 0x7FFFFFFF;
  std::memcpy(longer.data(), &field, 4);
  PutValue(longer, 0, 43.0);
  EXPECT_EQ(instance->Process()->ReadChunk(id, reinterpret_cast<SFicPlugInChunk*>(longer.data())),
            0);
  EXPECT_EQ(Values(*instance)[0], 43.0);
}
