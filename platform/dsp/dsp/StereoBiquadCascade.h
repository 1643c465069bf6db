#pragma once

#include <array>
#include <complex>

#include "dsp/BiquadCoefficients.h"
#include "dsp/StereoPair.h"

namespace qv::dsp
{

// The coefficients of one second-order section, each repeated for both
// channels of a stereo frame.
struct StereoBiquadCoefficients
{
  StereoPair b0, b1, b2, a1, a2;
};

// The direct form I history of one section for both channels: its last two
// inputs and its last two outputs.
struct StereoBiquadHistory
{
  StereoPair x1 = ZeroPair();
  StereoPair x2 = ZeroPair();
  StereoPair y1 = ZeroPair();
  StereoPair y2 = ZeroPair();
};

// One step of a section: the output for input x from the history before it.
// Grouped so that only one multiply and one subtraction wait for the previous
// output: the recursion is the critical path of any loop over frames.
inline StereoPair BiquadOutput(const StereoBiquadCoefficients& c, StereoPair x, StereoPair x1,
                               StereoPair x2, StereoPair y1, StereoPair y2)
{
  return ((c.b0 * x + c.b1 * x1) + (c.b2 * x2 - c.a2 * y2)) - c.a1 * y1;
}

// A section of a cascade as a pair of places: its coefficients and its
// history (see StereoBiquadChain).
struct StereoBiquadSectionRef
{
  const StereoBiquadCoefficients* coefficients;
  StereoBiquadHistory* history;
};

// A cascade of up to MaxSections second-order sections for two channels,
// run in place over interleaved stereo frames (left, right), both channels of
// a frame in one pass. Each section keeps its own history per channel (direct
// form I, so new coefficients never meet a history computed with other ones).
// A cascade that was never designed passes the signal through unchanged.
//
// Not synchronised: design, reset and processing belong to one thread at a
// time (in the effect, whoever holds the plug-in's lock). Processing never
// allocates.
template <int MaxSections> class StereoBiquadCascade
{
public:
  static constexpr int kMaxSections = MaxSections;

  // Clears the history of every section; the coefficients stay.
  void Reset()
  {
    for (StereoBiquadHistory& h : mHistory)
      h = StereoBiquadHistory();
  }

  // Filters frameCount interleaved stereo frames in place.
  void Process(double* frames, int frameCount) { Process(frames, frames, frameCount); }

  // Filters frameCount interleaved stereo frames from in into out; in and
  // out may be the same buffer.
  void Process(const double* in, double* out, int frameCount)
  {
    for (int f = 0; f < frameCount; ++f)
      StorePair(out + 2 * f, ProcessFrame(LoadPair(in + 2 * f)));
  }

  // Filters one frame through every section; for callers that run several
  // filters frame by frame.
  StereoPair ProcessFrame(StereoPair x)
  {
    const int count = mSectionCount;
    for (int s = 0; s < MaxSections && s < count; ++s)
    {
      const StereoBiquadCoefficients& c = mPairs[s];
      StereoBiquadHistory& h = mHistory[s];
      const StereoPair y = BiquadOutput(c, x, h.x1, h.x2, h.y1, h.y2);
      h.x2 = h.x1;
      h.x1 = x;
      h.y2 = h.y1;
      h.y1 = y;
      x = y;
    }
    return x;
  }

  int SectionCount() const { return mSectionCount; }
  const BiquadCoefficients& Section(int index) const { return mSections[index]; }

  // Section `index` (below SectionCount()) as its coefficients and history,
  // for loops that run several sections over many frames.
  StereoBiquadSectionRef SectionRef(int index) { return {&mPairs[index], &mHistory[index]}; }

  // Complex frequency response at a frequency given as a fraction of the
  // sample rate (0 to 0.5).
  std::complex<double> Response(double fraction) const
  {
    const double w = 2.0 * 3.14159265358979323846 * fraction;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> h = 1.0;
    for (int s = 0; s < mSectionCount; ++s)
    {
      const BiquadCoefficients& c = mSections[s];
      h *= (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
    }
    return h;
  }

protected:
  // Installs new coefficients; the histories are kept.
  void SetSections(const BiquadCoefficients* sections, int count)
  {
    for (int s = 0; s < count; ++s)
    {
      mSections[s] = sections[s];
      const BiquadCoefficients& c = sections[s];
      mPairs[s] = {SplatPair(c.b0), SplatPair(c.b1), SplatPair(c.b2), SplatPair(c.a1),
                   SplatPair(c.a2)};
    }
    mSectionCount = count;
  }

private:
  std::array<BiquadCoefficients, MaxSections> mSections{};
  std::array<StereoBiquadCoefficients, MaxSections> mPairs{};
  std::array<StereoBiquadHistory, MaxSections> mHistory{};
  int mSectionCount = 0;
};

} // namespace qv::dsp
