#pragma once

#include <cstdint>
#include <vector>

#include "BandProcessor.h"
#include "CrossoverNetwork.h"
#include "DspSettings.h"
#include "Oversampler.h"
#include "SmoothedValue.h"

// The effect's whole signal path, free of any plug-in interface and of
// parameter numbering: smoothing of the typed settings, optional fourfold
// oversampling, the crossover network, the three band processors, band levels
// and mutes, and the sum back to the host rate.
//
// Thread rules: everything here runs under the plug-in's lock. SetMaxBlockFrames
// allocates and belongs to set-up (reset); every other operation may run on
// the audio thread and never allocates. Blocks longer than the prepared size
// are processed in pieces, with the same result as in one piece.
class DistortionProcessor
{
public:
  // Scratch size used until the first SetMaxBlockFrames.
  static constexpr int kDefaultMaxBlockFrames = 512;
  // Largest piece a block is cut into, whatever the host's block size.
  static constexpr int kMaxPieceFrames = 128;
  // ln(10) / 20: exp(dB * kDbToGain) is the linear gain of a level in dB.
  static constexpr double kDbToGain = 0.1151292546497;

  // Starts with every target at the defaults of DspSettings.
  DistortionProcessor();

  // Sizes the scratch buffers for host blocks of up to maxFrames frames at
  // the largest oversampling factor. Allocates only when the size changes.
  void SetMaxBlockFrames(int maxFrames);
  int PieceFrames() const { return mPieceFrames; }

  // Prepares for a host sample rate: recomputes the oversampled rate and the
  // bands' DC blockers, and makes the next block start every smoother at its
  // target.
  void PrepareForRate(double hostRate);

  // Takes every setting at once as a reset does: prepares for hostRate,
  // sets every target, bypass and the oversampling factor, and designs the
  // anti-alias filters with antiAliasStopbandDb.
  void Reset(const DspSettings& settings, double hostRate, double antiAliasStopbandDb);

  // Changes of single settings. A value that is not a finite number is
  // refused and changes nothing; the caller keeps values inside their
  // settings' ranges. Smoothed settings glide to their new target from the
  // next block on.
  void SetControl(BandId band, BandControl control, double value);
  void SetLevel(BandId band, double levelDb);
  void SetCrossover(CrossoverEdge edge, double frequencyHz);
  // Takes effect with the next block.
  void SetStageBypass(BandId band, BandStage stage, bool bypass);
  // Switches fourfold oversampling on or off: re-prepares the rate and
  // designs the anti-alias filters with antiAliasStopbandDb.
  void SetOversampling(bool on, double hostRate, double antiAliasStopbandDb);

  // Clears and designs both anti-alias filters for the current rates.
  void SetupAntiAliasFilters(double hostRate, double stopbandDb);

  // Processes frames host frames from two planar inputs into two planar
  // outputs (which may be the same buffers), with the band switches given.
  // Fewer than one frame does nothing. Sets flush-to-zero for its own
  // duration.
  void ProcessBlock(const double* const* inputs, double* const* outputs, int frames,
                    const BandSwitches& switches);

  // State, for the plug-in object and for tests.
  const SmoothedValue& Control(BandId band, BandControl control) const
  {
    return mControls[static_cast<int>(band)][static_cast<int>(control)];
  }
  const SmoothedValue& Level(BandId band) const { return mLevels[static_cast<int>(band)]; }
  const SmoothedValue& Edge(CrossoverEdge edge) const { return mEdges[static_cast<int>(edge)]; }
  const BandProcessor& Band(int band) const { return *mBands[band]; }
  BandProcessor& Band(int band) { return *mBands[band]; }
  const CrossoverNetwork& Crossover() const { return mCrossover; }
  const Oversampler& AntiAlias() const { return mOversampler; }
  int LastBlockSize() const { return mLastBlockSize; }
  int OversampledRate() const { return mOversampledRate; }
  int Oversampling() const { return mOversampler.Factor(); }

private:
  static int OversampledRateFor(int factor, double hostRate);

  void SetTargets(const DspSettings& settings);
  void StartSmoothers(int frames);
  void SetSmootherCoefficients(int frames);
  void WriteBandField(int band, int control);
  void UpdateCrossover(bool force);
  void UpdateBandFields();
  double LevelGain(int band);
  void ProcessPiece(const double* const* inputs, double* const* outputs, int offset, int frames,
                    const RunningBands& running, const double gains[3]);

  SmoothedValue mControls[kBandCount][kBandControlCount];
  SmoothedValue mLevels[kBandCount];
  SmoothedValue mEdges[kCrossoverEdgeCount];
  BandProcessor mLowBand, mMidBand, mHighBand;
  BandProcessor* const mBands[kBandCount] = {&mLowBand, &mMidBand, &mHighBand};
  int32_t mLastBlockSize = 0;
  int32_t mOversampledRate = 0;
  CrossoverNetwork mCrossover;
  Oversampler mOversampler;

  // Scratch of one piece: the band buffers and the work buffer, each
  // 2 * 4 * mPieceFrames doubles.
  std::vector<double> mScratch;
  int mPieceFrames = 0;
};
