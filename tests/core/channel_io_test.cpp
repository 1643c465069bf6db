// The channel-I/O string, LegalIO and bus names.

#include "CorePlugFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// The expected input and output totals are the largest counts in any pair, never below 0: "-1-2"
// gives 0 inputs.
struct ChannelIOCase
{
  const char* mText;
  std::vector<std::pair<int, int>> mPairs;
  int mInputs;
  int mOutputs;
};

class ChannelIOParsing : public ::testing::TestWithParam<ChannelIOCase>
{
};
} // namespace

// Each string builds a parameterless plug; the pairs are checked in order before the totals.
TEST_P(ChannelIOParsing, GivesPairsAndChannelCounts)
{
  const ChannelIOCase& c = GetParam();
  auto plug = MakeTestPlug(0, c.mText);
  ASSERT_EQ(plug->NChannelIO(), static_cast<int>(c.mPairs.size()));
  for (int i = 0; i < plug->NChannelIO(); ++i)
  {
    EXPECT_EQ(plug->GetChannelIO(i)->mIn, c.mPairs[i].first) << "pair " << i;
    EXPECT_EQ(plug->GetChannelIO(i)->mOut, c.mPairs[i].second) << "pair " << i;
  }
  EXPECT_EQ(plug->NInChannels(), c.mInputs);
  EXPECT_EQ(plug->NOutChannels(), c.mOutputs);
}

// In "-1-2" the leading minus belongs to the input count, so the pair reads as -1 in and 2 out.
INSTANTIATE_TEST_SUITE_P(
    Strings, ChannelIOParsing,
    ::testing::Values(
        ChannelIOCase{"1-1 2-2", {{1, 1}, {2, 2}}, 2, 2}, ChannelIOCase{"-1-2", {{-1, 2}}, 0, 2},
        // Two blanks: the search from the second blank finds the same token again.
        ChannelIOCase{"1-1  2-2", {{1, 1}, {2, 2}, {2, 2}}, 2, 2}, ChannelIOCase{nullptr, {}, 0, 0},
        // A malformed token keeps 0 for what was not read; parsing goes on.
        ChannelIOCase{"x 2-1", {{0, 0}, {2, 1}}, 2, 1}, ChannelIOCase{"3", {{3, 0}}, 3, 0}));

TEST(LegalIO, EffectStringAcceptsExactOrWildcardCounts)
{
  auto plug = MakeTestPlug(0, "1-1 2-2");
  // A -1 request matches any stored count on its side, but both sides must fit one pair. So 1-2
  // fails although 1-1 and 2-2 exist, 3-any fails, and 0-0 matches nothing.
  const struct
  {
    int mIn, mOut;
    bool mLegal;
  } cases[] = {{1, 1, true},  {2, 2, true},   {1, 2, false},  {2, 1, false}, {-1, 2, true},
               {2, -1, true}, {-1, -1, true}, {3, -1, false}, {0, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(plug->LegalIO(c.mIn, c.mOut), c.mLegal) << c.mIn << "-" << c.mOut;
}

TEST(LegalIO, NegativeStoredCountMatchesOnlyNegativeRequest)
{
  // A stored -1 is matched only by a -1 request.
  auto plug = MakeTestPlug(0, "-1-2");
  EXPECT_FALSE(plug->LegalIO(1, 2));
  EXPECT_TRUE(plug->LegalIO(-1, 2));
}

TEST(LegalIO, NoPairsAcceptsNothing)
{
  // With no pairs, even a request that is wildcard on both sides is rejected.
  auto plug = MakeTestPlug(0, nullptr);
  EXPECT_FALSE(plug->LegalIO(-1, -1));
  EXPECT_FALSE(plug->LegalIO(0, 0));
}

TEST(BusNames, InputAcceptsOnlyIndicesZeroAndOne)
{
  auto plug = MakeTestPlug(0);
  // Input indices outside 0 and 1 are ignored.
  plug->SetInputBusName(2, "x");
  plug->SetInputBusName(-1, "x");
  EXPECT_EQ(plug->NInputBusNames(), 0);

  // Index 1 on an empty list lands at position 0.
  plug->SetInputBusName(1, "Aux Input");
  EXPECT_EQ(plug->NInputBusNames(), 1);
  EXPECT_STREQ(plug->InputBusName(0), "Aux Input");
  // A position past the list answers an empty string.
  EXPECT_STREQ(plug->InputBusName(1), "");

  // Index 0 overwrites position 0, which held "Aux Input", so the count stays 1.
  plug->SetInputBusName(0, "Main");
  plug->SetInputBusName(0, "Main Input");
  EXPECT_EQ(plug->NInputBusNames(), 1);
  EXPECT_STREQ(plug->InputBusName(0), "Main Input");
}

TEST(BusNames, OutputAcceptsAnyIndexFromZero)
{
  auto plug = MakeTestPlug(0);
  plug->SetOutputBusName(-1, "x");
  EXPECT_EQ(plug->NOutputBusNames(), 0);
  // An index past the end appends: 5 on an empty list lands at position 0.
  plug->SetOutputBusName(5, "Output 6");
  EXPECT_EQ(plug->NOutputBusNames(), 1);
  EXPECT_STREQ(plug->OutputBusName(0), "Output 6");
  // Index 1 now appends at position 1, and index 0 then replaces "Output 6".
  plug->SetOutputBusName(1, "Output 2");
  plug->SetOutputBusName(0, "Output 1");
  EXPECT_STREQ(plug->OutputBusName(0), "Output 1");
  EXPECT_STREQ(plug->OutputBusName(1), "Output 2");
  // A negative position answers an empty string.
  EXPECT_STREQ(plug->OutputBusName(-3), "");
}
