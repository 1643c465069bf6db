/*
 * Turns a parameter index and value into signal-path state by looking up the index's row in
 * kParamTable and switching on the row's target kind. ApplyParamToDsp pushes the value into a live
 * DistortionProcessor, and ApplyParamToSettings writes it into a DspSettings record. Both use the
 * same row lookup, range clamp and 0.5 on/off threshold. ParamIndexOf goes the other way, from a
 * target back to its index.
 */
#include "ParameterBinding.h"

#include <algorithm>
#include <cmath>

namespace
{

// The row of a parameter whose value can be taken, or nullptr.
const ParamSpec* RowOf(int index, double value)
{
  // Rejects NaN and infinities before std::clamp ever sees them, and rejects an index that would
  // read outside the table.
  if (index < 0 || index >= kNumParams || !std::isfinite(value)) return nullptr;
  return &kParamTable[index];
}

bool IsOn(double value)
{
  // Tests the raw, unclamped value: 0.7 turns a switch on, and 0.49 turns it off.
  return value >= 0.5;
}

double* ControlField(BandSettings& band, BandControl control)
{
  switch (control)
  {
  case BandControl::kSatMix:
    return &band.satMix;
  case BandControl::kBitMix:
    return &band.bitMix;
  case BandControl::kExcMix:
    return &band.excMix;
  case BandControl::kSatGain:
    return &band.satGain;
  case BandControl::kDcOffset:
    return &band.dcOffset;
  case BandControl::kBits:
    return &band.bits;
  case BandControl::kEven:
    return &band.even;
  case BandControl::kOdd:
    return &band.odd;
  }
  return &band.satMix;
}

bool* BypassField(BandSettings& band, BandStage stage)
{
  switch (stage)
  {
  case BandStage::kSaturator:
    return &band.satBypass;
  case BandStage::kBitReducer:
    return &band.bitBypass;
  case BandStage::kExciter:
    return &band.excBypass;
  }
  return &band.satBypass;
}

} // namespace

void ApplyParamToDsp(DistortionProcessor& dsp, int index, double value, double hostRate,
                     double antiAliasStopbandDb)
{
  const ParamSpec* row = RowOf(index, value);
  if (!row) return;
  const DspTarget& t = row->target;
  // Clamps to the row's range, so 130 on Low Sat. Dry/Wet becomes 100 and 2 on a Bit res. row
  // becomes 4. The switch kinds below ignore this clamp and use IsOn on the raw value.
  const double limited = std::clamp(value, row->min, row->max);
  switch (t.kind)
  {
  case DspTargetKind::kControl:
    dsp.SetControl(t.band, t.control, limited);
    break;
  case DspTargetKind::kStageBypass:
    dsp.SetStageBypass(t.band, t.stage, IsOn(value));
    break;
  case DspTargetKind::kLevel:
    dsp.SetLevel(t.band, limited);
    break;
  case DspTargetKind::kCrossover:
    dsp.SetCrossover(t.edge, limited);
    break;
  case DspTargetKind::kOversampling:
    dsp.SetOversampling(IsOn(value), hostRate, antiAliasStopbandDb);
    break;
  case DspTargetKind::kMute:
  case DspTargetKind::kMultiband:
    break;
  }
}

void ApplyParamToSettings(DspSettings& settings, int index, double value)
{
  const ParamSpec* row = RowOf(index, value);
  if (!row) return;
  const DspTarget& t = row->target;
  const double limited = std::clamp(value, row->min, row->max);
  // Taken for every kind. Rows that drive no band still carry BandId::kLow from their DspTarget
  // factory, so this reference is always valid, even where it goes unused.
  BandSettings& band = settings.Band(t.band);
  switch (t.kind)
  {
  case DspTargetKind::kControl:
    *ControlField(band, t.control) = limited;
    break;
  case DspTargetKind::kStageBypass:
    *BypassField(band, t.stage) = IsOn(value);
    break;
  case DspTargetKind::kLevel:
    band.levelDb = limited;
    break;
  case DspTargetKind::kMute:
    band.mute = IsOn(value);
    break;
  case DspTargetKind::kCrossover:
    (t.edge == CrossoverEdge::kLow ? settings.lowEdgeHz : settings.highEdgeHz) = limited;
    break;
  case DspTargetKind::kMultiband:
    settings.multiband = IsOn(value);
    break;
  case DspTargetKind::kOversampling:
    settings.oversample = IsOn(value);
    break;
  }
}

int ParamIndexOf(const DspTarget& target)
{
  // Linear scan of the 43 rows. Each target appears in only one row, so the first match is the
  // answer; for example, Control(kMid, kSatMix) gives 11.
  for (int i = 0; i < kNumParams; ++i)
    if (kParamTable[i].target == target) return i;
  return -1;
}
