// The sample-level curves and the DC blocker, against the values they are
// known to produce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "BandStages.h"
#include "DcBlocker.h"

namespace
{

TEST(Saturator, CurveValues)
{
  struct Row
  {
    double in, gain, offset, out;
  } rows[] = {
      {0.5, 1.0, 0.0, 0.4525642257939769},
      {1.0, 1.0, 0.0, 0.7604061517513464},
      {-1.0, 1.0, 0.0, -0.7604061517513464},
      {0.0, 1.0, 0.0, 0.0},
      // Gain and offset act before the curve: 0.25 * 2 + 0.5 = 1.0.
      {0.25, 2.0, 0.5, 0.7604061517513464},
  };
  for (const Row& r : rows)
  {
    EXPECT_DOUBLE_EQ(SaturateSample(r.in, r.gain, r.offset), r.out) << r.in;
  }
  // Slope at zero and the gentle slope far out, instead of a hard clip.
  EXPECT_NEAR(SaturateSample(1e-9, 1.0, 0.0) / 1e-9, 0.9687538154920634, 1e-9);
  EXPECT_NEAR(SaturateSample(1e6 + 1.0, 1.0, 0.0) - SaturateSample(1e6, 1.0, 0.0), 0.1071000671,
              1e-6);
}

TEST(BitReducer, QuantisesByTruncationTowardZero)
{
  struct Row
  {
    int bits;
    double in, out;
  } rows[] = {
      {24, 0.1, 0.09999990463256836},
      {4, 0.3, 0.25},
      {4, -0.3, -0.25},
      {4, 0.99, 0.875},
      {1, 0.999, 0.0},
      {1, -0.999, 0.0},
      {1, 1.5, 1.0},
      // Depth 0: the shift wraps to 31, the scale is -2^31, and values below
      // 1 in magnitude pass almost unchanged.
      {0, 0.3, std::trunc(-2147483648.0 * 0.3) / -2147483648.0},
      {0, -0.75, -0.75},
      // The shift is taken modulo 32: 33 bits act like 1 bit.
      {33, 0.999, 0.0},
  };
  for (const Row& r : rows)
  {
    const double scale = BitReducerScale(r.bits);
    EXPECT_EQ(ReduceBits(r.in, scale, 1.0 / scale), r.out) << r.bits << " bits, " << r.in;
  }
  EXPECT_EQ(BitReducerScale(0), -2147483648.0);
  EXPECT_EQ(BitReducerScale(24), 8388608.0);
}

TEST(BitReducer, ProductsOutsideTheIntegerRangeBecomeTheLowestInteger)
{
  const double scale = BitReducerScale(24); // 2^23
  const double expected = -2147483648.0 / scale;
  for (double v : {300.0, -300.0, 1e300, -HUGE_VAL, HUGE_VAL, std::nan("")})
  {
    EXPECT_EQ(ReduceBits(v, scale, 1.0 / scale), expected) << v;
  }
  // The edges of the range still convert.
  EXPECT_EQ(ReduceBits(2147483647.0 / scale, scale, 1.0 / scale), 2147483647.0 / scale);
  EXPECT_EQ(ReduceBits(-2147483648.5 / scale, scale, 1.0 / scale), -2147483648.0 / scale);
}

TEST(Exciter, PolynomialValues)
{
  struct Row
  {
    double even, odd, out;
  } rows[] = {
      {100.0, 0.0, 3.3625000000000003},
      {0.0, 100.0, -2.8890625},
      {1.0, 1.0, 0.494734375},
      {0.0, 0.0, 0.5},
  };
  for (const Row& r : rows)
  {
    EXPECT_DOUBLE_EQ(ExciteSample(0.5, r.even, r.odd), r.out) << r.even << "/" << r.odd;
  }
}

TEST(DcBlocker, CoefficientsForTheRate)
{
  DcBlocker blocker;
  blocker.SetRate(44100);
  EXPECT_DOUBLE_EQ(blocker.mB1, 0.9985762558940384);
  EXPECT_DOUBLE_EQ(blocker.mA0, 0.9992881279470192);
  EXPECT_EQ(blocker.mA1, -blocker.mA0);
  // Unity gain at the Nyquist frequency: (a0 - a1) / (1 + b1).
  EXPECT_NEAR((blocker.mA0 - blocker.mA1) / (1.0 + blocker.mB1), 1.0, 1e-15);
  blocker.SetRate(176400);
  EXPECT_GT(blocker.mB1, 0.9996); // the same 10 Hz corner at the oversampled rate
}

TEST(DcBlocker, ConstantInputDecaysByThePoleEveryFrame)
{
  DcBlocker blocker;
  blocker.SetRate(48000);
  double frames[2 * 64];
  for (double& v : frames)
  {
    v = 0.5;
  }
  blocker.Process(frames, 64);
  for (int f = 1; f < 64; ++f)
  {
    EXPECT_DOUBLE_EQ(frames[2 * f] / frames[2 * f - 2], blocker.mB1) << f;
    EXPECT_EQ(frames[2 * f], frames[2 * f + 1]);
  }
  EXPECT_LT(frames[2 * 63], frames[0]);
}

TEST(DcBlocker, ChannelsKeepSeparateHistory)
{
  DcBlocker blocker;
  blocker.SetRate(44100);
  double frames[] = {1.0, 0.0, 0.0, 0.0};
  blocker.Process(frames, 2);
  EXPECT_NE(frames[2], 0.0);
  EXPECT_NEAR(frames[1], 1e-23 * blocker.mA0, 1e-30);
  EXPECT_LT(std::fabs(frames[3]), 1e-22); // only the anti-denormal constant
}

} // namespace
