/*
 * Defines the 43 parameter rows and the order in which the constructor declares them. Each row
 * gives a name, setup kind, default, range, step, unit label, curve shape and the typed setting it
 * drives. A row's position is its parameter index, so rows must stay in EParams order.
 * DeclareParameters walks the rows through kParamDeclarationOrder, and the binding functions read
 * them directly by index.
 */
#include "ParameterTable.h"

namespace
{
// The one-letter aliases for setup kinds and bands, together with the Ctl and Byp helpers, keep
// each row on one line. The anonymous namespace keeps them out of every other file.
constexpr ParamSetupKind D = ParamSetupKind::kDouble;
constexpr ParamSetupKind B = ParamSetupKind::kBool;
constexpr ParamSetupKind I = ParamSetupKind::kInt;
constexpr BandId L = BandId::kLow;
constexpr BandId M = BandId::kMid;
constexpr BandId H = BandId::kHigh;
using C = BandControl;
using S = BandStage;
constexpr DspTarget Ctl(BandId b, BandControl c)
{
  return DspTarget::Control(b, c);
}
constexpr DspTarget Byp(BandId b, BandStage s)
{
  return DspTarget::Bypass(b, s);
}
} // namespace

// Every target appears exactly once: eleven control or bypass rows per band, the two crossover
// edges, a level and a mute per band, and the two switches. Bit resolution is an int row from 4 to
// 24 bits. The two frequency rows carry curve shape 3.5, the only non-zero shapes, which
// DeclareParameters applies after setup.
const ParamSpec kParamTable[kNumParams] = {
    {"Low Sat. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(L, C::kSatMix)},
    {"Low Sat Bypass", B, 1, 0, 1, 0, "", 0, Byp(L, S::kSaturator)},
    {"Low Bit Red. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(L, C::kBitMix)},
    {"Low Bit Red. Bypass", B, 1, 0, 1, 0, "", 0, Byp(L, S::kBitReducer)},
    {"Low Exc. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(L, C::kExcMix)},
    {"Low Exc. Bypass", B, 1, 0, 1, 0, "", 0, Byp(L, S::kExciter)},
    {"Low Sat. Gain", D, 0, 0, 60, 0.1, "dB", 0, Ctl(L, C::kSatGain)},
    {"Low DC Offset", D, 0, 0, 100, 1, "%", 0, Ctl(L, C::kDcOffset)},
    {"Low Bit res.", I, 24, 4, 24, 1, "bits", 0, Ctl(L, C::kBits)},
    {"Low even harm.", D, 0, 0, 100, 1, "%", 0, Ctl(L, C::kEven)},
    {"Low odd harm.", D, 0, 0, 100, 1, "%", 0, Ctl(L, C::kOdd)},
    {"Mid Sat. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(M, C::kSatMix)},
    {"Mid Sat Bypass", B, 1, 0, 1, 0, "", 0, Byp(M, S::kSaturator)},
    {"Mid Bit Red. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(M, C::kBitMix)},
    {"Mid Bit Red. Bypass", B, 1, 0, 1, 0, "", 0, Byp(M, S::kBitReducer)},
    {"Mid Exc. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(M, C::kExcMix)},
    {"Mid Exc. Bypass", B, 1, 0, 1, 0, "", 0, Byp(M, S::kExciter)},
    {"Mid Sat. Gain", D, 0, 0, 60, 0.1, "dB", 0, Ctl(M, C::kSatGain)},
    {"Mid DC Offset", D, 0, 0, 100, 1, "%", 0, Ctl(M, C::kDcOffset)},
    {"Mid Bit res.", I, 24, 4, 24, 1, "bits", 0, Ctl(M, C::kBits)},
    {"Mid even harm.", D, 0, 0, 100, 1, "%", 0, Ctl(M, C::kEven)},
    {"Mid odd harm.", D, 0, 0, 100, 1, "%", 0, Ctl(M, C::kOdd)},
    {"High Sat. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(H, C::kSatMix)},
    {"High Sat Bypass", B, 1, 0, 1, 0, "", 0, Byp(H, S::kSaturator)},
    {"High Bit Red. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(H, C::kBitMix)},
    {"High Bit Red. Bypass", B, 1, 0, 1, 0, "", 0, Byp(H, S::kBitReducer)},
    {"High Exc. Dry/Wet", D, 100, 0, 100, 1, "%", 0, Ctl(H, C::kExcMix)},
    {"High Exc. Bypass", B, 1, 0, 1, 0, "", 0, Byp(H, S::kExciter)},
    {"High Sat. Gain", D, 0, 0, 60, 0.1, "dB", 0, Ctl(H, C::kSatGain)},
    {"High DC Offset", D, 0, 0, 100, 1, "%", 0, Ctl(H, C::kDcOffset)},
    {"High Bit res.", I, 24, 4, 24, 1, "bits", 0, Ctl(H, C::kBits)},
    {"High even harm.", D, 0, 0, 100, 1, "%", 0, Ctl(H, C::kEven)},
    {"High odd harm.", D, 0, 0, 100, 1, "%", 0, Ctl(H, C::kOdd)},
    {"Freq. Low", I, 250, 50, 5000, 1, "Hz", 3.5, DspTarget::Crossover(CrossoverEdge::kLow)},
    {"Freq. High", I, 2500, 200, 18000, 1, "Hz", 3.5, DspTarget::Crossover(CrossoverEdge::kHigh)},
    {"Low Level", D, 0, -30, 6, 0.1, "dB", 0, DspTarget::Level(L)},
    {"Low Mute", B, 0, 0, 1, 0, "", 0, DspTarget::Mute(L)},
    {"Mid Level", D, 0, -30, 6, 0.1, "dB", 0, DspTarget::Level(M)},
    {"Mid Mute", B, 0, 0, 1, 0, "", 0, DspTarget::Mute(M)},
    {"High Level", D, 0, -30, 6, 0.1, "dB", 0, DspTarget::Level(H)},
    {"High Mute", B, 0, 0, 1, 0, "", 0, DspTarget::Mute(H)},
    {"Multiband On/Off", B, 1, 0, 1, 0, "", 0, DspTarget::Switch(DspTargetKind::kMultiband)},
    {"Oversample On/Off", B, 0, 0, 1, 0, "", 0, DspTarget::Switch(DspTargetKind::kOversampling)},
};

// Lists each index exactly once, 43 entries in all: kMultiband (41) and kOversample (42) first,
// then 0 through 40. This changes only the order of declaration and never an index.
const int kParamDeclarationOrder[kNumParams] = {
    kMultiband, kOversample, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
    13,         14,          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
    28,         29,          30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
};
