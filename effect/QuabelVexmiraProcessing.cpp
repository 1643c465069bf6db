/*
 * Connects the framework's callbacks to the signal path. A parameter change goes through
 * ApplyParamToDsp. A reset re-prepares DistortionProcessor and replays every parameter. Each audio
 * block reads the band switches from the parameter values before processing.
 */
#include "QuabelVexmira.h"

void QuabelVexmira::ParamValueChanged(int paramIdx, bool /*restoring*/)
{
  WDL_MutexLock lock(&mMutex);
  const IParam* param = GetParam(paramIdx);
  if (!param || paramIdx >= kNumParams) return;
  const double value = param->Value();
  ApplyParamToDsp(mDsp, paramIdx, value, GetSampleRate(), kAntiAliasStopbandAfterSwitch);
  if (IEditorSurface* surface = GetEditorSurface())
  {
    // A multiband value below 0.5 grays the low and high band controls; changes to other
    // parameters leave the graying alone.
    if (paramIdx == kMultiband) GrayMultibandControls(!(value >= 0.5));
    surface->MarkAllControlsDirty();
  }
}

void QuabelVexmira::ResetProcessing()
{
  WDL_MutexLock lock(&mMutex);
  if (GetBlockSize() > 0) mDsp.SetMaxBlockFrames(GetBlockSize());
  // The rate is set before the replay, so the oversampling row re-prepares at the new rate. The
  // nested ParamValueChanged calls take the recursive lock again without blocking.
  mDsp.PrepareForRate(GetSampleRate());
  for (int i = 0; i < kNumParams; ++i)
    ParamValueChanged(i, false);
  // Runs after the replay, so the reset stopband of 9 replaces the 12 used by the oversampling
  // row's change.
  mDsp.SetupAntiAliasFilters(GetSampleRate(), kAntiAliasStopbandAfterReset);
}

void QuabelVexmira::ProcessBlockDouble(double** inputs, double** outputs, int nFrames)
{
  // Needs two input and two output channels. With an empty block or a missing buffer, the outputs
  // are left unwritten.
  if (nFrames < 1 || !inputs || !outputs || !inputs[0] || !inputs[1] || !outputs[0] || !outputs[1])
    return;
  const BandSwitches switches =
      BandSwitchesFromParams([this](int index) { return GetParam(index)->Value(); });
  mDsp.ProcessBlock(inputs, outputs, nFrames, switches);
}

void QuabelVexmira::GrayMultibandControls(bool gray)
{
  IEditorSurface* surface = GetEditorSurface();
  if (!surface) return;
  // Lists 28 indices: both crossover frequencies plus the 13 controls, level and mute of each of
  // the low and high bands; the mid band stays enabled.
  static constexpr int kGrayedWithMultibandOff[] = {
      kFreqLow,       kFreqHigh,      kLowSatGain,   kLowDcOffset,   kLowSatDryWet,  kLowSatBypass,
      kLowOdd,        kLowEven,       kLowExcDryWet, kLowExcBypass,  kLowBits,       kLowBitDryWet,
      kLowBitBypass,  kLowLevel,      kLowMute,      kHighSatGain,   kHighDcOffset,  kHighSatDryWet,
      kHighSatBypass, kHighOdd,       kHighEven,     kHighExcDryWet, kHighExcBypass, kHighBits,
      kHighBitDryWet, kHighBitBypass, kHighLevel,    kHighMute};
  for (int paramIdx : kGrayedWithMultibandOff)
    surface->GrayControlsOfParam(paramIdx, gray);
}
