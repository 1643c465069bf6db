#pragma once

#include <cstring>

#include "dsp/StereoBiquadCascade.h"

namespace qv::dsp
{

// Count second-order sections (of one cascade or of several) run in series
// frame by frame, fast: while the chain runs it holds only the history a
// series needs in locals (the input's last two frames and each section's last
// two outputs, since a section's input history is the previous section's
// output history), which fits in registers, and reads the coefficients where
// they are. Every sample goes through exactly the operations of the
// sections' own ProcessFrame.
//
// Use: construct on the stack from the sections in order, check
// IsContinuous(), Step over the frames, Store() at the end. Same thread rules
// as the cascades it runs; never allocates.
template <int Count> class StereoBiquadChain
{
public:
  static constexpr int kCount = Count;

  explicit StereoBiquadChain(const StereoBiquadSectionRef (&sections)[Count])
  {
    for (int s = 0; s < Count; ++s)
    {
      mCoefficients[s] = sections[s].coefficients;
      mHistory[s] = sections[s].history;
      mY1[s] = sections[s].history->y1;
      mY2[s] = sections[s].history->y2;
    }
    mIn1 = sections[0].history->x1;
    mIn2 = sections[0].history->x2;
  }

  // Whether each section's input history equals the previous section's
  // output history, as it does for sections that have always run in series
  // (bit for bit). Only then does the chain give the sections' own results.
  bool IsContinuous() const
  {
    for (int s = 1; s < Count; ++s)
    {
      if (std::memcmp(&mHistory[s]->x1, &mHistory[s - 1]->y1, sizeof(StereoPair)) != 0 ||
          std::memcmp(&mHistory[s]->x2, &mHistory[s - 1]->y2, sizeof(StereoPair)) != 0)
        return false;
    }
    return true;
  }

  // One frame through every section.
  StereoPair Step(StereoPair x)
  {
    StereoPair x1 = mIn1, x2 = mIn2;
    mIn2 = mIn1;
    mIn1 = x;
    for (int s = 0; s < Count; ++s)
    {
      const StereoPair y = BiquadOutput(*mCoefficients[s], x, x1, x2, mY1[s], mY2[s]);
      x1 = mY1[s];
      x2 = mY2[s];
      mY2[s] = mY1[s];
      mY1[s] = y;
      x = y;
    }
    return x;
  }

  // Two consecutive frames through every section: a, then b, each replaced
  // by its output. The same operations as two calls of Step, in an order
  // that lets the two frames' work overlap.
  void Step2(StereoPair& a, StereoPair& b)
  {
    StereoPair x1 = mIn1, x2 = mIn2;
    mIn1 = b;
    mIn2 = a;
    for (int s = 0; s < Count; ++s)
    {
      const StereoBiquadCoefficients& c = *mCoefficients[s];
      const StereoPair ya = BiquadOutput(c, a, x1, x2, mY1[s], mY2[s]);
      const StereoPair yb = BiquadOutput(c, b, a, x1, ya, mY1[s]);
      x1 = mY1[s];
      x2 = mY2[s];
      mY2[s] = ya;
      mY1[s] = yb;
      a = ya;
      b = yb;
    }
  }

  // Writes the histories back into the sections.
  void Store()
  {
    StereoPair x1 = mIn1, x2 = mIn2;
    for (int s = 0; s < Count; ++s)
    {
      *mHistory[s] = {x1, x2, mY1[s], mY2[s]};
      x1 = mY1[s];
      x2 = mY2[s];
    }
  }

private:
  const StereoBiquadCoefficients* mCoefficients[Count];
  StereoBiquadHistory* mHistory[Count];
  StereoPair mIn1, mIn2;
  StereoPair mY1[Count], mY2[Count];
};

// The sections of a cascade that has all of its MaxSections designed, in
// order, for a StereoBiquadChain; the cascade must be full.
template <int MaxSections>
void SectionRefs(StereoBiquadCascade<MaxSections>& cascade,
                 StereoBiquadSectionRef (&out)[MaxSections])
{
  for (int s = 0; s < MaxSections; ++s)
    out[s] = cascade.SectionRef(s);
}

} // namespace qv::dsp
