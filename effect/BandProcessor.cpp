#include "BandProcessor.h"

#include "BandStages.h"

void BandProcessor::SetRate(int rate)
{
  mRate = rate;
  mDcBlocker.SetRate(rate);
}

void BandProcessor::Saturate(double* values, int count)
{
  for (int i = 0; i < count; ++i)
  {
    values[i] = SaturateSample(values[i], mGain, mDcOffset);
  }
  mDcBlocker.Process(values, static_cast<int>(count * 0.5));
}

void BandProcessor::Excite(double* values, int count)
{
  for (int i = 0; i < count; ++i)
  {
    values[i] = ExciteSample(values[i], mEven, mOdd);
  }
}

// All three stages and the mix in one pass, both channels of a frame
// together. The arithmetic is regrouped for speed (it matches stage-by-stage
// processing to rounding, not bit for bit): the wet shares and the 0.33 scale
// are folded into one weight per stage, the dry shares of all stages (and the
// whole share of a bypassed stage) into one weight of the input, and the
// exciter's amounts into the coefficients of its two polynomials, which are
// evaluated in Horner form. The DC blocker uses a1 = -a0.
template <bool Saturate, bool Reduce, bool Excite>
void BandProcessor::Run(const double* in, double* out, int frames)
{
  using qv::dsp::LoadPair;
  using qv::dsp::SplatPair;
  using qv::dsp::StereoPair;
  using qv::dsp::StorePair;
  constexpr double kScale = 0.33;
  const double satShare = Saturate ? mSatWet : 0.0;
  const double bitShare = Reduce ? mBitWet : 0.0;
  const double excShare = Excite ? mExcWet : 0.0;
  const double excWeight = excShare * kScale;
  const double dryWeight =
      kScale * (((1.0 - satShare) + (1.0 - bitShare)) + (1.0 - excShare)) + excWeight;
  const StereoPair dry = SplatPair(dryWeight);
  const StereoPair satWeight = SplatPair(satShare * kScale);
  // Exciter: excWeight * ((x + evenPart) - oddPart), with evenPart =
  // a * (0.5 + a * (0.25 + 0.16 * a)) * even * 0.2 and oddPart =
  // x * a * (0.33 - a * (0.2 + 0.142 * a)) * odd, where a = x * x.
  const double evenScale = excWeight * mEven * 0.2;
  const double oddScale = excWeight * mOdd;
  const StereoPair e0 = SplatPair(evenScale * 0.5), e1 = SplatPair(evenScale * 0.25),
                   e2 = SplatPair(evenScale * 0.16);
  const StereoPair o0 = SplatPair(oddScale * 0.33), o1 = SplatPair(oddScale * -0.2),
                   o2 = SplatPair(oddScale * -0.142);
  const StereoPair gain = SplatPair(mGain), offset = SplatPair(mDcOffset);
  const double scaleValue = BitReducerScale(mBits);
  // The bit reducer's weight rides on its inverse scale: as the scale is a
  // power of two, truncated * (inverse * weight) is exactly
  // (truncated * inverse) * weight.
  const StereoPair scale = SplatPair(scaleValue);
  const StereoPair weightedInverseScale = SplatPair(1.0 / scaleValue * (bitShare * kScale));
  const StereoPair a0 = SplatPair(mDcBlocker.mA0), b1 = SplatPair(mDcBlocker.mB1);
  const StereoPair antiDenormal = SplatPair(1e-23);
  StereoPair lastIn = LoadPair(mDcBlocker.mLastIn), lastOut = LoadPair(mDcBlocker.mLastOut);
  for (int f = 0; f < frames; ++f)
  {
    const StereoPair v = LoadPair(in + 2 * f);
    StereoPair sum = v * dry;
    if (Saturate)
    {
      // The DC blocker, as in DcBlocker::Step, on both channels.
      const StereoPair x = SaturateSample(v, gain, offset) + antiDenormal;
      const StereoPair s = a0 * (x - lastIn) + lastOut * b1;
      lastIn = x;
      lastOut = s;
      sum = sum + s * satWeight;
    }
    if (Reduce) sum = sum + ReduceBits(v, scale, weightedInverseScale);
    if (Excite)
    {
      const StereoPair a = v * v;
      const StereoPair evenPart = a * (e0 + a * (e1 + a * e2));
      const StereoPair oddPart = (v * a) * (o0 + a * (o1 + a * o2));
      sum = (sum + evenPart) - oddPart;
    }
    StorePair(out + 2 * f, sum);
  }
  StorePair(mDcBlocker.mLastIn, lastIn);
  StorePair(mDcBlocker.mLastOut, lastOut);
}

void BandProcessor::Process(const double* in, double* out, int count)
{
  const int frames = count / 2;
  const int mode = (mSatBypass ? 0 : 4) | (mBitBypass ? 0 : 2) | (mExcBypass ? 0 : 1);
  switch (mode)
  {
  case 0:
    Run<false, false, false>(in, out, frames);
    break;
  case 1:
    Run<false, false, true>(in, out, frames);
    break;
  case 2:
    Run<false, true, false>(in, out, frames);
    break;
  case 3:
    Run<false, true, true>(in, out, frames);
    break;
  case 4:
    Run<true, false, false>(in, out, frames);
    break;
  case 5:
    Run<true, false, true>(in, out, frames);
    break;
  case 6:
    Run<true, true, false>(in, out, frames);
    break;
  default:
    Run<true, true, true>(in, out, frames);
    break;
  }
}
