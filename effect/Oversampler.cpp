#include "Oversampler.h"

void Oversampler::SetupFilters(double hostRate, int oversampledRate, double stopbandDb) {
  mUpsampleFilter.Reset();
  mDownsampleFilter.Reset();
  const double cutoff = 0.5 * hostRate / oversampledRate;
  mUpsampleFilter.Setup(6, 1.0, cutoff, stopbandDb);
  mDownsampleFilter.Setup(6, 1.0, cutoff, stopbandDb);
}

void Oversampler::Upsample(const double* const* inputs, int offset, double* out, int frames) {
  const double* left = inputs[0] + offset;
  const double* right = inputs[1] + offset;
  const int f = mFactor;
  if (f == 1) {
    for (int i = 0; i < frames; ++i) {
      out[2 * i] = left[i];
      out[2 * i + 1] = right[i];
    }
    return;
  }
  for (int i = 0; i < frames; ++i) {
    for (int k = 0; k < f; ++k) {
      out[2 * (i * f + k)] = left[i];
      out[2 * (i * f + k) + 1] = right[i];
    }
  }
  mUpsampleFilter.Process(out, frames * f);
}

void Oversampler::Downsample(double* buffer, double* const* outputs, int offset, int oversampledFrames) {
  const int f = mFactor;
  if (f > 1) {
    mDownsampleFilter.Process(buffer, oversampledFrames);
  }
  double* left = outputs[0] + offset;
  double* right = outputs[1] + offset;
  const int frames = oversampledFrames / f;
  for (int j = 0; j < frames; ++j) {
    left[j] = buffer[2 * j * f];
    right[j] = buffer[2 * j * f + 1];
  }
}
