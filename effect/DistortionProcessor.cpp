/*
 * Runs the signal path one host block at a time. Settings land as smoother targets. The first
 * block after PrepareForRate snaps every smoother to its target; later blocks step them once per
 * block and write the results into the band processors and crossover filters. The block is then
 * cut into pieces of at most mPieceFrames host frames. Each piece is upsampled into the work
 * region of mScratch and split into the low, mid and high regions, or given to the mid band alone.
 * The regions are then summed with per-band level gains and downsampled into the outputs.
 */
#include "DistortionProcessor.h"

#include <algorithm>
#include <cmath>

#include "dsp/ScopedDenormalFlush.h"

namespace
{

// Scratch is sized for the largest factor, so switching oversampling on never needs a larger
// buffer.
constexpr int kMaxFactor = Oversampler::kFactor;

// Visits all 29 smoothers (3 bands x 8 controls, then 3 levels, then 2 edges) with the same
// callable.
template <typename F>
void ForEachSmoother(SmoothedValue (&controls)[kBandCount][kBandControlCount],
                     SmoothedValue (&levels)[kBandCount],
                     SmoothedValue (&edges)[kCrossoverEdgeCount], F f)
{
  for (auto& band : controls)
    for (SmoothedValue& s : band)
      f(s);
  for (SmoothedValue& s : levels)
    f(s);
  for (SmoothedValue& s : edges)
    f(s);
}

} // namespace

DistortionProcessor::DistortionProcessor()
{
  // mPieceFrames starts at 0, so this always allocates: 512 clamps to 128 frames, giving 4 * 2 * 4
  // * 128 = 4096 doubles.
  SetMaxBlockFrames(kDefaultMaxBlockFrames);
  // mLastBlockSize is still 0, so the first block starts every smoother at these defaults.
  SetTargets(DspSettings{});
}

void DistortionProcessor::SetMaxBlockFrames(int maxFrames)
{
  // A size below 1 becomes 1. A size above kMaxPieceFrames is capped, and ProcessBlock then cuts
  // longer blocks into pieces.
  const int piece = std::clamp(maxFrames, 1, kMaxPieceFrames);
  if (piece == mPieceFrames) return;
  mPieceFrames = piece;
  mScratch.assign(static_cast<size_t>(4) * 2 * kMaxFactor * piece, 0.0);
}

int DistortionProcessor::OversampledRateFor(int factor, double hostRate)
{
  // Truncated toward zero like the integer it is kept in; a rate the host
  // cannot mean (not finite, below 1 Hz or beyond the 32-bit range) is held
  // inside the range so no filter or coefficient is computed from it.
  const double rate = factor * hostRate;
  // Written as a negated comparison so that NaN, for which every comparison is false, also returns
  // 1. For example, 4 * 44100 gives 176400.
  if (!(rate >= 1.0)) return 1;
  if (rate >= 2147483647.0) return 2147483647;
  return static_cast<int32_t>(rate);
}

void DistortionProcessor::PrepareForRate(double hostRate)
{
  mOversampledRate = OversampledRateFor(mOversampler.Factor(), hostRate);
  // A zero block size makes the next ProcessBlock call StartSmoothers.
  mLastBlockSize = 0;
  for (BandProcessor* band : mBands)
    band->SetRate(mOversampledRate);
}

void DistortionProcessor::SetTargets(const DspSettings& settings)
{
  // Goes through the checked setters, so a non-finite value in settings keeps the previous target.
  // Mutes and multiband are not stored here; they arrive per block as BandSwitches.
  for (BandId band : kAllBands)
  {
    const BandSettings& b = settings.Band(band);
    for (int c = 0; c < kBandControlCount; ++c)
      SetControl(band, static_cast<BandControl>(c), b.Control(static_cast<BandControl>(c)));
    for (BandStage stage : {BandStage::kSaturator, BandStage::kBitReducer, BandStage::kExciter})
      SetStageBypass(band, stage, b.Bypass(stage));
    SetLevel(band, b.levelDb);
  }
  SetCrossover(CrossoverEdge::kLow, settings.lowEdgeHz);
  SetCrossover(CrossoverEdge::kHigh, settings.highEdgeHz);
}

void DistortionProcessor::Reset(const DspSettings& settings, double hostRate,
                                double antiAliasStopbandDb)
{
  SetTargets(settings);
  // The factor must be set before PrepareForRate, which derives the rate from it, and the rate
  // must exist before the anti-alias filters are designed from it.
  mOversampler.SetFactor(settings.oversample ? 4 : 1);
  PrepareForRate(hostRate);
  SetupAntiAliasFilters(hostRate, antiAliasStopbandDb);
}

