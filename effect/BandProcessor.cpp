#include "BandProcessor.h"

#include "BandStages.h"

void BandProcessor::SetRate(int rate) {
  mRate = rate;
  mDcBlocker.SetRate(rate);
}

void BandProcessor::Saturate(double* values, int count) {
  for (int i = 0; i < count; ++i) {
    values[i] = SaturateSample(values[i], mGain, mDcOffset);
  }
  mDcBlocker.Process(values, static_cast<int>(count * 0.5));
}

void BandProcessor::Excite(double* values, int count) {
  for (int i = 0; i < count; ++i) {
    values[i] = ExciteSample(values[i], mEven, mOdd);
  }
}

// All three stages and the mix in one pass per frame. Every sample goes
// through the same operations, in the same order, as stage-by-stage
// processing over separate copies would apply them.
template <bool Saturate, bool Reduce, bool Excite>
void BandProcessor::Run(const double* in, double* out, int frames) {
  const double satWet = mSatWet, satDry = 1.0 - mSatWet;
  const double bitWet = mBitWet, bitDry = 1.0 - mBitWet;
  const double excWet = mExcWet, excDry = 1.0 - mExcWet;
  const double gain = mGain, offset = mDcOffset, even = mEven, odd = mOdd;
  const double scale = BitReducerScale(mBits);
  const double inverseScale = 1.0 / scale;
  for (int f = 0; f < frames; ++f) {
    for (int ch = 0; ch < 2; ++ch) {
      const double v = in[2 * f + ch];
      double s = v, b = v, e = v;
      if (Saturate) {
        s = mDcBlocker.Step(ch, SaturateSample(v, gain, offset));
      }
      if (Reduce) {
        b = ReduceBits(v, scale, inverseScale);
      }
      if (Excite) {
        e = ExciteSample(v, even, odd);
      }
      const double sm = s * satWet + v * satDry;
      const double bm = b * bitWet + v * bitDry;
      const double em = e * excWet + v * excDry;
      out[2 * f + ch] = ((0.0 + sm * 0.33) + bm * 0.33) + em * 0.33;
    }
  }
}

void BandProcessor::Process(const double* in, double* out, int count) {
  const int frames = count / 2;
  const int mode = (mSatBypass ? 0 : 4) | (mBitBypass ? 0 : 2) | (mExcBypass ? 0 : 1);
  switch (mode) {
    case 0: Run<false, false, false>(in, out, frames); break;
    case 1: Run<false, false, true>(in, out, frames); break;
    case 2: Run<false, true, false>(in, out, frames); break;
    case 3: Run<false, true, true>(in, out, frames); break;
    case 4: Run<true, false, false>(in, out, frames); break;
    case 5: Run<true, false, true>(in, out, frames); break;
    case 6: Run<true, true, false>(in, out, frames); break;
    default: Run<true, true, true>(in, out, frames); break;
  }
}
