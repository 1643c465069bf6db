#pragma once

#include <cstdint>
#include <vector>

#include "BandProcessor.h"
#include "CrossoverNetwork.h"
#include "Oversampler.h"
#include "ParameterTable.h"
#include "SmoothedValue.h"

// The per-block switches that are read from the parameters in every block.
struct BlockSwitches {
  bool multiband = true;
  bool muteLow = false;
  bool muteMid = false;
  bool muteHigh = false;
};

// The effect's whole signal path, free of any plug-in interface: parameter
// smoothing, optional fourfold oversampling, the crossover network, the three
// band processors, band levels and mutes, and the sum back to the host rate.
//
// Thread rules: everything here runs under the plug-in's lock. SetMaxBlockFrames
// allocates and belongs to set-up (reset); every other operation may run on
// the audio thread and never allocates. Blocks longer than the prepared size
// are processed in pieces, with the same result as in one piece.
class DistortionProcessor {
 public:
  // Scratch size used until the first SetMaxBlockFrames.
  static constexpr int kDefaultMaxBlockFrames = 512;
  // Largest piece a block is cut into, whatever the host's block size.
  static constexpr int kMaxPieceFrames = 128;
  // ln(10) / 20: exp(dB * kDbToGain) is the linear gain of a level in dB.
  static constexpr double kDbToGain = 0.1151292546497;

  DistortionProcessor();

  // Sizes the scratch buffers for host blocks of up to maxFrames frames at
  // the largest oversampling factor. Allocates only when the size changes.
  void SetMaxBlockFrames(int maxFrames);
  int PieceFrames() const { return mPieceFrames; }

  // Prepares for a host sample rate: recomputes the oversampled rate and the
  // bands' DC blockers, and makes the next block start every smoother at its
  // target.
  void PrepareForRate(double hostRate);

  // Applies a changed parameter value: a stage bypass flag, the oversampling
  // factor (which also re-prepares the rate and designs the anti-alias
  // filters with antiAliasStopbandDb), or a smoother target. A value that is
  // not a finite number is refused and changes nothing; targets are limited
  // to their parameter's range. Index 41 and indices outside the table
  // change nothing here.
  void ParamChanged(int index, double value, double hostRate, double antiAliasStopbandDb);

  // Clears and designs both anti-alias filters for the current rates.
  void SetupAntiAliasFilters(double hostRate, double stopbandDb);

  // Processes frames host frames from two planar inputs into two planar
  // outputs (which may be the same buffers). Fewer than one frame does
  // nothing. Sets flush-to-zero for its own duration.
  void ProcessBlock(const double* const* inputs, double* const* outputs, int frames,
                    const BlockSwitches& switches);

  // State, for the plug-in object and for tests.
  const SmoothedValue& Smoother(int index) const { return mSmoothers[index]; }
  const BandProcessor& Band(int band) const { return *mBands[band]; }
  BandProcessor& Band(int band) { return *mBands[band]; }
  const CrossoverNetwork& Crossover() const { return mCrossover; }
  const Oversampler& AntiAlias() const { return mOversampler; }
  int LastBlockSize() const { return mLastBlockSize; }
  int OversampledRate() const { return mOversampledRate; }
  int Oversampling() const { return mOversampler.Factor(); }

 private:
  static int OversampledRateFor(int factor, double hostRate);

  void StartSmoothers(int frames);
  void SetSmootherCoefficients(int frames);
  void WriteBandField(int index);
  void UpdateCrossover(bool force);
  void UpdateBandFields();
  double LevelGain(int index);
  void ProcessPiece(const double* const* inputs, double* const* outputs, int offset, int frames,
                    const BlockSwitches& switches, const double gains[3]);

  SmoothedValue mSmoothers[kNumParams];
  BandProcessor mLowBand, mMidBand, mHighBand;
  BandProcessor* const mBands[3] = {&mLowBand, &mMidBand, &mHighBand};
  int32_t mLastBlockSize = 0;
  int32_t mOversampledRate = 0;
  CrossoverNetwork mCrossover;
  Oversampler mOversampler;

  // Scratch of one piece: the band buffers and the work buffer, each
  // 2 * 4 * mPieceFrames doubles.
  std::vector<double> mScratch;
  int mPieceFrames = 0;
};
