// Preset makers, preset-list operations and the preset bank blob.

#include "PluginSnapshot.h"
#include "PresetTestPlugs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace presettest;

namespace
{
// Reads the state as consecutive 8-byte doubles from offset 0. A trailing piece shorter than 8
// bytes is skipped, so a 20-byte state yields two values.
std::vector<double> StateValues(const PresetSlot* slot)
{
  std::vector<double> values;
  // The bound p + 8 <= Size keeps each GetDouble inside the state, and an empty state gives an
  // empty vector.
  for (int p = 0; p + 8 <= slot->mState.Size(); p += 8)
  {
    double v = 0.0;
    slot->mState.GetDouble(&v, p);
    values.push_back(v);
  }
  return values;
}

// Copies the state's raw bytes so they can be compared exactly. A null Data() pointer gives an
// empty vector instead of a range built from null.
std::vector<unsigned char> StateBytes(const PresetSlot* slot)
{
  const unsigned char* data = slot->mState.Data();
  return data ? std::vector<unsigned char>(data, data + slot->mState.Size())
              : std::vector<unsigned char>();
}

// Builds a blob holding only the first n bytes of blob, so the readers can be fed every truncation
// of a serialized bank.
StateBlob Prefix(const StateBlob& blob, int n)
{
  StateBlob cut;
  cut.PutBytes(blob.Data(), n);
  return cut;
}

// Three presets with different states: made from values, from named values,
// and one never filled.
std::unique_ptr<PresetTestPlug> ThreeParamPlugWithPresets()
{
  // The third slot stays unfilled, so round trips also cover a preset with no state.
  auto plug = MakeThreeParamPlug();
  plug->MakePresetFromValues("Warm", 1, 7, -3.5);
  // One pair: parameter 2 gets 12.0, while parameters 0 and 1 keep their current 1 and 3.
  plug->MakePresetFromNamedParams("Hot", 1, 2, 12.0);
  return plug;
}
} // namespace

TEST(PresetMakers, ValuesFollowEachParametersKind)
{
  // The three parameters are a bool, an int and a double, with current values 1, 3 and -6. Every
  // expectation below relies on these.
  auto plug = MakeThreeParamPlug();
  // true becomes 1.0 and 7.9 becomes 7.0, each following its parameter's kind.
  plug->MakePresetFromValues("Typed", true, 7.9, -3.5);
  EXPECT_TRUE(plug->GetPreset(0)->mFilled);
  EXPECT_STREQ(plug->GetPreset(0)->mName, "Typed");
  // The int parameter takes the value as a whole number, as it would have
  // read an int.
  EXPECT_EQ(StateValues(plug->GetPreset(0)), (std::vector<double>{1.0, 7.0, -3.5}));
  // Values are stored as given: not clamped.
  plug->MakePresetFromValues("Raw", 0, 99, 500.0);
  // 99 and 500 lie beyond the int's top of 10 and the double's top of 12, yet the stored state
  // keeps them.
  EXPECT_EQ(StateValues(plug->GetPreset(1)), (std::vector<double>{0.0, 99.0, 500.0}));
}

TEST(PresetMakers, ValuesThatAreNotNumbersOrTheWrongCountAreRefused)
{
  auto plug = MakeThreeParamPlug();
  // Two values for three parameters: the preset stays unfilled, so the next maker still finds slot
  // 0 free.
  plug->MakePresetFromValues("Short", 1, 2); // one value missing
  EXPECT_FALSE(plug->GetPreset(0)->mFilled);
  // This lands in slot 0 because the refused call took no slot. 0 is stored, while NaN and
  // infinity give way to the current 3 and -6.
  plug->MakePresetFromValues("NaN", 0, std::nan(""), std::numeric_limits<double>::infinity());
  // Values that are not finite keep the current value.
  EXPECT_EQ(StateValues(plug->GetPreset(0)), (std::vector<double>{0.0, 3.0, -6.0}));
}

