#include "QuabelVexmira.h"

// The editor layout: the 1024 x 480 surface (default frame rate), its images,
// text style and controls, attached with AttachEditorSurface. Called by the
// constructor after the parameters are declared and before the default
// preset is made.
void QuabelVexmira::CreateEditorLayout()
{
  // EDITOR: the editor surface and its controls are built and attached here.
}

void QuabelVexmira::GrayMultibandControls(bool gray)
{
  // EDITOR: once the surface is built above, gray (or enable) the controls of
  // these parameters in this order with IGraphics::GrayControlsOfParam.
  static constexpr int kGrayedWithMultibandOff[] = {
      kFreqLow,       kFreqHigh,      kLowSatGain,     kLowDcOffset,    kLowSatDryWet,
      kLowSatBypass,  kLowOdd,        kLowEven,        kLowExcDryWet,   kLowExcBypass,
      kLowBits,       kLowBitDryWet,  kLowBitBypass,   kLowLevel,       kLowMute,
      kHighSatGain,   kHighDcOffset,  kHighSatDryWet,  kHighSatBypass,  kHighOdd,
      kHighEven,      kHighExcDryWet, kHighExcBypass,  kHighBits,       kHighBitDryWet,
      kHighBitBypass, kHighLevel,     kHighMute};
  (void)kGrayedWithMultibandOff;
  (void)gray;
}
