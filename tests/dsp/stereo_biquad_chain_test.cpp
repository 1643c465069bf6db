// The chain runner: sections of one or several cascades run in series with
// the history held in registers must give exactly what the cascades give
// frame by frame, hand the histories back, and refuse histories that do not
// continue each other.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "dsp/ButterworthHighPass.h"
#include "dsp/ButterworthLowPass.h"
#include "dsp/ChebyshevIILowPass.h"
#include "dsp/StereoBiquadChain.h"

namespace
{

using namespace qv::dsp;

std::vector<double> Noise(int frames, unsigned seed)
{
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> v(2 * frames);
  for (double& x : v)
    x = dist(gen);
  return v;
}

void ExpectSameHistory(StereoBiquadHistory* a, StereoBiquadHistory* b)
{
  double x[8], y[8];
  StorePair(x, a->x1);
  StorePair(x + 2, a->x2);
  StorePair(x + 4, a->y1);
  StorePair(x + 6, a->y2);
  StorePair(y, b->x1);
  StorePair(y + 2, b->x2);
  StorePair(y + 4, b->y1);
  StorePair(y + 6, b->y2);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(x[i], y[i]) << i;
}

// A sixth-order cascade as one chain, in blocks, with a new design between
// blocks (the histories carry over), against the cascade frame by frame.
TEST(StereoBiquadChain, RunsACascadeBitForBit)
{
  ChebyshevIILowPass<6> chained, plain;
  for (auto* f : {&chained, &plain})
    ASSERT_TRUE(f->Setup(6, 1.0, 0.125, 9.0));
  const std::vector<double> in = Noise(600, 3);
  std::vector<double> a(in.size()), b(in.size());
  for (int start = 0; start < 600; start += 200)
  {
    StereoBiquadSectionRef refs[3];
    SectionRefs(chained, refs);
    StereoBiquadChain<3> chain(refs);
    ASSERT_TRUE(chain.IsContinuous());
    // Single frames and pairs of frames (Step2) in turn.
    for (int f = start; f < start + 200;)
    {
      if (f % 7 < 3 || f + 1 == start + 200)
      {
        StorePair(a.data() + 2 * f, chain.Step(LoadPair(in.data() + 2 * f)));
        ++f;
      }
      else
      {
        StereoPair x = LoadPair(in.data() + 2 * f), y = LoadPair(in.data() + 2 * f + 2);
        chain.Step2(x, y);
        StorePair(a.data() + 2 * f, x);
        StorePair(a.data() + 2 * f + 2, y);
        f += 2;
      }
    }
    for (int f = start; f < start + 200; ++f)
      StorePair(b.data() + 2 * f, plain.ProcessFrame(LoadPair(in.data() + 2 * f)));
    chain.Store();
    for (int s = 0; s < 3; ++s)
      ExpectSameHistory(chained.SectionRef(s).history, plain.SectionRef(s).history);
    for (auto* f : {&chained, &plain})
      ASSERT_TRUE(f->Setup(6, 1.0, 0.1 + 0.01 * start / 200, 12.0));
  }
  EXPECT_EQ(a, b);
}

// Sections of different filters in series (a band-pass of a high-pass and a
// low-pass) as one chain.
TEST(StereoBiquadChain, RunsSectionsOfSeveralFiltersBitForBit)
{
  ButterworthHighPass<2> hp1, hp2;
  ButterworthLowPass<2> lp1, lp2;
  ASSERT_TRUE(hp1.Setup(2, 1.0, 0.01));
  ASSERT_TRUE(lp1.Setup(2, 1.0, 0.2));
  hp2 = hp1;
  lp2 = lp1;
  const std::vector<double> in = Noise(300, 4);
  std::vector<double> a(in.size()), b(in.size());
  StereoBiquadChain<2> chain({hp1.SectionRef(0), lp1.SectionRef(0)});
  ASSERT_TRUE(chain.IsContinuous());
  for (int f = 0; f < 300; ++f)
  {
    StorePair(a.data() + 2 * f, chain.Step(LoadPair(in.data() + 2 * f)));
    StorePair(b.data() + 2 * f, lp2.ProcessFrame(hp2.ProcessFrame(LoadPair(in.data() + 2 * f))));
  }
  chain.Store();
  EXPECT_EQ(a, b);
  ExpectSameHistory(hp1.SectionRef(0).history, hp2.SectionRef(0).history);
  ExpectSameHistory(lp1.SectionRef(0).history, lp2.SectionRef(0).history);
}

// Histories that do not continue each other (a section that has run on its
// own) are refused, so callers fall back to running each filter.
TEST(StereoBiquadChain, RefusesHistoriesThatDoNotContinueEachOther)
{
  ButterworthLowPass<2> first, second;
  ASSERT_TRUE(first.Setup(2, 1.0, 0.1));
  ASSERT_TRUE(second.Setup(2, 1.0, 0.1));
  StereoBiquadChain<2> fresh({first.SectionRef(0), second.SectionRef(0)});
  EXPECT_TRUE(fresh.IsContinuous());
  first.ProcessFrame(SplatPair(0.5));
  StereoBiquadChain<2> broken({first.SectionRef(0), second.SectionRef(0)});
  EXPECT_FALSE(broken.IsContinuous());
}

} // namespace
