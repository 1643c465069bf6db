#pragma once

#include <algorithm>

#include "dsp/ChebyshevIILowPass.h"

// A host sample as the signal path takes it in: a sample that is not a finite
// number counts as silence, so it never reaches a filter's history, and a
// finite one is held within +/-kMaxInputMagnitude (far above any audio), so
// that no stage can overflow to infinity. Cheap enough for every sample.
inline constexpr double kMaxInputMagnitude = 1e6;
inline double InputSample(double v)
{
  return v - v == 0.0 ? std::clamp(v, -kMaxInputMagnitude, kMaxInputMagnitude) : 0.0;
}
// InputSample on both channels of a frame, without branches.
inline qv::dsp::StereoPair InputPair(qv::dsp::StereoPair v)
{
  return qv::dsp::ZeroUnlessFinite(v, qv::dsp::ClampPair(v, kMaxInputMagnitude));
}

// Fourfold (or onefold) oversampling around the band chain: a zero-order hold
// followed by an anti-alias low-pass on the way up, the same low-pass and
// decimation on the way down. Both low-passes are sixth-order Chebyshev type
// II filters with their stopband edge at the host's Nyquist frequency. Audio
// thread, under the plug-in's lock; never allocates.
class Oversampler
{
public:
  using AntiAliasFilter = qv::dsp::ChebyshevIILowPass<6>;

  // The oversampling factor when oversampling is on.
  static constexpr int kFactor = 4;

  int Factor() const { return mFactor; }
  // 1 (off) or kFactor.
  void SetFactor(int factor) { mFactor = factor; }

  // Clears both filters' histories and designs them for the given
  // oversampled rate and stopband attenuation.
  void SetupFilters(double hostRate, int oversampledRate, double stopbandDb);

  // Writes frames host frames of the two planar inputs, starting at offset,
  // into out as Factor() * frames interleaved frames, and runs the up-sampling
  // filter over them when the factor is above 1. Every input sample passes
  // through InputSample first.
  void Upsample(const double* const* inputs, int offset, double* out, int frames);

  // Runs the down-sampling filter over the oversampledFrames frames of
  // buffer in place (factor above 1 only), then writes the first frame of
  // every group of Factor() into the two planar outputs from offset on.
  void Downsample(double* buffer, double* const* outputs, int offset, int oversampledFrames);

  AntiAliasFilter mUpsampleFilter;
  AntiAliasFilter mDownsampleFilter;

private:
  int mFactor = 1;
};