void DistortionProcessor::SetupAntiAliasFilters(double hostRate, double stopbandDb)
{
  mOversampler.SetupFilters(hostRate, mOversampledRate, stopbandDb);
}

void DistortionProcessor::SetControl(BandId band, BandControl control, double value)
{
  if (std::isfinite(value))
    mControls[static_cast<int>(band)][static_cast<int>(control)].mTarget = value;
}

void DistortionProcessor::SetLevel(BandId band, double levelDb)
{
  if (std::isfinite(levelDb)) mLevels[static_cast<int>(band)].mTarget = levelDb;
}

void DistortionProcessor::SetCrossover(CrossoverEdge edge, double frequencyHz)
{
  if (std::isfinite(frequencyHz)) mEdges[static_cast<int>(edge)].mTarget = frequencyHz;
}

void DistortionProcessor::SetStageBypass(BandId band, BandStage stage, bool bypass)
{
  // Bypass flags are written straight into the band, with no smoothing.
  BandProcessor& b = *mBands[static_cast<int>(band)];
  switch (stage)
  {
  case BandStage::kSaturator:
    b.mSatBypass = bypass;
    break;
  case BandStage::kBitReducer:
    b.mBitBypass = bypass;
    break;
  case BandStage::kExciter:
    b.mExcBypass = bypass;
    break;
  }
}

void DistortionProcessor::SetOversampling(bool on, double hostRate, double antiAliasStopbandDb)
{
  mOversampler.SetFactor(on ? 4 : 1);
  PrepareForRate(hostRate);
  SetupAntiAliasFilters(hostRate, antiAliasStopbandDb);
}

void DistortionProcessor::SetSmootherCoefficients(int frames)
{
  // Integer division of the oversampled rate by the host block size. For example, 176400 / 512
  // gives q = 344, and exp(-1 / 1.72) is about 0.559. A block longer than the rate gives q = 0 and
  // a coefficient of 0.
  const int q = mOversampledRate / frames;
  const double coefficient = q == 0 ? 0.0 : std::exp(-1.0 / (q * 0.005));
  ForEachSmoother(mControls, mLevels, mEdges,
                  [coefficient](SmoothedValue& s) { s.mCoefficient = coefficient; });
}

void DistortionProcessor::StartSmoothers(int frames)
{
  SetSmootherCoefficients(frames);
  // After the snap, every band field and both edges are rewritten, so the band processors and
  // filters match the snapped values.
  ForEachSmoother(mControls, mLevels, mEdges, [](SmoothedValue& s) { s.mCurrent = s.mTarget; });
  for (int band = 0; band < kBandCount; ++band)
    for (int control = 0; control < kBandControlCount; ++control)
      WriteBandField(band, control);
  UpdateCrossover(true);
}

void DistortionProcessor::WriteBandField(int bandIndex, int control)
{
  BandProcessor& band = *mBands[bandIndex];
  // Percent controls become fractions (50 becomes 0.5). Gain in dB becomes linear (6 dB becomes
  // about 1.995). Bits are truncated toward zero (23.7 becomes 23).
  const double current = mControls[bandIndex][control].mCurrent;
  switch (static_cast<BandControl>(control))
  {
  case BandControl::kSatMix:
    band.mSatWet = current / 100;
    break;
  case BandControl::kBitMix:
    band.mBitWet = current / 100;
    break;
  case BandControl::kExcMix:
    band.mExcWet = current / 100;
    break;
  case BandControl::kSatGain:
    band.mGain = std::exp(current * kDbToGain);
    break;
  case BandControl::kDcOffset:
    band.mDcOffset = current / 100;
    break;
  case BandControl::kBits:
    band.mBits = static_cast<int32_t>(current);
    break;
  case BandControl::kEven:
    band.mEven = current;
    break;
  case BandControl::kOdd:
    band.mOdd = current;
    break;
  }
}

void DistortionProcessor::UpdateCrossover(bool force)
{
  // While a frequency moves, each of its four filters takes the next step of
  // its smoother, so one block moves the edge up to four steps.
  const double rate = mOversampledRate;
  // Frequencies are passed as fractions of the oversampled rate, for example 250 / 176400, about
  // 0.00142. Because each filter is designed after its own step, the filters of one edge can
  // differ within a block while the edge moves.
  SmoothedValue& low = mEdges[static_cast<int>(CrossoverEdge::kLow)];
  if (force || low.IsMoving())
  {
    for (int which = 0; which < CrossoverNetwork::kFiltersPerEdge; ++which)
    {
      low.StepIfMoving();
      mCrossover.SetupLowEdge(which, low.mCurrent / rate);
    }
  }
  SmoothedValue& high = mEdges[static_cast<int>(CrossoverEdge::kHigh)];
  if (force || high.IsMoving())
  {
    for (int which = 0; which < CrossoverNetwork::kFiltersPerEdge; ++which)
    {
      high.StepIfMoving();
      mCrossover.SetupHighEdge(which, high.mCurrent / rate);
    }
  }
}

