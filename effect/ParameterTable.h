#pragma once

// The effect's 43 parameters: their indices, and the table the constructor
// declares them from. Indices are the parameters' identity everywhere (the
// framework's list, the VST3 parameter identifiers, the state chunk).

enum EParams {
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

// Each band's eleven parameters run in the same order from the band's first
// index (low 0, mid 11, high 22); these are the offsets within a band.
enum EBandParam {
  kBandSatDryWet = 0,
  kBandSatBypass,
  kBandBitDryWet,
  kBandBitBypass,
  kBandExcDryWet,
  kBandExcBypass,
  kBandSatGain,
  kBandDcOffset,
  kBandBits,
  kBandEven,
  kBandOdd,
  kBandParamCount
};

enum class ParamSetupKind { kDouble, kBool, kInt };

// One row of the parameter table. Bool rows use only name and default; int
// rows name, default, min, max, label and shape; double rows all but shape,
// which the constructor passes as 1.0.
struct ParamSpec {
  const char* name;
  ParamSetupKind kind;
  double defaultValue;
  double min;
  double max;
  double step;
  const char* label;
  double curveShape;  // 0 = leave the shape set up by the kind
};

// The table, addressed by parameter index.
extern const ParamSpec kParamTable[kNumParams];

// The order in which the constructor declares the parameters: the two global
// switches first, then every other index in order.
extern const int kParamDeclarationOrder[kNumParams];
