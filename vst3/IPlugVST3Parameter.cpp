/*
 * Exposes each framework IParam to the host as a VST3 parameter: a range parameter, or a
 * string-list parameter with one entry per display text. Both take their name and label from the
 * IParam and send their conversions and texts through it. FormatParamForHost is their shared text
 * path: the IParam formats into a UTF-8 buffer, which is then converted into the host's 128 UTF-16
 * units. Both constructors replace the base's default and current normalised values with
 * IParam::NormalizeValue of the IParam's default.
 */
#include "IPlugVST3Parameter.h"

#include "Utf16Text.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

void FormatParamForHost(const IParam& param, double normalized, String128 string)
{
  // The buffer is IParam::kTextSize bytes, and FormatForHost gets sizeof(text) as its bound.
  char text[IParam::kTextSize];
  param.FormatForHost(normalized, true, text, true, sizeof(text));
  ConvertUtf8ToUtf16(text, string, 128);
}

IPlugVST3RangeParameter::IPlugVST3RangeParameter(const IParam* param, ParamID id, int32 flags,
                                                 UnitID unitId)
    : RangeParameter(Utf16Text(param->NameText()).units, id, Utf16Text(param->LabelText()).units,
                     param->mMin, param->mMax, param->mDefault, 0, flags, unitId),
      mParam(param)
{
  // The base computed the default with a straight line; the host's
  // reset-to-default must land on the core's default.
  mInfo.defaultNormalizedValue = mParam->NormalizeValue(mParam->mDefault);
  // The current value starts at the default, so the host's first read agrees with a reset.
  mValueNormalized = mInfo.defaultNormalizedValue;
  setPrecision(mParam->mDisplayPrecision);
}

ParamValue IPlugVST3RangeParameter::toPlain(ParamValue normalized) const
{
  // NaN is taken as 0, then the value is clamped to [0, 1] before the IParam's curve; for example
  // 1.3 gives 1.0 and -0.2 gives 0.0.
  if (std::isnan(normalized)) normalized = 0.0;
  normalized = normalized < 0.0 ? 0.0 : normalized > 1.0 ? 1.0 : normalized;
  return mParam->PlainFromNormalized(normalized);
}

ParamValue IPlugVST3RangeParameter::toNormalized(ParamValue plain) const
{
  // A NaN plain value maps to the bottom of the range; any other value goes through the IParam's
  // inverse curve.
  if (std::isnan(plain)) return 0.0;
  return mParam->NormalizeValue(plain);
}

void IPlugVST3RangeParameter::toString(ParamValue normalized, String128 string) const
{
  FormatParamForHost(*mParam, normalized, string);
}

IPlugVST3ListParameter::IPlugVST3ListParameter(const IParam* param, ParamID id, int32 flags,
                                               UnitID unitId)
    : StringListParameter(Utf16Text(param->NameText()).units, id,
                          Utf16Text(param->LabelText()).units, flags, unitId),
      mParam(param)
{
  // Entries are appended in display-text index order, so entry v is the text for value v.
  for (int v = 0, n = param->DisplayTextCount(); v < n; ++v)
    appendString(Utf16Text(param->DisplayTextFor(v)).units);
  mInfo.defaultNormalizedValue = mParam->NormalizeValue(mParam->mDefault);
  mValueNormalized = mInfo.defaultNormalizedValue;
}

void IPlugVST3ListParameter::toString(ParamValue normalized, String128 string) const
{
  FormatParamForHost(*mParam, normalized, string);
}
