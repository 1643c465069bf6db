/*
 * Designs and runs the eight filters of a three-band crossover. SetupLowEdge and SetupHighEdge
 * each design one filter chosen by index. Split runs the input through all of them. When every
 * filter is designed and the chains built from their sections are continuous, it uses
 * register-held chains two frames at a time; otherwise it calls each filter frame by frame. The
 * filter state lives in the members and carries from one Split call to the next.
 */
#include "CrossoverNetwork.h"

#include "dsp/StereoBiquadChain.h"

void CrossoverNetwork::SetupLowEdge(int which, double cutoffFraction)
{
  // A which outside 0 to 3 designs nothing.
  switch (which)
  {
  case 0:
    mLowBandLP1.Setup(2, 1.0, cutoffFraction);
    break;
  case 1:
    mLowBandLP2.Setup(2, 1.0, cutoffFraction);
    break;
  case 2:
    mMidBandHP1.Setup(2, 1.0, cutoffFraction);
    break;
  case 3:
    mMidBandHP2.Setup(2, 1.0, cutoffFraction);
    break;
  default:
    break;
  }
}

void CrossoverNetwork::SetupHighEdge(int which, double cutoffFraction)
{
  switch (which)
  {
  case 0:
    mHighBandHP1.Setup(2, 1.0, cutoffFraction);
    break;
  case 1:
    mHighBandHP2.Setup(2, 1.0, cutoffFraction);
    break;
  case 2:
    mMidBandLP1.Setup(2, 1.0, cutoffFraction);
    break;
  case 3:
    mMidBandLP2.Setup(2, 1.0, cutoffFraction);
    break;
  default:
    break;
  }
}

void CrossoverNetwork::Split(const double* in, double* low, double* mid, double* high,
                             int frameCount)
{
  using qv::dsp::LoadPair;
  using qv::dsp::StereoBiquadChain;
  using qv::dsp::StereoPair;
  using qv::dsp::StorePair;
  // The low and the high band together, then the mid band, each band's
  // filters as one chain held in registers, so the recursions overlap and no
  // history goes through memory for every frame.
  StereoBiquadChain<2> lowChain({mLowBandLP1.SectionRef(0), mLowBandLP2.SectionRef(0)});
  StereoBiquadChain<2> highChain({mHighBandHP1.SectionRef(0), mHighBandHP2.SectionRef(0)});
  StereoBiquadChain<4> midChain({mMidBandHP1.SectionRef(0), mMidBandHP2.SectionRef(0),
                                 mMidBandLP1.SectionRef(0), mMidBandLP2.SectionRef(0)});
  // Both paths run the mid band through HP1, HP2, LP1 and LP2 in that order, so both give the same
  // series.
  if (IsDesigned() && lowChain.IsContinuous() && highChain.IsContinuous() &&
      midChain.IsContinuous())
  {
    // Two frames at a time, then the odd one left.
    const int pairs = frameCount / 2 * 2;
    for (int f = 0; f < pairs; f += 2)
    {
      StereoPair la = LoadPair(in + 2 * f), lb = LoadPair(in + 2 * f + 2);
      // Step2 replaces its arguments with the filtered frames, so the high chain needs its own
      // copy of the input.
      StereoPair ha = la, hb = lb;
      lowChain.Step2(la, lb);
      highChain.Step2(ha, hb);
      StorePair(low + 2 * f, la);
      StorePair(low + 2 * f + 2, lb);
      StorePair(high + 2 * f, ha);
      StorePair(high + 2 * f + 2, hb);
    }
    for (int f = pairs; f < frameCount; ++f)
    {
      const StereoPair x = LoadPair(in + 2 * f);
      StorePair(low + 2 * f, lowChain.Step(x));
      StorePair(high + 2 * f, highChain.Step(x));
    }
    // After its last frame, each chain's history is stored back once; this is the only write of it
    // in the block.
    lowChain.Store();
    highChain.Store();
    for (int f = 0; f < pairs; f += 2)
    {
      StereoPair a = LoadPair(in + 2 * f), b = LoadPair(in + 2 * f + 2);
      midChain.Step2(a, b);
      StorePair(mid + 2 * f, a);
      StorePair(mid + 2 * f + 2, b);
    }
    for (int f = pairs; f < frameCount; ++f)
      StorePair(mid + 2 * f, midChain.Step(LoadPair(in + 2 * f)));
    midChain.Store();
    return;
  }
  // Frame by frame through the filters themselves (an undesigned filter
  // passes its input through).
  for (int f = 0; f < frameCount; ++f)
  {
    const StereoPair x = LoadPair(in + 2 * f);
    StorePair(low + 2 * f, mLowBandLP2.ProcessFrame(mLowBandLP1.ProcessFrame(x)));
    StorePair(mid + 2 * f, mMidBandLP2.ProcessFrame(mMidBandLP1.ProcessFrame(
                               mMidBandHP2.ProcessFrame(mMidBandHP1.ProcessFrame(x)))));
    StorePair(high + 2 * f, mHighBandHP2.ProcessFrame(mHighBandHP1.ProcessFrame(x)));
  }
}

bool CrossoverNetwork::IsDesigned() const
{
  // Each filter must have exactly one section, which the fast path reads through SectionRef(0).
  return mLowBandLP1.SectionCount() == 1 && mLowBandLP2.SectionCount() == 1 &&
         mHighBandHP1.SectionCount() == 1 && mHighBandHP2.SectionCount() == 1 &&
         mMidBandHP1.SectionCount() == 1 && mMidBandHP2.SectionCount() == 1 &&
         mMidBandLP1.SectionCount() == 1 && mMidBandLP2.SectionCount() == 1;
}
