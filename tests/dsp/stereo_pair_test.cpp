// The frame-wide operations that have no plain arithmetic counterpart: they
// must act channel by channel and agree with the scalar definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/StereoPair.h"

namespace
{

using namespace qv::dsp;

// Every pair of rows is loaded as left and right, so each channel's result must follow its own row
// whatever the other channel holds. The clamped column is ClampPair at limit 2.0. The kept column
// is what ZeroUnlessFinite then leaves: finite inputs keep their clamp, and infinities and NaN
// become 0.
TEST(StereoPair, ZeroUnlessFiniteAndClampActChannelByChannel)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double big = std::numeric_limits<double>::max();
  const struct
  {
    double in, clamped, kept;
  } rows[] = {
      {0.25, 0.25, 0.25}, {-0.0, -0.0, -0.0}, {3.0, 2.0, 2.0},
      {-7.5, -2.0, -2.0}, {big, 2.0, 2.0},    {-big, -2.0, -2.0},
      {inf, 2.0, 0.0},    {-inf, -2.0, 0.0},  {std::nan(""), 0.0, 0.0},
  };
  for (const auto& left : rows)
  {
    for (const auto& right : rows)
    {
      const double frame[2] = {left.in, right.in};
      const StereoPair v = LoadPair(frame);
      double out[2];
      StorePair(out, ZeroUnlessFinite(v, ClampPair(v, 2.0)));
      EXPECT_EQ(out[0], left.kept) << left.in << " / " << right.in;
      EXPECT_EQ(out[1], right.kept) << left.in << " / " << right.in;
      // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is checked on its own to prove
      // -0.0 comes through.
      EXPECT_EQ(std::signbit(out[0]), std::signbit(left.kept)) << left.in;
      // For a NaN input only the combined result has a defined expectation, so the clamp alone is
      // not checked.
      if (!std::isnan(left.in))
      {
        StorePair(out, ClampPair(v, 2.0));
        EXPECT_EQ(out[0], left.clamped) << left.in;
      }
    }
  }
}

} // namespace
