/*
 * Checks MakeTestSignal's output: a stereo buffer of rate * seconds frames with a moderate peak
 * and channels that differ. It also checks that equal arguments reproduce identical samples, and
 * that each second starts with a strike whose energy has decayed well before the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_signal.h"

namespace
{

TEST(QvRenderTestSignal, StereoOfTheAskedLengthLoudButNotClipping)
{
  const auto s = qvrender::MakeTestSignal(44100, 2.5);
  ASSERT_EQ(s.ChannelCount(), 2);
  // 44100 * 2.5 = 110250 frames.
  EXPECT_EQ(s.FrameCount(), 110250u);
  EXPECT_EQ(s.sampleRate, 44100);
  double peak = 0, difference = 0;
  for (std::size_t i = 0; i < s.FrameCount(); ++i)
  {
    peak = std::max({peak, std::fabs(s.channels[0][i]), std::fabs(s.channels[1][i])});
    difference += std::fabs(s.channels[0][i] - s.channels[1][i]);
  }
  EXPECT_GT(peak, 0.3);
  EXPECT_LT(peak, 0.7);
  EXPECT_GT(difference, 1.0) << "left and right should differ";
}

TEST(QvRenderTestSignal, EverySecondIsStruckAgainAndTheSameArgumentsGiveTheSameSamples)
{
  const auto a = qvrender::MakeTestSignal(48000, 3.0);
  const auto b = qvrender::MakeTestSignal(48000, 3.0);
  EXPECT_EQ(a.channels, b.channels);
  for (int second = 0; second < 3; ++second)
  {
    double early = 0, late = 0; // energy just after the strike, and before the next one
    for (int i = 0; i < 4800; ++i)
    {
      // Both windows are 4800 samples long. One starts 480 samples after each second's start, the
      // other at 43000, shortly before the next second.
      early += std::pow(a.channels[0][static_cast<std::size_t>(second * 48000 + 480 + i)], 2);
      late += std::pow(a.channels[0][static_cast<std::size_t>(second * 48000 + 43000 + i)], 2);
    }
    EXPECT_GT(early, 10 * late) << "second " << second;
  }
}

} // namespace
