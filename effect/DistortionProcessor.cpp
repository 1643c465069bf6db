#include "DistortionProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/ScopedDenormalFlush.h"

namespace {

constexpr int kMaxFactor = 4;
constexpr int kBandParamBase[3] = {kLowSatDryWet, kMidSatDryWet, kHighSatDryWet};
constexpr int kLevelParam[3] = {kLowLevel, kMidLevel, kHighLevel};

bool IsStageBypass(int offset) {
  return offset == kBandSatBypass || offset == kBandBitBypass || offset == kBandExcBypass;
}

}  // namespace

DistortionProcessor::DistortionProcessor() { SetMaxBlockFrames(kDefaultMaxBlockFrames); }

void DistortionProcessor::SetMaxBlockFrames(int maxFrames) {
  const int piece = std::clamp(maxFrames, 1, kMaxPieceFrames);
  if (piece == mPieceFrames) {
    return;
  }
  mPieceFrames = piece;
  mScratch.assign(static_cast<size_t>(4) * 2 * kMaxFactor * piece, 0.0);
}

int DistortionProcessor::OversampledRateFor(int factor, double hostRate) {
  // Truncated toward zero like the integer it is kept in; a rate the host
  // cannot mean (not finite, below 1 Hz or beyond the 32-bit range) is held
  // inside the range so no filter or coefficient is computed from it.
  const double rate = factor * hostRate;
  if (!(rate >= 1.0)) {
    return 1;
  }
  if (rate >= 2147483647.0) {
    return 2147483647;
  }
  return static_cast<int32_t>(rate);
}

void DistortionProcessor::PrepareForRate(double hostRate) {
  mOversampledRate = OversampledRateFor(mOversampler.Factor(), hostRate);
  mLastBlockSize = 0;
  for (BandProcessor* band : mBands) {
    band->SetRate(mOversampledRate);
  }
}

void DistortionProcessor::SetupAntiAliasFilters(double hostRate, double stopbandDb) {
  mOversampler.SetupFilters(hostRate, mOversampledRate, stopbandDb);
}

void DistortionProcessor::ParamChanged(int index, double value, double hostRate,
                                       double antiAliasStopbandDb) {
  if (index < 0 || index >= kNumParams || !std::isfinite(value)) {
    return;
  }
  if (index < kFreqLow) {
    const int offset = index % kBandParamCount;
    if (IsStageBypass(offset)) {
      BandProcessor& band = *mBands[index / kBandParamCount];
      const bool bypass = value >= 0.5;
      if (offset == kBandSatBypass) {
        band.mSatBypass = bypass;
      } else if (offset == kBandBitBypass) {
        band.mBitBypass = bypass;
      } else {
        band.mExcBypass = bypass;
      }
      return;
    }
  }
  if (index == kMultiband) {
    return;
  }
  if (index == kOversample) {
    mOversampler.SetFactor(value >= 0.5 ? 4 : 1);
    PrepareForRate(hostRate);
    SetupAntiAliasFilters(hostRate, antiAliasStopbandDb);
    return;
  }
  const ParamSpec& spec = kParamTable[index];
  mSmoothers[index].mTarget = std::clamp(value, spec.min, spec.max);
}

void DistortionProcessor::SetSmootherCoefficients(int frames) {
  const int q = mOversampledRate / frames;
  const double coefficient = q == 0 ? 0.0 : std::exp(-1.0 / (q * 0.005));
  for (SmoothedValue& s : mSmoothers) {
    s.mCoefficient = coefficient;
  }
}

void DistortionProcessor::StartSmoothers(int frames) {
  SetSmootherCoefficients(frames);
  for (SmoothedValue& s : mSmoothers) {
    s.mCurrent = s.mTarget;
  }
  for (int band = 0; band < 3; ++band) {
    for (int offset = 0; offset < kBandParamCount; ++offset) {
      if (!IsStageBypass(offset)) {
        WriteBandField(kBandParamBase[band] + offset);
      }
    }
  }
  UpdateCrossover(true);
}

void DistortionProcessor::WriteBandField(int index) {
  BandProcessor& band = *mBands[index / kBandParamCount];
  const double current = mSmoothers[index].mCurrent;
  switch (index % kBandParamCount) {
    case kBandSatDryWet: band.mSatWet = current / 100; break;
    case kBandBitDryWet: band.mBitWet = current / 100; break;
    case kBandExcDryWet: band.mExcWet = current / 100; break;
    case kBandSatGain: band.mGain = std::exp(current * kDbToGain); break;
    case kBandDcOffset: band.mDcOffset = current / 100; break;
    case kBandBits: band.mBits = static_cast<int32_t>(current); break;
    case kBandEven: band.mEven = current; break;
    case kBandOdd: band.mOdd = current; break;
    default: break;
  }
}

