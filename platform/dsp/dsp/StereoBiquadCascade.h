#pragma once

#include <array>
#include <complex>

#include "dsp/BiquadCoefficients.h"

namespace qv::dsp {

// A cascade of up to MaxSections second-order sections for two channels,
// run in place over interleaved stereo frames (left, right), both channels of
// a frame in one pass. Each section keeps its own history per channel (direct
// form I, so new coefficients never meet a history computed with other ones).
// A cascade that was never designed passes the signal through unchanged.
//
// Not synchronised: design, reset and processing belong to one thread at a
// time (in the effect, whoever holds the plug-in's lock). Processing never
// allocates.
template <int MaxSections>
class StereoBiquadCascade {
 public:
  static constexpr int kMaxSections = MaxSections;

  // Clears the history of every section; the coefficients stay.
  void Reset() { mHistory = {}; }

  // Filters frameCount interleaved stereo frames in place.
  void Process(double* frames, int frameCount) { Process(frames, frames, frameCount); }

  // Filters frameCount interleaved stereo frames from in into out; in and
  // out may be the same buffer.
  void Process(const double* in, double* out, int frameCount) {
    const int count = mSectionCount;
    for (int f = 0; f < frameCount; ++f) {
      double x[2] = {in[2 * f], in[2 * f + 1]};
      for (int s = 0; s < MaxSections && s < count; ++s) {
        const BiquadCoefficients& c = mSections[s];
        History& h = mHistory[s];
        for (int ch = 0; ch < 2; ++ch) {
          const double y = c.b0 * x[ch] + c.b1 * h.x1[ch] + c.b2 * h.x2[ch] - c.a1 * h.y1[ch] -
                           c.a2 * h.y2[ch];
          h.x2[ch] = h.x1[ch];
          h.x1[ch] = x[ch];
          h.y2[ch] = h.y1[ch];
          h.y1[ch] = y;
          x[ch] = y;
        }
      }
      out[2 * f] = x[0];
      out[2 * f + 1] = x[1];
    }
  }

  int SectionCount() const { return mSectionCount; }
  const BiquadCoefficients& Section(int index) const { return mSections[index]; }

  // Complex frequency response at a frequency given as a fraction of the
  // sample rate (0 to 0.5).
  std::complex<double> Response(double fraction) const {
    const double w = 2.0 * 3.14159265358979323846 * fraction;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> h = 1.0;
    for (int s = 0; s < mSectionCount; ++s) {
      const BiquadCoefficients& c = mSections[s];
      h *= (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
    }
    return h;
  }

 protected:
  // Installs new coefficients; the histories are kept.
  void SetSections(const BiquadCoefficients* sections, int count) {
    for (int s = 0; s < count; ++s) {
      mSections[s] = sections[s];
    }
    mSectionCount = count;
  }

 private:
  struct History {
    double x1[2] = {0.0, 0.0};
    double x2[2] = {0.0, 0.0};
    double y1[2] = {0.0, 0.0};
    double y2[2] = {0.0, 0.0};
  };

  std::array<BiquadCoefficients, MaxSections> mSections{};
  std::array<History, MaxSections> mHistory{};
  int mSectionCount = 0;
};

}  // namespace qv::dsp