TEST(PresetMakers, NamedValuesKeepTheCurrentValueOfParametersNotNamed)
{
  auto plug = MakeThreeParamPlug();
  // The pair count is 1, then comes the pair (2, 6.5).
  plug->MakePresetFromNamedParams("Only level", 1, 2, 6.5);
  EXPECT_EQ(StateValues(plug->GetPreset(0)), (std::vector<double>{1.0, 3.0, 6.5}));
  // Two pairs name parameter 1, (1, 4) then (1, 9); the later pair wins, giving 9.
  plug->MakePresetFromNamedParams("Twice", 2, 1, 4, 1, 9);
  EXPECT_EQ(StateValues(plug->GetPreset(1)), (std::vector<double>{1.0, 9.0, -6.0}));
  // The test expects the value 9.999e-08 to leave parameter 2 at its current -6.0 instead of being
  // stored.
  plug->MakePresetFromNamedParams("Sentinel", 1, 2, 9.999e-08);
  EXPECT_EQ(StateValues(plug->GetPreset(2)), (std::vector<double>{1.0, 3.0, -6.0}));
}

TEST(PresetMakers, NamedValuesIgnoreBadIndicesAndValuesThatAreNotNumbers)
{
  auto plug = MakeThreeParamPlug();
  // Four pairs: indices -1 and 3 fall outside 0..2 and parameter 1 gets NaN, so only (2, 1.5)
  // applies. The preset is still filled.
  plug->MakePresetFromNamedParams("Bad", 4, -1, 5.0, 3, 5.0, 1, std::nan(""), 2, 1.5);
  EXPECT_EQ(StateValues(plug->GetPreset(0)), (std::vector<double>{1.0, 3.0, 1.5}));
  // A pair count that does not match the pairs given does nothing.
  plug->MakePresetFromNamedParams("Miscounted", 3, 1, 5);
  // The count says 3 but one pair is given, so slot 1 stays free.
  EXPECT_FALSE(plug->GetPreset(1)->mFilled);
}

TEST(PresetMakers, EachMakerTakesTheNextFreePresetAndStopsWhenFull)
{
  auto plug = MakeThreeParamPlug();
  // A 24-byte state of three doubles, matching the plug-in's own state size.
  StateBlob state;
  state.PutDouble(0.0);
  state.PutDouble(1.0);
  state.PutDouble(2.0);
  plug->MakePresetFromValues("A", 1, 1, 1.0);
  plug->MakePresetFromStateBlob("B", &state);
  // A pair count of zero still takes a slot and stores the current values under the name.
  plug->MakePresetFromNamedParams("C", 0);
  // The snapshot is taken once every slot is filled; the two makers after it must leave the
  // plug-in as it was.
  const PluginSnapshot full(*plug);
  plug->MakePresetFromValues("D", 0, 0, 0.0);
  plug->MakePresetFromBlob("E", "AAAA", 3);
  EXPECT_TRUE(full.Matches(*plug));
  EXPECT_STREQ(plug->PresetName(0), "A");
  EXPECT_STREQ(plug->PresetName(1), "B");
  EXPECT_STREQ(plug->PresetName(2), "C");
  // The given state blob lands unchanged in slot 1.
  EXPECT_EQ(StateValues(plug->GetPreset(1)), (std::vector<double>{0.0, 1.0, 2.0}));
}

TEST(PresetMakers, Base64BlobsAreDecodedToTheGivenSize)
{
  struct Case
  {
    const char* mText;
    int mSize;
    std::vector<unsigned char> mState;
  };
  // Each case gives the text, the size asked for and the bytes expected. A larger size pads with
  // zeros (4 decoded bytes at size 6 give two zero bytes), a smaller one cuts, and a negative size
  // yields an empty state.
  const Case cases[] = {
      {"AAECAw==", 4, {0, 1, 2, 3}}, {"AAECAw==", 6, {0, 1, 2, 3, 0, 0}}, {"AAECAw==", 2, {0, 1}},
      {"AAE*CAw==", 3, {0, 1, 0}}, // decoding stops at a character outside the alphabet
      {"AAECAw==", -5, {}},
  };
  for (const Case& c : cases)
  {
    // A fresh plug-in with one preset slot for each case, so every blob lands in slot 0.
    auto plug = MakeThreeParamPlug(false, 1);
    plug->MakePresetFromBlob("Blob", c.mText, c.mSize);
    // Every case fills the preset, even the one whose state ends empty.
    EXPECT_TRUE(plug->GetPreset(0)->mFilled) << c.mText;
    EXPECT_EQ(StateBytes(plug->GetPreset(0)), c.mState) << c.mText << " " << c.mSize;
  }
}

