// The float processing entries never hand the host a denormal: a value too
// small for a normal float (a decaying filter tail, a denormal input passed
// through) leaves as zero, processed or bypassed.
#include "CorePlugFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(FloatPath, ValuesBelowTheSmallestNormalFloatLeaveAsZero)
{
  for (bool bypassed : {false, true})
  {
    SCOPED_TRACE(bypassed ? "bypassed" : "processed");
    auto plug = MakeTestPlug(0, "1-1");
    plug->ChangeBlockSize(6);
    plug->SetBypassed(bypassed);
    float in[6] = {1e-40f, -1e-42f, FLT_MIN, -FLT_MIN, 0.5f, 0.0f};
    float out[6] = {9, 9, 9, 9, 9, 9};
    float* ins[] = {in};
    float* outs[] = {out};
    plug->ProcessFloat(ins, outs, 6);
    for (float v : out)
      EXPECT_NE(std::fpclassify(v), FP_SUBNORMAL) << v;
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], FLT_MIN) << "the smallest normal float stays";
    EXPECT_EQ(out[3], -FLT_MIN);
    EXPECT_EQ(out[4], 0.5f);
  }
}
