#pragma once

#include "DistortionProcessor.h"
#include "DspSettings.h"
#include "ParameterTable.h"

// Hands parameter values to the typed settings of the signal path, through
// the target column of the parameter table. The one place where parameter
// indices meet the signal path. Called under the plug-in's lock, on whichever
// thread changed a parameter (the audio thread included); never allocates.

// Passes a changed parameter to the setting it drives: a control, level or
// crossover target (held inside the parameter's range), a stage bypass, or
// the oversampling switch (which re-prepares and designs the anti-alias
// filters with antiAliasStopbandDb). A value that is not a finite number,
// an index outside the table, a mute and the multiband switch change nothing
// here (the mutes and the multiband switch are read for every block with
// BandSwitchesFromParams).
void ApplyParamToDsp(DistortionProcessor& dsp, int index, double value, double hostRate,
                     double antiAliasStopbandDb);

// Writes a parameter's value into the setting it drives in a full set of
// settings, under the same rules as ApplyParamToDsp.
void ApplyParamToSettings(DspSettings& settings, int index, double value);

// The index of the parameter that drives a setting, or -1.
int ParamIndexOf(const DspTarget& target);

// The switches of a block from the parameters' current values; valueOf(index)
// answers a parameter's value.
template <typename ValueOf> BandSwitches BandSwitchesFromParams(ValueOf&& valueOf)
{
  BandSwitches switches;
  switches.multiband = valueOf(kMultiband) >= 0.5;
  switches.mute[0] = valueOf(kLowMute) >= 0.5;
  switches.mute[1] = valueOf(kMidMute) >= 0.5;
  switches.mute[2] = valueOf(kHighMute) >= 0.5;
  return switches;
}

// A full set of settings from the parameters' values; valueOf(index)
// answers a parameter's value.
template <typename ValueOf> DspSettings SettingsFromParams(ValueOf&& valueOf)
{
  DspSettings settings;
  for (int i = 0; i < kNumParams; ++i)
    ApplyParamToSettings(settings, i, valueOf(i));
  return settings;
}