TEST(PresetList, FillEmptyPresetsGivesTheRestTheCurrentState)
{
  auto plug = MakeThreeParamPlug();
  plug->MakePresetFromValues("First", 0, 1, 2.0);
  // Slot 0 is already filled, so only slots 1 and 2 get the name "Empty" and the current 1, 3, -6.
  plug->FillEmptyPresets();
  for (int i = 1; i < 3; ++i)
  {
    EXPECT_STREQ(plug->PresetName(i), "Empty");
    EXPECT_EQ(StateValues(plug->GetPreset(i)), (std::vector<double>{1.0, 3.0, -6.0}));
  }
  // 24 bytes is three parameters times 8 bytes per double.
  EXPECT_TRUE(EveryPresetHoldsOneState(*plug, 24));
}

TEST(PresetList, DropEmptyPresetsKeepsTheFilledOnesInOrder)
{
  struct Case
  {
    int mCurrentBefore;
    int mCurrentAfter;
  };
  // {filled, empty, filled, empty}: an index that still designates a preset
  // stays; one past the shortened list moves to its last preset.
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{3, 1}, Case{2, 1}})
  {
    auto plug = MakeThreeParamPlug(false, 4);
    plug->GetPreset(0)->SetName("keep 0");
    plug->GetPreset(2)->SetName("keep 2");
    plug->AddDefaultPresets(nullptr, 1);
    // Slot 2 is marked filled by hand and given the current state, so it survives the drop.
    plug->GetPreset(2)->mFilled = true;
    plug->WriteState(&plug->GetPreset(2)->mState);
    // The load comes before the clearing below, so slots 1 and 3 end empty even if loading one of
    // them stored a state in it.
    plug->LoadPreset(c.mCurrentBefore);
    plug->GetPreset(1)->mFilled = plug->GetPreset(3)->mFilled = false;
    plug->GetPreset(1)->mState.Clear();
    plug->GetPreset(3)->mState.Clear();
    // {filled, empty, filled, empty} shrinks to two presets. For example, current 3 is past the
    // new last index 1 and moves to 1, while current 1 stays 1 and now designates the former
    // preset 2.
    plug->DropEmptyPresets();
    ASSERT_EQ(plug->NPresets(), 2);
    EXPECT_STREQ(plug->PresetName(0), "Empty");
    EXPECT_STREQ(plug->PresetName(1), "keep 2");
    EXPECT_EQ(plug->GetCurrentPresetIdx(), c.mCurrentAfter) << c.mCurrentBefore;
  }
  auto none = MakeThreeParamPlug(false, 2);
  // Both slots are unfilled, so the list becomes empty: the current index falls to 0 and loading
  // index 0 fails.
  none->DropEmptyPresets();
  EXPECT_EQ(none->NPresets(), 0);
  EXPECT_EQ(none->GetCurrentPresetIdx(), 0);
  EXPECT_FALSE(none->LoadPreset(0));
}

TEST(PresetList, LoadPresetByNameIsExactAndTakesTheFirstMatch)
{
  auto plug = MakeThreeParamPlug();
  plug->MakePresetFromValues("Same", 0, 1, 1.0);
  plug->MakePresetFromValues("Same", 1, 2, 2.0);
  plug->MakePresetFromValues("Other", 1, 3, 3.0);
  // Matching is case-sensitive, so "same" does not find "Same".
  EXPECT_FALSE(plug->LoadPresetByName("same"));
  EXPECT_FALSE(plug->LoadPresetByName(""));
  EXPECT_FALSE(plug->LoadPresetByName(nullptr));
  EXPECT_FALSE(plug->LoadPresetByName("Missing"));
  // "Other" sits in slot 2.
  ASSERT_TRUE(plug->LoadPresetByName("Other"));
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 2);
  // Two presets are named "Same" and the first one, slot 0, is chosen; parameter 1 taking 1.0
  // rather than slot 1's 2.0 confirms it.
  ASSERT_TRUE(plug->LoadPresetByName("Same"));
  EXPECT_EQ(plug->GetCurrentPresetIdx(), 0);
  EXPECT_EQ(plug->GetParam(1)->Value(), 1.0);
}

