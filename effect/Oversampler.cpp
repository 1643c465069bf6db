#include "Oversampler.h"

void Oversampler::SetupFilters(double hostRate, int oversampledRate, double stopbandDb)
{
  mUpsampleFilter.Reset();
  mDownsampleFilter.Reset();
  const double cutoff = 0.5 * hostRate / oversampledRate;
  mUpsampleFilter.Setup(6, 1.0, cutoff, stopbandDb);
  mDownsampleFilter.Setup(6, 1.0, cutoff, stopbandDb);
}

void Oversampler::Upsample(const double* const* inputs, int offset, double* out, int frames)
{
  const double* left = inputs[0] + offset;
  const double* right = inputs[1] + offset;
  const int f = mFactor;
  if (f == 1)
  {
    for (int i = 0; i < frames; ++i)
    {
      out[2 * i] = InputSample(left[i]);
      out[2 * i + 1] = InputSample(right[i]);
    }
    return;
  }
  // Each host frame held f times (zero-order hold), filtered as it is written.
  using qv::dsp::StereoPair;
  for (int i = 0; i < frames; ++i)
  {
    const double frame[2] = {InputSample(left[i]), InputSample(right[i])};
    const StereoPair x = qv::dsp::LoadPair(frame);
    for (int k = 0; k < f; ++k)
    {
      qv::dsp::StorePair(out + 2 * (i * f + k), mUpsampleFilter.ProcessFrame(x));
    }
  }
}

void Oversampler::Downsample(double* buffer, double* const* outputs, int offset,
                             int oversampledFrames)
{
  const int f = mFactor;
  double* left = outputs[0] + offset;
  double* right = outputs[1] + offset;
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
  for (int j = 0; j < frames; ++j)
  {
    qv::dsp::StorePair(kept, mDownsampleFilter.ProcessFrame(qv::dsp::LoadPair(buffer + 2 * j * f)));
    for (int k = 1; k < f; ++k)
    {
      mDownsampleFilter.ProcessFrame(qv::dsp::LoadPair(buffer + 2 * (j * f + k)));
    }
    left[j] = kept[0];
    right[j] = kept[1];
  }
}
