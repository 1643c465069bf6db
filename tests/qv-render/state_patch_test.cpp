/*
 * Exercises patching of a stored parameter state, laid out as one 8-byte double per parameter
 * followed by a 32-bit bypass flag. PatchParameterState must write only the listed values and,
 * when asked, the flag. It must refuse any mismatch without touching a byte. ReadStoredValue reads
 * one value back under the same size check, and ParameterStateSize gives the layout's length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "state_patch.h"

namespace
{

using qvrender::PlainValue;

// Copies the doubles in memory order and then the flag, so three values make 3 * 8 + 4 = 28 bytes.
std::vector<char> StateOf(const std::vector<double>& values, std::int32_t bypass)
{
  std::vector<char> s(values.size() * 8 + 4);
  std::memcpy(s.data(), values.data(), values.size() * 8);
  std::memcpy(s.data() + values.size() * 8, &bypass, 4);
  return s;
}

TEST(QvRenderStatePatch, ReplacesOnlyTheGivenValuesAndTheFlag)
{
  auto state = StateOf({1.0, 2.0, 3.0}, 0);
  std::string error;
  // The stored count of 3 must match the 28-byte state, and the pairs are (index, value) in any
  // order. With setBypass true, the last bool becomes the stored flag, here 1.
  ASSERT_TRUE(qvrender::PatchParameterState(state, 3, {{2, 30.5}, {0, -4.0}}, true, true, error))
      << error;
  EXPECT_EQ(state, StateOf({-4.0, 2.0, 30.5}, 1));

  // An empty value list with setBypass true rewrites only the flag, from 1 back to 0.
  ASSERT_TRUE(qvrender::PatchParameterState(state, 3, {}, true, false, error));
  EXPECT_EQ(state, StateOf({-4.0, 2.0, 30.5}, 0));

  // Without setBypass the stored flag stays, whatever it holds.
  auto flagged = StateOf({1.0}, 2);
  ASSERT_TRUE(qvrender::PatchParameterState(flagged, 1, {{0, 0.5}}, false, false, error));
  EXPECT_EQ(flagged, StateOf({0.5}, 2));
}

TEST(QvRenderStatePatch, RefusesWithoutChangingAnything)
{
  struct Case
  {
    std::vector<char> state;
    std::size_t stored;
    std::vector<PlainValue> values;
  };
  // Each case fails a different check. The sizes are 20 and 36 bytes against 28 expected, and id 2
  // is out of range when only ids 0 and 1 exist. The empty state has fewer than the 4 bytes even
  // zero values need. In the third case the valid first pair must not be applied either, so a
  // refusal is all or nothing.
  const Case cases[] = {
      {StateOf({1.0, 2.0}, 0), 3, {{0, 9.0}}},           // state shorter than the layout
      {StateOf({1.0, 2.0, 3.0, 4.0}, 0), 3, {{0, 9.0}}}, // longer
      {StateOf({1.0, 2.0}, 0), 2, {{0, 9.0}, {2, 9.0}}}, // second id outside the chunk
      {{}, 0, {{0, 1.0}}},
  };
  for (const Case& c : cases)
  {
    // Work on a copy so c.state stays the reference for the unchanged check.
    auto state = c.state;
    std::string error;
    EXPECT_FALSE(qvrender::PatchParameterState(state, c.stored, c.values, true, true, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(state, c.state) << "a refused patch must leave the state as it was";
  }
}

TEST(QvRenderStatePatch, ReadsStoredValuesBack)
{
  const auto state = StateOf({0.25, 250.0}, 1);
  double v = 0;
  // Stored count 2 matches the 20-byte state, and index 1 is the second double.
  ASSERT_TRUE(qvrender::ReadStoredValue(state, 2, 1, v));
  EXPECT_EQ(v, 250.0);
  // Index 2 is past the two values.
  EXPECT_FALSE(qvrender::ReadStoredValue(state, 2, 2, v));
  // A count of 3 expects 28 bytes, not 20, so even index 0 is refused.
  EXPECT_FALSE(qvrender::ReadStoredValue(state, 3, 0, v));
  // 43 * 8 + 4 = 348.
  EXPECT_EQ(qvrender::ParameterStateSize(43), 348u);
}

} // namespace