TEST(PresetList, ModifyCurrentPresetReplacesItsStateAndMayRenameIt)
{
  auto plug = MakeThreeParamPlug();
  plug->MakePresetFromValues("Warm", 1, 7, -3.5);
  plug->LoadPreset(0);
  // Changing parameter 1 after the load makes the state to be stored {1, 2, -3.5}, which differs
  // from the preset.
  plug->GetParam(1)->Set(2.0);
  // A null name keeps "Warm" and rewrites only the state.
  plug->ModifyCurrentPreset(nullptr);
  EXPECT_STREQ(plug->PresetName(0), "Warm");
  EXPECT_EQ(StateValues(plug->GetPreset(0)), (std::vector<double>{1.0, 2.0, -3.5}));
  plug->ModifyCurrentPreset("Warmer");
  EXPECT_STREQ(plug->PresetName(0), "Warmer");
  EXPECT_TRUE(EveryPresetHoldsOneState(*plug, 24));

  // An unfilled current preset becomes filled, so that the next load reads
  // it instead of appending a second state.
  auto fresh = MakeThreeParamPlug();
  fresh->ModifyCurrentPreset("Mine");
  EXPECT_TRUE(fresh->GetPreset(0)->mFilled);
  EXPECT_TRUE(fresh->LoadPreset(0));
  EXPECT_STREQ(fresh->PresetName(0), "Mine");
  EXPECT_TRUE(EveryPresetHoldsOneState(*fresh, 24));

  // With no presets at all, the call has nothing to modify and adds no preset.
  auto none = MakeThreeParamPlug(false, 0);
  none->ModifyCurrentPreset("Nothing");
  EXPECT_EQ(none->NPresets(), 0);
}

TEST(PresetList, ParameterLoopsReachEveryParameter)
{
  auto plug = MakeThreeParamPlug();
  // One hook call per parameter with restoring set, then three more without it: six in all, for
  // indices 0, 1, 2, 0, 1, 2.
  plug->NotifyParamsChanged(true);
  plug->NotifyParamsChangedLive();
  ASSERT_EQ(plug->mParamChanges.size(), 6u);
  for (int i = 0; i < 6; ++i)
  {
    EXPECT_EQ(plug->mParamChanges[static_cast<size_t>(i)].mParamIdx, i % 3);
    EXPECT_EQ(plug->mParamChanges[static_cast<size_t>(i)].mRestoring, i < 3);
  }
  // One host edit per parameter carrying its normalised value. Parameter 1's 3 in 0..10 gives 0.3,
  // and parameter 2's -6 in -24..12 gives (-6 + 24) / 36 = 18/36.
  plug->InformHostOfEveryParam();
  ASSERT_EQ(plug->mHostCalls.size(), 3u);
  EXPECT_EQ(plug->mHostCalls[1].mCall, PresetTestPlug::HostCall::kEdit);
  EXPECT_DOUBLE_EQ(plug->mHostCalls[1].mValue, 0.3);
  EXPECT_DOUBLE_EQ(plug->mHostCalls[2].mValue, 18.0 / 36.0);
}

TEST(PresetBankBlob, RoundTripRestoresNamesFilledFlagsAndStates)
{
  auto source = ThreeParamPlugWithPresets();
  StateBlob blob;
  ASSERT_TRUE(source->SerializePresets(&blob));

  auto target = MakeThreeParamPlug();
  // Three filled "Old" presets that the blob must overwrite, down to marking slot 2 unfilled
  // again.
  target->MakePresetFromValues("Old", 0, 0, 0.0);
  target->MakePresetFromValues("Old", 0, 0, 0.0);
  target->MakePresetFromValues("Old", 0, 0, 0.0);
  target->LoadPreset(1);
  // The result is the position after the last byte read, here the whole blob.
  EXPECT_EQ(target->UnserializePresets(&blob, 0), blob.Size());
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_STREQ(target->PresetName(i), source->PresetName(i));
    EXPECT_EQ(target->GetPreset(i)->mFilled, source->GetPreset(i)->mFilled);
    EXPECT_EQ(StateBytes(target->GetPreset(i)), StateBytes(source->GetPreset(i)));
  }
  // The current preset (1) is loaded again from what the blob held.
  EXPECT_EQ(target->GetCurrentPresetIdx(), 1);
  // Slot 1 now holds "Hot", whose parameter 2 is 12.
  EXPECT_EQ(target->GetParam(2)->Value(), 12.0);
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24));
}

