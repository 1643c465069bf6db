// The parameter state chunk, state comparison and presets.

#include "CorePlugFixture.h"
#include "ParamValueChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// With 43 parameters the chunk takes 43 * 8 = 344 bytes.
constexpr int kParams = 43;

// A plug with 43 double parameters over [-10, 10], parameter i at i * 0.1 - 2.
std::unique_ptr<EffectOfflineAdapter> MakeStatePlug(int nPresets = 1)
{
  // The start values run from -2 to 2.2, all distinct and inside [-10, 10].
  auto plug = MakeTestPlug(kParams, "1-1 2-2", nPresets);
  for (int i = 0; i < kParams; ++i)
    plug->GetParam(i)->SetupDouble("p", i * 0.1 - 2.0, -10.0, 10.0, 0.001);
  return plug;
}

std::vector<double> Values(const IPlugBase& plug)
{
  std::vector<double> v;
  for (int i = 0; i < plug.NParams(); ++i)
    v.push_back(plug.GetParam(i)->Value());
  return v;
}

// The value is written straight into mValue, with no rounding and no change note.
void SetAll(IPlugBase& plug, double value)
{
  for (int i = 0; i < plug.NParams(); ++i)
    plug.GetParam(i)->mValue = value;
}
} // namespace

// Each value is an 8-byte little-endian double in parameter order. Parameter 5 at 1/3 shows values
// return exactly, not rounded to the 0.001 step. Reading returns the position after the chunk and
// notes each index in order as restoring.
TEST(StateChunk, RoundTripIsExactAndLittleEndian)
{
  auto plug = MakeStatePlug();
  plug->GetParam(5)->mValue = 1.0 / 3.0;
  const std::vector<double> saved = Values(*plug);

  StateBlob blob;
  ASSERT_TRUE(plug->SerializeParamValues(&blob));
  ASSERT_EQ(blob.Size(), 344);
  ASSERT_EQ(ParamValueChunk::Size(kParams), 344);
  // Parameter 0 holds -2.0: 0xC000000000000000, least significant byte first.
  const uint8_t minusTwo[8] = {0, 0, 0, 0, 0, 0, 0, 0xC0};
  EXPECT_EQ(std::memcmp(blob.Data(), minusTwo, 8), 0);

  SetAll(*plug, 0.0);
  // The log is cleared so that only the restore notes are counted.
  plug->mParamChanges.clear();
  EXPECT_EQ(plug->UnserializeParams(&blob, 0), 344);
  EXPECT_EQ(Values(*plug), saved);
  ASSERT_EQ(plug->mParamChanges.size(), static_cast<size_t>(kParams));
  for (int i = 0; i < kParams; ++i)
  {
    EXPECT_EQ(plug->mParamChanges[i].mParamIdx, i);
    EXPECT_TRUE(plug->mParamChanges[i].mRestoring);
  }
}

// WriteState appends, so the blob holds two chunks. Reading at 344 loads the second and returns
// 688.
TEST(StateChunk, SecondChunkInOneBlob)
{
  auto plug = MakeStatePlug();
  StateBlob blob;
  plug->WriteState(&blob);
  SetAll(*plug, 4.5);
  plug->WriteState(&blob);
  SetAll(*plug, 0.0);
  EXPECT_EQ(plug->ReadState(&blob, 344), 688);
  EXPECT_EQ(plug->GetParam(42)->Value(), 4.5);
}

TEST(StateChunk, OutOfRangeValuesAreClamped)
{
  auto plug = MakeStatePlug();
  StateBlob blob;
  for (int i = 0; i < kParams; ++i)
    blob.PutDouble(i == 0 ? 1e9 : (i == 1 ? -1e9 : 1.0));
  // Out-of-range values are clamped, 1e9 to 10 and -1e9 to -10, and the chunk still loads.
  EXPECT_EQ(plug->UnserializeParams(&blob, 0), 344);
  EXPECT_EQ(plug->GetParam(0)->Value(), 10.0);
  EXPECT_EQ(plug->GetParam(1)->Value(), -10.0);
}

// Each case must return -1 and leave values and the change log untouched. A chunk that is short,
// empty, starts outside the blob or holds a non-finite value is rejected as a whole.
TEST(StateChunk, DamagedChunksChangeNothingAndNotifyNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char* mWhat;
    int mBytes;    // bytes of the chunk kept
    int mBadIndex; // value replaced by mBad, or -1
    double mBad;
    int mPosition;
  };
  const Case cases[] = {
      {"340 bytes", 340, -1, 0.0, 0},
      {"empty", 0, -1, 0.0, 0},
      {"position past the end", 344, -1, 0.0, 8},
      {"negative position", 344, -1, 0.0, -1},
      {"NaN in the middle", 344, 20, nan, 0},
      {"infinity last", 344, 42, inf, 0},
      {"minus infinity first", 344, 0, -inf, 0},
  };
  for (const Case& c : cases)
  {
    auto plug = MakeStatePlug();
    const std::vector<double> before = Values(*plug);
    StateBlob blob;
    for (int i = 0; i < kParams; ++i)
      blob.PutDouble(i == c.mBadIndex ? c.mBad : 3.0);
    // Resize cuts the 344 written bytes down to mBytes.
    blob.Resize(c.mBytes);
    EXPECT_EQ(plug->UnserializeParams(&blob, c.mPosition), -1) << c.mWhat;
    EXPECT_EQ(Values(*plug), before) << c.mWhat;
    EXPECT_TRUE(plug->mParamChanges.empty()) << c.mWhat;
  }
}

