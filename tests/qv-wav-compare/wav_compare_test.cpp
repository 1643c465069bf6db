/*
 * Tests Compare on interleaved stereo Sounds. It must report the largest absolute difference
 * together with its frame and channel. It must refuse pairs whose rate, channel count or length
 * differ, or that hold a non-finite sample, with either argument first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "wav_compare.h"

namespace qvwavcompare
{
namespace
{

// Samples are interleaved, so frame f, channel c sits at index f * 2 + c.
Sound Stereo(std::vector<double> interleaved, int rate = 48000)
{
  Sound s;
  s.sampleRate = rate;
  s.channels = 2;
  s.samples = std::move(interleaved);
  return s;
}

TEST(WavCompare, FindsTheLargestDifferenceAndWhereItIs)
{
  const Sound a = Stereo({0.0, 0.5, -0.25, 0.125, 1.0, -1.0});
  Sound b = a;
  b.samples[1] += 2e-7; // frame 0, channel 1
  // Index 4 is frame 2, channel 0. Its 3e-6 beats the 1e-6 and 2e-7 changes elsewhere.
  b.samples[4] -= 3e-6; // frame 2, channel 0: the largest
  b.samples[5] += 1e-6;
  const Comparison c = Compare(a, b);
  ASSERT_TRUE(c.comparable) << c.problem;
  EXPECT_NEAR(c.maxAbsDifference, 3e-6, 1e-15);
  EXPECT_EQ(c.worstFrame, 2u);
  EXPECT_EQ(c.worstChannel, 0);
  EXPECT_EQ(Compare(a, a).maxAbsDifference, 0.0);
}

// Renders that cannot be set side by side must never pass as a match, least
// of all with a difference of 0 (an empty or NaN render would).
TEST(WavCompare, RefusesRendersThatCannotBeCompared)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Sound base = Stereo({0.1, 0.2, 0.3, 0.4});
  Sound mono;
  mono.sampleRate = 48000;
  mono.channels = 1;
  mono.samples = {0.1, 0.2, 0.3, 0.4};
  struct Case
  {
    const char* name;
    Sound other;
    const char* problem;
  } cases[] = {
      {"other rate", Stereo({0.1, 0.2, 0.3, 0.4}, 44100), "sample rates differ"},
      {"other channel count", mono, "channel counts differ"},
      {"shorter", Stereo({0.1, 0.2}), "lengths differ"},
      {"empty", Stereo({}), "lengths differ"},
      {"NaN", Stereo({0.1, nan, 0.3, 0.4}), "non-finite sample at frame 0, channel 1"},
      {"infinity", Stereo({0.1, 0.2, 0.3, -inf}), "non-finite sample at frame 1, channel 1"},
  };
  for (const Case& k : cases)
  {
    // Both orders are tried, so a refusal cannot depend on which side holds the odd render.
    for (const bool swap : {false, true})
    {
      const Comparison c = swap ? Compare(k.other, base) : Compare(base, k.other);
      EXPECT_FALSE(c.comparable) << k.name << (swap ? " (swapped)" : "");
      // Only a substring of the message is required, so extra wording around it is allowed.
      EXPECT_NE(c.problem.find(k.problem), std::string::npos) << k.name << ": " << c.problem;
    }
  }
}

} // namespace
} // namespace qvwavcompare
