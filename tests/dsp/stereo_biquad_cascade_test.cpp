// The running filter: both channels of interleaved frames, their separate
// histories, design changes while running, reset and the undesigned state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/ButterworthLowPass.h"
#include "dsp/ChebyshevIILowPass.h"

namespace
{

using namespace qv::dsp;

constexpr double kPi = 3.14159265358979323846;

// Peak amplitude of each channel over the last quarter of the buffer.
void TailPeaks(const std::vector<double>& frames, double& left, double& right)
{
  left = right = 0.0;
  const size_t count = frames.size() / 2;
  for (size_t f = count * 3 / 4; f < count; ++f)
  {
    left = std::max(left, std::fabs(frames[2 * f]));
    right = std::max(right, std::fabs(frames[2 * f + 1]));
  }
}

TEST(StereoBiquadCascade, FiltersEachChannelOfInterleavedFramesOnItsOwn)
{
  // A different sine on each channel; each must come out scaled by the
  // filter's gain at its own frequency.
  ChebyshevIILowPass<6> filter;
  ASSERT_TRUE(filter.Setup(6, 1.0, 0.125, 12.0));
  const double fl = 0.02, fr = 0.3;
  const int count = 40000;
  std::vector<double> frames(2 * count);
  for (int i = 0; i < count; ++i)
  {
    frames[2 * i] = std::sin(2 * kPi * fl * i);
    frames[2 * i + 1] = std::sin(2 * kPi * fr * i);
  }
  // In blocks of odd sizes, to show the history carries across calls.
  for (int start = 0; start < count;)
  {
    const int n = std::min(37, count - start);
    filter.Process(frames.data() + 2 * start, n);
    start += n;
  }
  double left, right;
  TailPeaks(frames, left, right);
  EXPECT_NEAR(left, std::abs(filter.Response(fl)), 2e-3);
  EXPECT_NEAR(right, std::abs(filter.Response(fr)), 2e-3);
  EXPECT_LT(right, 0.25); // at least 12 dB down
}

TEST(StereoBiquadCascade, OutOfPlaceMatchesInPlace)
{
  ButterworthLowPass<2> a, b;
  ASSERT_TRUE(a.Setup(2, 44100.0, 700.0));
  ASSERT_TRUE(b.Setup(2, 44100.0, 700.0));
  std::vector<double> in(256);
  for (size_t i = 0; i < in.size(); ++i)
  {
    in[i] = std::sin(0.37 * i) + (i % 7 == 0 ? 1.0 : 0.0);
  }
  std::vector<double> inPlace = in, out(in.size());
  a.Process(inPlace.data(), 128);
  b.Process(in.data(), out.data(), 128);
  EXPECT_EQ(inPlace, out);
}

TEST(StereoBiquadCascade, ResetClearsHistoryAndNewDesignKeepsIt)
{
  ButterworthLowPass<2> filter;
  ASSERT_TRUE(filter.Setup(2, 1.0, 0.01));
  std::vector<double> first(64, 0.0), second(64, 0.0);
  first[0] = first[1] = 1.0;
  second = first;
  filter.Process(first.data(), 32);
  filter.Reset();
  filter.Process(second.data(), 32);
  EXPECT_EQ(first, second);

  // A new design keeps the ringing history: silence in gives non-zero out.
  ASSERT_TRUE(filter.Setup(2, 1.0, 0.02));
  std::vector<double> silence(64, 0.0);
  filter.Process(silence.data(), 32);
  EXPECT_NE(silence[0], 0.0);
  EXPECT_NE(silence[1], 0.0);
}

TEST(StereoBiquadCascade, UndesignedFilterPassesThrough)
{
  ChebyshevIILowPass<6> filter;
  std::vector<double> frames = {0.5, -0.25, 1.0, 2.0, -3.0, 0.125};
  const std::vector<double> original = frames;
  filter.Process(frames.data(), 3);
  EXPECT_EQ(frames, original);
}

} // namespace

#include <cfloat>

#include "dsp/ScopedDenormalFlush.h"

namespace
{

// Keeps the compiler from folding the arithmetic at build time.
volatile double gTiny = DBL_MIN;

TEST(ScopedDenormalFlush, FlushesInsideTheScopeAndRestoresAfterIt)
{
  const double before = gTiny * 0.5;
  EXPECT_GT(before, 0.0); // a denormal outside the scope
  {
    qv::dsp::ScopedDenormalFlush flush;
    const double inside = gTiny * 0.5;
    EXPECT_EQ(inside, 0.0);
  }
  const double after = gTiny * 0.5;
  EXPECT_GT(after, 0.0);
}

} // namespace
