/*
 * Moves audio between the host rate and the oversampled rate. Upsample passes every host frame
 * through InputPair. At factor 4 it holds each frame four times and low-passes the result; at
 * factor 1 it only interleaves. Downsample low-passes every oversampled frame and keeps the first
 * of each group. At factor 4, a filter whose section count matches the chain and whose chain
 * reports continuous runs two frames per step in registers; otherwise it runs frame by frame
 * through ProcessFrame. SetupFilters clears and redesigns both filters after a rate change.
 */
#include "Oversampler.h"

#include "dsp/StereoBiquadChain.h"

namespace
{

using qv::dsp::LoadPair;
using qv::dsp::StereoBiquadChain;
using qv::dsp::StereoBiquadSectionRef;
using qv::dsp::StereoPair;
using qv::dsp::StorePair;
using Chain = StereoBiquadChain<Oversampler::AntiAliasFilter::kMaxSections>;

// The filter's sections as one chain held in registers, when the filter has
// all of them designed; histories go back with Chain::Store.
bool MakeChain(Oversampler::AntiAliasFilter& filter,
               StereoBiquadSectionRef (&sections)[Chain::kCount])
{
  // A filter with a different section count falls back to the frame-by-frame path.
  if (filter.SectionCount() != Chain::kCount) return false;
  qv::dsp::SectionRefs(filter, sections);
  return true;
}

} // namespace

void Oversampler::SetupFilters(double hostRate, int oversampledRate, double stopbandDb)
{
  mUpsampleFilter.Reset();
  mDownsampleFilter.Reset();
  // The cutoff is a fraction of the oversampled rate: 0.5 * 44100 / 176400 = 0.125 at factor 4,
  // and 0.5 at factor 1.
  const double cutoff = 0.5 * hostRate / oversampledRate;
  mUpsampleFilter.Setup(6, 1.0, cutoff, stopbandDb);
  mDownsampleFilter.Setup(6, 1.0, cutoff, stopbandDb);
}

void Oversampler::Upsample(const double* const* inputs, int offset, double* out, int frames)
{
  const double* left = inputs[0] + offset;
  const double* right = inputs[1] + offset;
  const int f = mFactor;
  const auto inputFrame = [left, right](int i)
  {
    const double frame[2] = {left[i], right[i]};
    return InputPair(LoadPair(frame));
  };
  // At factor 1 no filter runs and the filter histories are left untouched.
  if (f == 1)
  {
    for (int i = 0; i < frames; ++i)
      StorePair(out + 2 * i, inputFrame(i));
    return;
  }
  // Each host frame held f times (zero-order hold), filtered as it is written.
  StereoBiquadSectionRef sections[Chain::kCount];
  if (f == kFactor && MakeChain(mUpsampleFilter, sections))
  {
    Chain chain(sections);
    if (chain.IsContinuous())
    {
      // The factor is kFactor whenever it is not 1.
      static_assert(kFactor % 2 == 0, "frames go through the chain in pairs");
      for (int i = 0; i < frames; ++i)
      {
        const StereoPair x = inputFrame(i);
        for (int k = 0; k < kFactor; k += 2)
        {
          StereoPair a = x, b = x;
          // Both frames of the pair are the same held input frame.
          chain.Step2(a, b);
          StorePair(out + 2 * (i * kFactor + k), a);
          StorePair(out + 2 * (i * kFactor + k + 1), b);
        }
      }
      // Without this, the histories advanced in registers would be lost, and the next piece would
      // start from stale state.
      chain.Store();
      return;
    }
  }
  for (int i = 0; i < frames; ++i)
  {
    const StereoPair x = inputFrame(i);
    for (int k = 0; k < f; ++k)
      StorePair(out + 2 * (i * f + k), mUpsampleFilter.ProcessFrame(x));
  }
}

void Oversampler::Downsample(double* buffer, double* const* outputs, int offset,
                             int oversampledFrames)
{
  const int f = mFactor;
  double* left = outputs[0] + offset;
  double* right = outputs[1] + offset;
  // ProcessPiece passes frames * factor, so the division is exact.
  const int frames = oversampledFrames / f;
  if (f == 1)
  {
    for (int j = 0; j < frames; ++j)
    {
      left[j] = buffer[2 * j];
      right[j] = buffer[2 * j + 1];
    }
    return;
  }
  // Every frame goes through the filter; the first of every group of f is
  // kept.
  double kept[2];
  StereoBiquadSectionRef sections[Chain::kCount];
  if (f == kFactor && MakeChain(mDownsampleFilter, sections))
  {
    Chain chain(sections);
    if (chain.IsContinuous())
    {
      for (int j = 0; j < frames; ++j)
      {
        const double* group = buffer + 2 * j * kFactor;
        // With kFactor 4, frames 0 and 1 go through the first step and frame 0 is kept. Frames 2
        // and 3 are filtered only to advance the filter state.
        StereoPair a = LoadPair(group), b = LoadPair(group + 2);
        chain.Step2(a, b);
        StorePair(kept, a);
        for (int k = 2; k < kFactor; k += 2)
        {
          StereoPair c = LoadPair(group + 2 * k), d = LoadPair(group + 2 * k + 2);
          chain.Step2(c, d);
        }
        left[j] = kept[0];
        right[j] = kept[1];
      }
      chain.Store();
      return;
    }
  }
  for (int j = 0; j < frames; ++j)
  {
    StorePair(kept, mDownsampleFilter.ProcessFrame(LoadPair(buffer + 2 * j * f)));
    for (int k = 1; k < f; ++k)
      mDownsampleFilter.ProcessFrame(LoadPair(buffer + 2 * (j * f + k)));
    left[j] = kept[0];
    right[j] = kept[1];
  }
}