void DistortionProcessor::UpdateBandFields()
{
  // Only controls whose smoother moved rewrite their band field.
  for (int band = 0; band < kBandCount; ++band)
    for (int control = 0; control < kBandControlCount; ++control)
      if (mControls[band][control].StepIfMoving()) WriteBandField(band, control);
}

double DistortionProcessor::LevelGain(int band)
{
  // Steps once and converts dB to linear gain, for example -6 dB to about 0.501.
  SmoothedValue& level = mLevels[band];
  level.StepIfMoving();
  return std::exp(level.mCurrent * kDbToGain);
}

void DistortionProcessor::ProcessBlock(const double* const* inputs, double* const* outputs,
                                       int frames, const BandSwitches& switches)
{
  // Returns before any smoother or mLastBlockSize changes.
  if (frames < 1) return;
  qv::dsp::ScopedDenormalFlush flush;

  // The first block after a reset or a change of oversampling starts every
  // smoother at its target, so nothing glides in from zero; a later change of
  // block size only changes the smoothing speed.
  if (mLastBlockSize == 0)
    StartSmoothers(frames);
  else if (frames != mLastBlockSize)
    SetSmootherCoefficients(frames);
  // Stored after the comparison, so the coefficients are recomputed only when the size differs
  // from the previous block.
  mLastBlockSize = frames;

  // Crossover and band fields change once per block, before the pieces, so every piece of a block
  // uses the same values.
  UpdateCrossover(false);
  UpdateBandFields();

  // Levels are constant over the block and advance only for bands that run.
  const RunningBands running = RunningBands::Of(switches);
  double gains[kBandCount] = {0.0, 0.0, 0.0};
  for (int band = 0; band < kBandCount; ++band)
    if (running.Runs(band)) gains[band] = LevelGain(band);

  // For example, 300 frames with 128-frame pieces run as 128, 128 and 44 frames at offsets 0, 128
  // and 256.
  for (int offset = 0; offset < frames; offset += mPieceFrames)
  {
    const int piece = std::min(mPieceFrames, frames - offset);
    ProcessPiece(inputs, outputs, offset, piece, running, gains);
  }
}

void DistortionProcessor::ProcessPiece(const double* const* inputs, double* const* outputs,
                                       int offset, int frames, const RunningBands& running,
                                       const double gains[3])
{
  // The stride follows kMaxFactor, not the current factor, so the four regions keep their place
  // when oversampling is switched.
  const size_t stride = static_cast<size_t>(2) * kMaxFactor * mPieceFrames;
  double* low = mScratch.data();
  double* mid = low + stride;
  double* high = mid + stride;
  double* work = high + stride;

  // For a 128-frame piece at factor 4, m is 512 and count is 1024, which fills one region exactly.
  const int m = frames * mOversampler.Factor();
  const int count = 2 * m;
  mOversampler.Upsample(inputs, offset, work, frames);

  if (running.split)
  {
    mCrossover.Split(work, low, mid, high, m);
    if (running.low) mLowBand.Process(low, count);
    if (running.mid) mMidBand.Process(mid, count);
    if (running.high) mHighBand.Process(high, count);
  }
  else if (running.mid)
  {
    // Without multiband, the low and high regions are left unwritten; running.low and running.high
    // are then false, so the sum never reads them.
    mMidBand.Process(work, mid, count);
  }

  // The sum starts from zero and adds the bands in order; a band that does
  // not run adds exactly zero.
  const double gl = gains[0], gm = gains[1], gh = gains[2];
  for (int i = 0; i < count; ++i)
  {
    const double l = running.low ? low[i] * gl : 0.0;
    const double md = running.mid ? mid[i] * gm : 0.0;
    const double h = running.high ? high[i] * gh : 0.0;
    // The work region is overwritten with the sum; its upsampled contents were already consumed by
    // Split or by the mid band.
    work[i] = ((0.0 + l) + md) + h;
  }

  // Reads the m summed frames from work and writes frames host frames at offset.
  mOversampler.Downsample(work, outputs, offset, m);
}