TEST(PresetBankBlob, StoredStatesTakeTheValuesAsTheParametersTookThem)
{
  auto source = MakeThreeParamPlug();
  source->MakePresetFromValues("Too loud", 1, 99, 500.0);
  StateBlob blob;
  source->SerializePresets(&blob);
  auto target = MakeThreeParamPlug();
  ASSERT_GT(target->UnserializePresets(&blob, 0), 0);
  // After the read the stored state holds 10 and 12, the values clamped as the parameters take
  // them, not the 99 and 500 written.
  EXPECT_EQ(StateValues(target->GetPreset(0)), (std::vector<double>{1.0, 10.0, 12.0}));
}

TEST(PresetBankBlob, EveryPrefixEndingInsideAPresetIsRefusedUnchanged)
{
  auto source = ThreeParamPlugWithPresets();
  StateBlob blob;
  source->SerializePresets(&blob);
  // Preset boundaries: after "Warm" (4 + 4 + 1 + 24) and after "Hot".
  const int boundaries[] = {0, 33, 65, blob.Size()};
  for (int n = 0; n <= blob.Size(); ++n)
  {
    auto target = MakeThreeParamPlug();
    // Gives the target a filled preset 0 that differs from the source's.
    target->MakePresetFromValues("Before", 0, 5, 5.0);
    target->LoadPreset(0);
    target->GetParam(1)->Set(4.0); // not what the preset holds
    // Cleared so that any hook call made during a refused read shows up below.
    target->mParamChanges.clear();
    const PluginSnapshot before(*target);
    const StateBlob cut = Prefix(blob, n);
    // Also covers n == 0, an empty blob, which is accepted as a boundary holding no presets.
    const int answer = target->UnserializePresets(&cut, 0);
    const bool atBoundary =
        std::find(std::begin(boundaries), std::end(boundaries), n) != std::end(boundaries);
    if (!atBoundary)
    {
      EXPECT_EQ(answer, -1) << n;
      EXPECT_TRUE(before.Matches(*target)) << n;
      EXPECT_TRUE(target->mParamChanges.empty()) << n;
      continue;
    }
    // Cut at a boundary: the presets it holds are filled, the others kept.
    EXPECT_EQ(answer, n);
    // Maps each boundary to the count of whole presets the cut holds: 0, 33, 65 and the full size
    // give 0, 1, 2 and 3.
    const int held = n == 0 ? 0 : (n == 33 ? 1 : (n == 65 ? 2 : 3));
    for (int i = 0; i < 3; ++i)
    {
      // Presets outside the cut keep the target's own names: "Before" in slot 0, "empty" in the
      // slots never filled.
      if (i < held)
        EXPECT_STREQ(target->PresetName(i), source->PresetName(i)) << n;
      else
        EXPECT_STREQ(target->PresetName(i), i == 0 ? "Before" : "empty") << n;
    }
    EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24)) << n;
  }
}

TEST(PresetBankBlob, DamagedNameLengthsAreRefusedUnchanged)
{
  auto source = ThreeParamPlugWithPresets();
  StateBlob good;
  source->SerializePresets(&good);
  // Negative, large, far past the data, or the blob's own size; INT_MIN also exercises sign
  // handling.
  const int32_t lengths[] = {-1, 256, 1000, INT_MAX, INT_MIN, good.Size()};
  for (int32_t len : lengths)
  {
    StateBlob bad;
    bad.PutBytes(good.Data(), good.Size());
    // The second preset's length field starts at 33.
    uint8_t* field = bad.Data() + 33;
    for (int i = 0; i < 4; ++i)
      field[i] = static_cast<uint8_t>(static_cast<uint32_t>(len) >> (8 * i));
    auto target = MakeThreeParamPlug();
    const PluginSnapshot before(*target);
    EXPECT_EQ(target->UnserializePresets(&bad, 0), -1) << len;
    EXPECT_TRUE(before.Matches(*target)) << len;
  }
}

TEST(PresetBankBlob, AStateThatIsNotANumberIsRefusedUnchanged)
{
  auto source = ThreeParamPlugWithPresets();
  StateBlob blob;
  source->SerializePresets(&blob);
  const double nan = std::nan("");
  // 33 + 4 + 3 + 1 is where Hot's state starts, and + 8 skips its first double.
  std::memcpy(blob.Data() + 33 + 4 + 3 + 1 + 8, &nan, 8); // second preset, second value
  auto target = MakeThreeParamPlug();
  const PluginSnapshot before(*target);
  EXPECT_EQ(target->UnserializePresets(&blob, 0), -1);
  EXPECT_TRUE(before.Matches(*target));
}