// With no parameters the chunk is empty. Writing succeeds and reading returns position 0.
TEST(StateChunk, NoParametersWritesNothing)
{
  auto plug = MakeTestPlug(0, "1-1", 1);
  StateBlob blob;
  EXPECT_TRUE(plug->SerializeParamValues(&blob));
  EXPECT_EQ(blob.Size(), 0);
  EXPECT_EQ(plug->UnserializeParams(&blob, 0), 0);
}

// StateEquals compares parameter i with values[start + i]. Adding 1e-6 still counts as equal and
// adding 1e-4 does not. Start 0 reads the two 99 fillers as parameter values, so the comparison
// fails.
TEST(StateEquals, ComparesInSinglePrecision)
{
  auto plug = MakeStatePlug();
  std::vector<double> values(2 + kParams, 99.0);
  for (int i = 0; i < kParams; ++i)
    values[2 + i] = plug->GetParam(i)->Value();
  EXPECT_TRUE(plug->StateEquals(values.data(), 2));
  values[2 + 7] += 0.000001;
  EXPECT_TRUE(plug->StateEquals(values.data(), 2));
  values[2 + 7] += 0.0001;
  EXPECT_FALSE(plug->StateEquals(values.data(), 2));
  EXPECT_FALSE(plug->StateEquals(values.data(), 0));
}

// AddDefaultPresets fills unfilled slots in order with the current 344-byte state. A null name
// gives "Empty". Out-of-range names give "".
TEST(Presets, DefaultPresetsFillUnfilledSlotsInOrder)
{
  auto plug = MakeStatePlug(3);
  EXPECT_STREQ(plug->PresetName(0), "empty");
  EXPECT_FALSE(plug->GetPreset(0)->mFilled);
  plug->AddDefaultPresets(nullptr, 2);
  EXPECT_STREQ(plug->PresetName(0), "Empty");
  EXPECT_STREQ(plug->PresetName(1), "Empty");
  EXPECT_EQ(plug->GetPreset(1)->mState.Size(), 344);
  EXPECT_FALSE(plug->GetPreset(2)->mFilled);
  plug->AddDefaultPresets("-", 5); // one slot left: the other rounds do nothing
  EXPECT_STREQ(plug->PresetName(2), "-");
  EXPECT_STREQ(plug->PresetName(-1), "");
  EXPECT_STREQ(plug->PresetName(3), "");
}

// An index outside the list returns false, keeps the values and counts no load.
TEST(Presets, IndexOutsideTheListChangesNothing)
{
  auto plug = MakeStatePlug(1);
  plug->AddDefaultPresets("-", 1);
  SetAll(*plug, 1.0);
  EXPECT_FALSE(plug->LoadPreset(1));
  EXPECT_FALSE(plug->LoadPreset(-1));
  EXPECT_EQ(plug->GetParam(0)->Value(), 1.0);
  EXPECT_EQ(plug->mPresetLoadedCount, 0);
}

// Loading an unfilled slot stores the current state in it, names it "user preset 3" here and makes
// it current. The later load restores 2.5.
TEST(Presets, UnfilledPresetStoresTheCurrentStateAsUserPreset)
{
  auto plug = MakeStatePlug(4);
  plug->GetPreset(0)->SetName("user preset 1");
  plug->GetPreset(1)->SetName("my user preset");
  SetAll(*plug, 2.5);
  EXPECT_TRUE(plug->LoadPreset(3));
  EXPECT_STREQ(plug->PresetName(3), "user preset 3");
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 3);
  EXPECT_EQ(plug->GetPreset(3)->mState.Size(), 344);

  SetAll(*plug, -1.0);
  EXPECT_TRUE(plug->LoadPreset(3));
  EXPECT_EQ(plug->GetParam(10)->Value(), 2.5);
}

// Preset 0 is cut to 340 bytes, so loading it fails as a whole. The values and change log stay as
// they were, slot 1 stays current and the load count does not move.
TEST(Presets, DamagedPresetLoadsNothing)
{
  auto plug = MakeStatePlug(2);
  plug->AddDefaultPresets("-", 2);
  plug->LoadPreset(1);
  plug->GetPreset(0)->mState.Resize(340);
  SetAll(*plug, 6.0);
  plug->mParamChanges.clear();
  const int loadedBefore = plug->mPresetLoadedCount;
  EXPECT_FALSE(plug->LoadPreset(0));
  EXPECT_EQ(plug->GetParam(0)->Value(), 6.0);
  EXPECT_EQ(plug->GetParam(42)->Value(), 6.0);
  EXPECT_TRUE(plug->mParamChanges.empty());
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 1);
  EXPECT_EQ(plug->mPresetLoadedCount, loadedBefore);
}

TEST(Presets, PlugWithoutParametersCannotLoadAFilledPreset)
{
  auto plug = MakeTestPlug(0, "1-1", 1);
  plug->AddDefaultPresets("-", 1);
  // The filled preset of a plug with no parameters still does not load.
  EXPECT_FALSE(plug->LoadPreset(0));
}

TEST(Presets, LongNamesAreCut)
{
  auto plug = MakeStatePlug(1);
  const std::string name(400, 'p');
  plug->AddDefaultPresets(name.c_str(), 1);
  // A 400-character preset name is kept to 255 characters.
  EXPECT_EQ(std::strlen(plug->PresetName(0)), 255u);
}
