#pragma once

#include <cstdint>

#include "DspSettings.h"

// The effect's 43 parameters: their indices, and the table the constructor
// declares them from, with the typed setting of the signal path that each one
// drives. Indices are the parameters' identity everywhere (the framework's
// list, the VST3 parameter identifiers, the state chunk); the signal path
// knows none of them.

enum EParams
{
  kLowSatDryWet = 0,
  kLowSatBypass,
  kLowBitDryWet,
  kLowBitBypass,
  kLowExcDryWet,
  kLowExcBypass,
  kLowSatGain,
  kLowDcOffset,
  kLowBits,
  kLowEven,
  kLowOdd,
  kMidSatDryWet,
  kMidSatBypass,
  kMidBitDryWet,
  kMidBitBypass,
  kMidExcDryWet,
  kMidExcBypass,
  kMidSatGain,
  kMidDcOffset,
  kMidBits,
  kMidEven,
  kMidOdd,
  kHighSatDryWet,
  kHighSatBypass,
  kHighBitDryWet,
  kHighBitBypass,
  kHighExcDryWet,
  kHighExcBypass,
  kHighSatGain,
  kHighDcOffset,
  kHighBits,
  kHighEven,
  kHighOdd,
  kFreqLow,
  kFreqHigh,
  kLowLevel,
  kLowMute,
  kMidLevel,
  kMidMute,
  kHighLevel,
  kHighMute,
  kMultiband,
  kOversample,
  kNumParams
};

// What a parameter drives in the signal path: one typed setting.
enum class DspTargetKind : uint8_t
{
  kControl,     // a band's smoothed control
  kStageBypass, // a band stage's bypass switch
  kLevel,       // a band's level
  kMute,        // a band's mute, read for every block
  kCrossover,   // a crossover frequency
  kMultiband,   // multiband on/off, read for every block
  kOversampling // fourfold oversampling on/off
};

struct DspTarget
{
  DspTargetKind kind;
  BandId band;
  BandControl control;
  BandStage stage;
  CrossoverEdge edge;

  static constexpr DspTarget Control(BandId b, BandControl c)
  {
    return {DspTargetKind::kControl, b, c, BandStage::kSaturator, CrossoverEdge::kLow};
  }
  static constexpr DspTarget Bypass(BandId b, BandStage s)
  {
    return {DspTargetKind::kStageBypass, b, BandControl::kSatMix, s, CrossoverEdge::kLow};
  }
  static constexpr DspTarget Level(BandId b)
  {
    return {DspTargetKind::kLevel, b, BandControl::kSatMix, BandStage::kSaturator,
            CrossoverEdge::kLow};
  }
  static constexpr DspTarget Mute(BandId b)
  {
    return {DspTargetKind::kMute, b, BandControl::kSatMix, BandStage::kSaturator,
            CrossoverEdge::kLow};
  }
  static constexpr DspTarget Crossover(CrossoverEdge e)
  {
    return {DspTargetKind::kCrossover, BandId::kLow, BandControl::kSatMix, BandStage::kSaturator,
            e};
  }
  static constexpr DspTarget Switch(DspTargetKind kind)
  {
    return {kind, BandId::kLow, BandControl::kSatMix, BandStage::kSaturator, CrossoverEdge::kLow};
  }

  bool operator==(const DspTarget& o) const
  {
    return kind == o.kind && band == o.band && control == o.control && stage == o.stage &&
           edge == o.edge;
  }
};

enum class ParamSetupKind
{
  kDouble,
  kBool,
  kInt
};

// One row of the parameter table. Bool rows use only name and default; int
// rows name, default, min, max, label and shape; double rows all but shape,
// which the constructor passes as 1.0.
struct ParamSpec
{
  const char* name;
  ParamSetupKind kind;
  double defaultValue;
  double min;
  double max;
  double step;
  const char* label;
  double curveShape; // 0 = leave the shape set up by the kind
  DspTarget target;  // the setting of the signal path it drives
};

// The table, addressed by parameter index.
extern const ParamSpec kParamTable[kNumParams];

// The order in which the constructor declares the parameters: the two global
// switches first, then every other index in order.
extern const int kParamDeclarationOrder[kNumParams];