TEST(PresetBankBlob, NegativeStartOnlyReloadsTheCurrentPreset)
{
  auto plug = ThreeParamPlugWithPresets();
  plug->LoadPreset(1);
  plug->GetParam(1)->Set(0.0);
  StateBlob blob;
  // A negative start reads nothing and returns -1, but the current preset 1, "Hot", is still
  // reloaded.
  EXPECT_EQ(plug->UnserializePresets(&blob, -1), -1);
  // Hot left parameter 1 at its current 3, since its one pair names only parameter 2, so the
  // reload undoes the 0.0.
  EXPECT_EQ(plug->GetParam(1)->Value(), 3.0);
  EXPECT_STREQ(plug->PresetName(0), "Warm");
}

TEST(PresetBankBlob, ABlobWithMorePresetsIsReadAsFarAsThePluginHasPresets)
{
  auto source = ThreeParamPlugWithPresets();
  StateBlob blob;
  source->SerializePresets(&blob);
  auto target = MakeThreeParamPlug(false, 2);
  // With two slots, reading stops after the second preset and returns 65, the offset where the
  // third begins.
  EXPECT_EQ(target->UnserializePresets(&blob, 0), 65); // where the third preset starts
  EXPECT_STREQ(target->PresetName(1), "Hot");
}

TEST(PresetBankBlob, APresetMarkedUnfilledHoldsNoStateAndIsFilledOnceWhenLoaded)
{
  // Two parameters: "A" filled, then a preset with an empty name, unfilled.
  auto target = MakePlug(2, 2, false);
  // Fills both slots so the blob must overwrite them.
  target->MakePresetFromValues("X", 0.5, 0.5);
  target->MakePresetFromValues("Y", 0.5, 0.5);
  StateBlob blob;
  // Each preset holds an int32 name length, the name bytes, one flag byte, and then a state only
  // when the flag is 1.
  blob.PutInt32(1);
  blob.PutBytes("A", 1);
  blob.PutBytes("\1", 1);
  blob.PutDouble(0.25);
  blob.PutDouble(0.75);
  // The second preset has length 0, so no name bytes follow, then flag 0 and no state.
  blob.PutInt32(0);
  blob.PutBytes("\0", 1);
  // 4 + 1 + 1 + 16 + 4 + 1 = 27.
  ASSERT_EQ(blob.Size(), 27);
  EXPECT_EQ(target->UnserializePresets(&blob, 0), 27);
  EXPECT_STREQ(target->PresetName(1), "");
  EXPECT_FALSE(target->GetPreset(1)->mFilled);
  EXPECT_EQ(target->GetPreset(1)->mState.Size(), 0);
  // Loading the unfilled preset stores the current state in it and gives the empty name a default,
  // as checked next.
  EXPECT_TRUE(target->LoadPreset(1));
  EXPECT_STREQ(target->PresetName(1), "user preset 1");
  // 16 bytes is two parameters times 8.
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 16));
}

TEST(PresetBankBlob, OwnStateReaderIsPutBackWhenALaterPresetIsDamaged)
{
  auto source = MakeOwnStatePlug(3, 3);
  source->FillEmptyPresets();
  source->GetParam(0)->Set(0.9);
  // Preset 0 becomes "Changed" and holds parameter 0 at 0.9.
  source->ModifyCurrentPreset("Changed");
  StateBlob blob;
  source->SerializePresets(&blob);
  // Cut inside the last preset's state: the reader has applied the first
  // presets' values (and part of the last) before it fails.
  const StateBlob cut = Prefix(blob, blob.Size() - 4);

  auto target = MakeOwnStatePlug(3, 3);
  // 0.1 matches nothing the blob holds, so any partial apply would show.
  target->GetParam(0)->Set(0.1);
  const PluginSnapshot before(*target);
  // The reader fails on the cut state after applying earlier values, so the read must put every
  // parameter back.
  EXPECT_EQ(target->UnserializePresets(&cut, 0), -1);
  EXPECT_TRUE(before.Matches(*target));
  // The hook heard the values put back.
  ASSERT_FALSE(target->mParamChanges.empty());
  EXPECT_TRUE(target->mParamChanges.back().mRestoring);

  // The whole blob then reads in full, showing the refusal left the plug-in able to read it.
  EXPECT_EQ(target->UnserializePresets(&blob, 0), blob.Size());
  EXPECT_STREQ(target->PresetName(0), "Changed");
  EXPECT_EQ(target->GetParam(0)->Value(), 0.9);
}

