#include "ParameterTable.h"

namespace {
constexpr ParamSetupKind D = ParamSetupKind::kDouble;
constexpr ParamSetupKind B = ParamSetupKind::kBool;
constexpr ParamSetupKind I = ParamSetupKind::kInt;
}  // namespace

const ParamSpec kParamTable[kNumParams] = {
    {"Low Sat. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"Low Sat Bypass", B, 1, 0, 1, 0, "", 0},
    {"Low Bit Red. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"Low Bit Red. Bypass", B, 1, 0, 1, 0, "", 0},
    {"Low Exc. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"Low Exc. Bypass", B, 1, 0, 1, 0, "", 0},
    {"Low Sat. Gain", D, 0, 0, 60, 0.1, "dB", 0},
    {"Low DC Offset", D, 0, 0, 100, 1, "%", 0},
    {"Low Bit res.", I, 24, 4, 24, 1, "bits", 0},
    {"Low even harm.", D, 0, 0, 100, 1, "%", 0},
    {"Low odd harm.", D, 0, 0, 100, 1, "%", 0},
    {"Mid Sat. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"Mid Sat Bypass", B, 1, 0, 1, 0, "", 0},
    {"Mid Bit Red. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"Mid Bit Red. Bypass", B, 1, 0, 1, 0, "", 0},
    {"Mid Exc. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"Mid Exc. Bypass", B, 1, 0, 1, 0, "", 0},
    {"Mid Sat. Gain", D, 0, 0, 60, 0.1, "dB", 0},
    {"Mid DC Offset", D, 0, 0, 100, 1, "%", 0},
    {"Mid Bit res.", I, 24, 4, 24, 1, "bits", 0},
    {"Mid even harm.", D, 0, 0, 100, 1, "%", 0},
    {"Mid odd harm.", D, 0, 0, 100, 1, "%", 0},
    {"High Sat. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"High Sat Bypass", B, 1, 0, 1, 0, "", 0},
    {"High Bit Red. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"High Bit Red. Bypass", B, 1, 0, 1, 0, "", 0},
    {"High Exc. Dry/Wet", D, 100, 0, 100, 1, "%", 0},
    {"High Exc. Bypass", B, 1, 0, 1, 0, "", 0},
    {"High Sat. Gain", D, 0, 0, 60, 0.1, "dB", 0},
    {"High DC Offset", D, 0, 0, 100, 1, "%", 0},
    {"High Bit res.", I, 24, 4, 24, 1, "bits", 0},
    {"High even harm.", D, 0, 0, 100, 1, "%", 0},
    {"High odd harm.", D, 0, 0, 100, 1, "%", 0},
    {"Freq. Low", I, 250, 50, 5000, 1, "Hz", 3.5},
    {"Freq. High", I, 2500, 200, 18000, 1, "Hz", 3.5},
    {"Low Level", D, 0, -30, 6, 0.1, "dB", 0},
    {"Low Mute", B, 0, 0, 1, 0, "", 0},
    {"Mid Level", D, 0, -30, 6, 0.1, "dB", 0},
    {"Mid Mute", B, 0, 0, 1, 0, "", 0},
    {"High Level", D, 0, -30, 6, 0.1, "dB", 0},
    {"High Mute", B, 0, 0, 1, 0, "", 0},
    {"Multiband On/Off", B, 1, 0, 1, 0, "", 0},
    {"Oversample On/Off", B, 0, 0, 1, 0, "", 0},
};

const int kParamDeclarationOrder[kNumParams] = {
    kMultiband, kOversample, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
    13,         14,          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
    28,         29,          30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
};