void DistortionProcessor::UpdateCrossover(bool force) {
  // While a frequency moves, each of its four filters takes the next step of
  // its smoother, so one block moves the edge up to four steps.
  const double rate = mOversampledRate;
  SmoothedValue& low = mSmoothers[kFreqLow];
  if (force || low.IsMoving()) {
    for (int which = 0; which < CrossoverNetwork::kFiltersPerEdge; ++which) {
      low.StepIfMoving();
      mCrossover.SetupLowEdge(which, low.mCurrent / rate);
    }
  }
  SmoothedValue& high = mSmoothers[kFreqHigh];
  if (force || high.IsMoving()) {
    for (int which = 0; which < CrossoverNetwork::kFiltersPerEdge; ++which) {
      high.StepIfMoving();
      mCrossover.SetupHighEdge(which, high.mCurrent / rate);
    }
  }
}

void DistortionProcessor::UpdateBandFields() {
  for (int band = 0; band < 3; ++band) {
    for (int offset = 0; offset < kBandParamCount; ++offset) {
      const int index = kBandParamBase[band] + offset;
      if (!IsStageBypass(offset) && mSmoothers[index].StepIfMoving()) {
        WriteBandField(index);
      }
    }
  }
}

double DistortionProcessor::LevelGain(int index) {
  SmoothedValue& level = mSmoothers[index];
  level.StepIfMoving();
  return std::exp(level.mCurrent * kDbToGain);
}

void DistortionProcessor::ProcessBlock(const double* const* inputs, double* const* outputs, int frames,
                                       const BlockSwitches& switches) {
  if (frames < 1) {
    return;
  }
  qv::dsp::ScopedDenormalFlush flush;

  // The first block after a reset or a change of oversampling starts every
  // smoother at its target, so nothing glides in from zero; a later change of
  // block size only changes the smoothing speed.
  if (mLastBlockSize == 0) {
    StartSmoothers(frames);
  } else if (frames != mLastBlockSize) {
    SetSmootherCoefficients(frames);
  }
  mLastBlockSize = frames;

  UpdateCrossover(false);
  UpdateBandFields();

  // Levels are constant over the block and advance only for bands that run.
  const bool runs[3] = {switches.multiband && !switches.muteLow, !switches.muteMid,
                        switches.multiband && !switches.muteHigh};
  double gains[3] = {0.0, 0.0, 0.0};
  for (int band = 0; band < 3; ++band) {
    if (runs[band]) {
      gains[band] = LevelGain(kLevelParam[band]);
    }
  }

  for (int offset = 0; offset < frames; offset += mPieceFrames) {
    const int piece = std::min(mPieceFrames, frames - offset);
    ProcessPiece(inputs, outputs, offset, piece, switches, gains);
  }
}

void DistortionProcessor::ProcessPiece(const double* const* inputs, double* const* outputs, int offset,
                                       int frames, const BlockSwitches& switches, const double gains[3]) {
  const size_t stride = static_cast<size_t>(2) * kMaxFactor * mPieceFrames;
  double* low = mScratch.data();
  double* mid = low + stride;
  double* high = mid + stride;
  double* work = high + stride;

  const int m = frames * mOversampler.Factor();
  const int count = 2 * m;
  mOversampler.Upsample(inputs, offset, work, frames);

  const bool lowRuns = switches.multiband && !switches.muteLow;
  const bool midRuns = !switches.muteMid;
  const bool highRuns = switches.multiband && !switches.muteHigh;
  if (switches.multiband) {
    mCrossover.Split(work, low, mid, high, m);
    if (lowRuns) {
      mLowBand.Process(low, count);
    }
    if (midRuns) {
      mMidBand.Process(mid, count);
    }
    if (highRuns) {
      mHighBand.Process(high, count);
    }
  } else if (midRuns) {
    mMidBand.Process(work, mid, count);
  }

  // The sum starts from zero and adds the bands in order; a band that does
  // not run adds exactly zero.
  const double gl = gains[0], gm = gains[1], gh = gains[2];
  for (int i = 0; i < count; ++i) {
    const double l = lowRuns ? low[i] * gl : 0.0;
    const double md = midRuns ? mid[i] * gm : 0.0;
    const double h = highRuns ? high[i] * gh : 0.0;
    work[i] = ((0.0 + l) + md) + h;
  }

  mOversampler.Downsample(work, outputs, offset, m);
}
