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

// All three stages and the mix in one pass, both channels of a frame
// together. Every sample goes through the same operations, in the same
// order, as stage-by-stage processing over separate copies would apply them.
template <bool Saturate, bool Reduce, bool Excite>
void BandProcessor::Run(const double* in, double* out, int frames) {
  using qv::dsp::LoadPair;
  using qv::dsp::SplatPair;
  using qv::dsp::StereoPair;
  using qv::dsp::StorePair;
  const StereoPair satWet = SplatPair(mSatWet), satDry = SplatPair(1.0 - mSatWet);
  const StereoPair bitWet = SplatPair(mBitWet), bitDry = SplatPair(1.0 - mBitWet);
  const StereoPair excWet = SplatPair(mExcWet), excDry = SplatPair(1.0 - mExcWet);
  const StereoPair gain = SplatPair(mGain), offset = SplatPair(mDcOffset);
  const StereoPair even = SplatPair(mEven), odd = SplatPair(mOdd);
  const double scaleValue = BitReducerScale(mBits);
  const StereoPair scale = SplatPair(scaleValue), inverseScale = SplatPair(1.0 / scaleValue);
  const StereoPair a0 = SplatPair(mDcBlocker.mA0), a1 = SplatPair(mDcBlocker.mA1), b1 = SplatPair(mDcBlocker.mB1);
  const StereoPair antiDenormal = SplatPair(1e-23), third = SplatPair(0.33), zero = SplatPair(0.0);
  StereoPair lastIn = LoadPair(mDcBlocker.mLastIn), lastOut = LoadPair(mDcBlocker.mLastOut);
  for (int f = 0; f < frames; ++f) {
    const StereoPair v = LoadPair(in + 2 * f);
    StereoPair s = v, b = v, e = v;
    if (Saturate) {
      // The DC blocker, as in DcBlocker::Step, on both channels.
      const StereoPair x = SaturateSample(v, gain, offset) + antiDenormal;
      s = (x * a0 + lastIn * a1) + lastOut * b1;
      lastIn = x;
      lastOut = s;
    }
    if (Reduce) {
      b = ReduceBits(v, scale, inverseScale);
    }
    if (Excite) {
      e = ExciteSample(v, even, odd);
    }
    const StereoPair sm = s * satWet + v * satDry;
    const StereoPair bm = b * bitWet + v * bitDry;
    const StereoPair em = e * excWet + v * excDry;
    StorePair(out + 2 * f, ((zero + sm * third) + bm * third) + em * third);
  }
  StorePair(mDcBlocker.mLastIn, lastIn);
  StorePair(mDcBlocker.mLastOut, lastOut);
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
