#pragma once

#include <cstdint>

// The typed settings of the signal path: what each band does, where the
// crossover splits, the band levels and mutes, and oversampling. The signal
// path is addressed only through these names; which parameter drives which
// setting is the parameter table's business.

// The three frequency bands, low to high.
enum class BandId : uint8_t
{
  kLow,
  kMid,
  kHigh
};
inline constexpr int kBandCount = 3;
inline constexpr BandId kAllBands[kBandCount] = {BandId::kLow, BandId::kMid, BandId::kHigh};

// The three parallel stages of a band, each with a bypass switch.
enum class BandStage : uint8_t
{
  kSaturator,
  kBitReducer,
  kExciter
};

// The smoothed amounts of a band's stages.
enum class BandControl : uint8_t
{
  kSatMix,   // saturator wet share, percent
  kBitMix,   // bit reducer wet share, percent
  kExcMix,   // exciter wet share, percent
  kSatGain,  // saturator input gain, dB
  kDcOffset, // saturator DC offset, percent
  kBits,     // bit reducer depth, bits
  kEven,     // exciter even harmonics, percent
  kOdd       // exciter odd harmonics, percent
};
inline constexpr int kBandControlCount = 8;

// The two crossover frequencies: low/mid and mid/high.
enum class CrossoverEdge : uint8_t
{
  kLow,
  kHigh
};
inline constexpr int kCrossoverEdgeCount = 2;

// Every setting of one band, with the effect's defaults.
struct BandSettings
{
  double satMix = 100.0;
  double bitMix = 100.0;
  double excMix = 100.0;
  double satGain = 0.0;
  double dcOffset = 0.0;
  double bits = 24.0;
  double even = 0.0;
  double odd = 0.0;
  bool satBypass = true;
  bool bitBypass = true;
  bool excBypass = true;
  double levelDb = 0.0;
  bool mute = false;

  // The amount of one control.
  double Control(BandControl control) const;
  // The bypass switch of one stage.
  bool Bypass(BandStage stage) const;
};

// Every setting of the signal path, with the effect's defaults.
struct DspSettings
{
  BandSettings bands[kBandCount];
  double lowEdgeHz = 250.0;
  double highEdgeHz = 2500.0;
  bool multiband = true;
  bool oversample = false;

  BandSettings& Band(BandId band) { return bands[static_cast<int>(band)]; }
  const BandSettings& Band(BandId band) const { return bands[static_cast<int>(band)]; }
};

// The switches a block is processed with: multiband and the three mutes.
struct BandSwitches
{
  bool multiband = true;
  bool mute[kBandCount] = {false, false, false};
};

// Which bands run in a block: the low and high bands only with multiband on,
// and no band while it is muted. Computed once per block.
struct RunningBands
{
  bool split = true; // multiband: the crossover feeds the bands
  bool low = true;
  bool mid = true;
  bool high = true;

  static RunningBands Of(const BandSwitches& switches)
  {
    RunningBands r;
    r.split = switches.multiband;
    r.low = switches.multiband && !switches.mute[0];
    r.mid = !switches.mute[1];
    r.high = switches.multiband && !switches.mute[2];
    return r;
  }
  bool Runs(int band) const { return band == 0 ? low : band == 1 ? mid : high; }
};

// The block switches that a full set of settings describes.
inline BandSwitches SwitchesOf(const DspSettings& settings)
{
  BandSwitches s;
  s.multiband = settings.multiband;
  for (int band = 0; band < kBandCount; ++band)
    s.mute[band] = settings.bands[band].mute;
  return s;
}

inline double BandSettings::Control(BandControl control) const
{
  switch (control)
  {
  case BandControl::kSatMix:
    return satMix;
  case BandControl::kBitMix:
    return bitMix;
  case BandControl::kExcMix:
    return excMix;
  case BandControl::kSatGain:
    return satGain;
  case BandControl::kDcOffset:
    return dcOffset;
  case BandControl::kBits:
    return bits;
  case BandControl::kEven:
    return even;
  case BandControl::kOdd:
    return odd;
  }
  return 0.0;
}

inline bool BandSettings::Bypass(BandStage stage) const
{
  switch (stage)
  {
  case BandStage::kSaturator:
    return satBypass;
  case BandStage::kBitReducer:
    return bitBypass;
  case BandStage::kExciter:
    return excBypass;
  }
  return true;
}