TEST(PresetBankBlob, EveryPresetHoldsOneStateAfterAnySequence)
{
  auto plug = MakeThreeParamPlug(false, 4);
  StateBlob blob;
  plug->MakePresetFromValues("A", 1, 1, 1.0);
  plug->LoadPreset(2); // unfilled: stores the current state once
  plug->ModifyCurrentPreset("B");
  plug->SerializePresets(&blob);
  ASSERT_GT(plug->UnserializePresets(&blob, 0), 0);
  // Eight characters decode to 6 zero bytes, padded with zeros to 24.
  plug->MakePresetFromBlob("C", "AAAAAAAA", 24);
  // Loading the same preset twice must not append a second state.
  plug->LoadPreset(1);
  plug->LoadPreset(1);
  plug->ModifyCurrentPreset(nullptr);
  plug->FillEmptyPresets();
  blob.Clear();
  plug->SerializePresets(&blob);
  // Reads back the bank as serialized after every kind of change above.
  ASSERT_EQ(plug->UnserializePresets(&blob, 0), blob.Size());
  plug->LoadPresetByName("B");
  EXPECT_TRUE(EveryPresetHoldsOneState(*plug, 24));
}

TEST(PresetBankBlob, CheckStateStepsOverTheDefaultChunkWithoutApplyingIt)
{
  auto plug = MakeThreeParamPlug();
  StateBlob blob;
  blob.PutDouble(0.0);
  blob.PutDouble(9.0);
  blob.PutDouble(0.0);
  bool applied = true;
  // Returns 24, the position after the three doubles, without applying them.
  EXPECT_EQ(plug->CheckState(&blob, 0, &applied), 24);
  EXPECT_FALSE(applied);
  EXPECT_EQ(plug->GetParam(1)->Value(), 3.0);
  EXPECT_TRUE(plug->mParamChanges.empty());
  // From offset 8 only 16 of the 24 bytes remain, so the check fails.
  EXPECT_EQ(plug->CheckState(&blob, 8, &applied), -1);
  // The check mode ends with the call.
  EXPECT_EQ(plug->ReadState(&blob, 0), 24);
  // ReadState applies the middle double, 9.
  EXPECT_EQ(plug->GetParam(1)->Value(), 9.0);
}

TEST(PresetBankBlob, WhatSerializePresetsWritesReadsBack)
{
  // States of the wrong size from the byte makers are written unfilled.
  auto source = MakeThreeParamPlug(false, 4);
  StateBlob shortState;
  // Only 8 bytes where the plug-in's state takes 24.
  shortState.PutDouble(1.0);
  source->MakePresetFromValues("Good", 0, 4, 2.0);
  source->MakePresetFromStateBlob("Short", &shortState);
  source->MakePresetFromBlob("Empty blob", "", 0);
  // 32 characters decode to exactly 24 bytes.
  source->MakePresetFromBlob("Also good", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 24);
  StateBlob blob;
  ASSERT_TRUE(source->SerializePresets(&blob));
  auto target = MakeThreeParamPlug(false, 4);
  ASSERT_EQ(target->UnserializePresets(&blob, 0), blob.Size());
  // Slots 1 and 2 held states of the wrong size (8 and 0 bytes), so they read back unfilled while
  // keeping their names.
  EXPECT_TRUE(target->GetPreset(0)->mFilled);
  EXPECT_FALSE(target->GetPreset(1)->mFilled);
  EXPECT_FALSE(target->GetPreset(2)->mFilled);
  EXPECT_TRUE(target->GetPreset(3)->mFilled);
  EXPECT_STREQ(target->PresetName(2), "Empty blob");
  EXPECT_TRUE(EveryPresetHoldsOneState(*target, 24));

  // Checking an own state reader's presets changes nothing.
  auto own = MakeOwnStatePlug(3, 2);
  own->AddDefaultPresets("Own", 1);
  // Moves parameter 1 off the stored preset, so a check that applied a state would change it.
  own->GetParam(1)->Set(0.125);
  own->mParamChanges.clear();
  const PluginSnapshot before(*own);
  blob.Clear();
  // The snapshot afterwards shows that serializing left parameters and presets as they were.
  ASSERT_TRUE(own->SerializePresets(&blob));
  EXPECT_TRUE(before.Matches(*own));
}
