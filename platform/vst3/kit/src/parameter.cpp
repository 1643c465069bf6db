/*
 * Converts parameters between normalised values, plain values and text. Each parameter type maps
 * normalised to plain and back. Text is made by formatting the plain value or picking a list
 * entry, and it is read back by parsing a number or matching an entry, then normalising the
 * result. ParameterContainer keeps a vector for publication order and a map from id for lookup,
 * and both are updated together.
 */
#include "vst3kit/parameter.h"

#include "vst3kit/strings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Steinberg
{
namespace Vst
{
namespace
{
ParamValue Clamp01(ParamValue v)
{
  return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
}

// At most 127 units are copied and the rest of the 128-unit field is zero-filled, so the result is
// always terminated; a null source gives an empty field.
void CopyUnits(char16* dst, const TChar* src)
{
  int32 i = 0;
  if (src != nullptr)
    for (; i < 127 && src[i] != 0; ++i)
      dst[i] = src[i];
  for (; i < 128; ++i)
    dst[i] = 0;
}

void FormatNumber(double value, int32 precision, String128 string)
{
  char text[64];
  // Precision is clamped to 0..16 decimals; precision 4 turns 0.5 into 0.5000.
  std::snprintf(text, sizeof(text), "%.*f",
                precision < 0    ? 0
                : precision > 16 ? 16
                                 : precision,
                value);
  ConvertUtf8ToUtf16(text, string, 128);
}

bool ParseNumber(const TChar* string, double& value)
{
  if (string == nullptr) return false;
  char text[256];
  // The text is converted into 256 bytes, so longer input is cut. strtod stops at the first
  // character that is not part of a number, so "1.5 dB" reads as 1.5. Text with no number, or an
  // infinite or NaN result, is refused.
  ConvertUtf16ToUtf8(string, text, sizeof(text));
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && std::isfinite(value);
}

bool SameText(const char16* a, const TChar* b)
{
  int32 i = 0;
  // A match needs the same units with both strings ending at the same place, so a prefix does not
  // match.
  for (; i < 128 && a[i] != 0; ++i)
    if (a[i] != b[i]) return false;
  return i == 128 || b[i] == 0;
}
} // namespace

Parameter::Parameter() = default;

Parameter::Parameter(const ParameterInfo& info)
    : mInfo(info), mValueNormalized(info.defaultNormalizedValue)
{
}

Parameter::Parameter(const TChar* title, ParamID id, const TChar* units,
                     ParamValue defaultNormalized, int32 stepCount, int32 flags, UnitID unitId)
{
  mInfo.id = id;
  CopyUnits(mInfo.title, title);
  CopyUnits(mInfo.units, units);
  mInfo.stepCount = stepCount < 0 ? 0 : stepCount;
  mInfo.defaultNormalizedValue = Clamp01(defaultNormalized);
  mInfo.unitId = unitId;
  mInfo.flags = flags;
  mValueNormalized = mInfo.defaultNormalizedValue;
}

bool Parameter::setNormalized(ParamValue normalized)
{
  if (std::isnan(normalized)) return false;
  normalized = Clamp01(normalized);
  // A value that is equal after clamping counts as no change: setting 1.5 while already at 1
  // returns false.
  if (normalized == mValueNormalized) return false;
  mValueNormalized = normalized;
  return true;
}

void Parameter::toString(ParamValue normalized, String128 string) const
{
  FormatNumber(toPlain(normalized), mPrecision, string);
}

bool Parameter::fromString(const TChar* string, ParamValue& normalized) const
{
  double value = 0.0;
  if (!ParseNumber(string, value)) return false;
  normalized = toNormalized(value);
  return true;
}

ParamValue Parameter::toPlain(ParamValue normalized) const
{
  return normalized;
}

ParamValue Parameter::toNormalized(ParamValue plain) const
{
  return Clamp01(plain);
}

RangeParameter::RangeParameter(const TChar* title, ParamID id, const TChar* units,
                               ParamValue minPlain, ParamValue maxPlain, ParamValue defaultPlain,
                               int32 stepCount, int32 flags, UnitID unitId)
    : Parameter(title, id, units, 0.0, stepCount, flags, unitId), mMinPlain(minPlain),
      mMaxPlain(maxPlain)
{
  // The base was given 0 as its default, so the plain default is normalised here once the range is
  // known; a range of -60..0 with default -30 gives 0.5.
  mInfo.defaultNormalizedValue = toNormalized(defaultPlain);
  mValueNormalized = mInfo.defaultNormalizedValue;
}

ParamValue RangeParameter::toPlain(ParamValue normalized) const
{
  normalized = Clamp01(normalized);
  if (mInfo.stepCount > 0)
  {
    // A stepped range cuts [0, 1] into stepCount + 1 equal bands. With stepCount 4, 0.5 gives
    // floor(2.5) = 2, so the plain value is min plus 2/4 of the span; 1.0 gives 5, which is capped
    // to 4, the maximum.
    const double step = std::floor(normalized * (mInfo.stepCount + 1));
    const double index = step > mInfo.stepCount ? mInfo.stepCount : step;
    return mMinPlain + index * (mMaxPlain - mMinPlain) / mInfo.stepCount;
  }
  return mMinPlain + normalized * (mMaxPlain - mMinPlain);
}

ParamValue RangeParameter::toNormalized(ParamValue plain) const
{
  // An empty range or a NaN input maps to 0 instead of dividing by zero.
  if (mMaxPlain == mMinPlain || std::isnan(plain)) return 0.0;
  return Clamp01((plain - mMinPlain) / (mMaxPlain - mMinPlain));
}

void RangeParameter::toString(ParamValue normalized, String128 string) const
{
  FormatNumber(toPlain(normalized), mPrecision, string);
}

bool RangeParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  double value = 0.0;
  if (!ParseNumber(string, value)) return false;
  normalized = toNormalized(value);
  return true;
}

StringListParameter::StringListParameter(const TChar* title, ParamID id, const TChar* units,
                                         int32 flags, UnitID unitId)
    : Parameter(title, id, units, 0.0, 0, flags, unitId)
{
}

void StringListParameter::appendString(const TChar* string)
{
  Entry entry;
  CopyUnits(entry.text, string);
  mStrings.push_back(entry);
  // Three entries give a step count of 2, which is three discrete positions.
  mInfo.stepCount = static_cast<int32>(mStrings.size()) - 1;
}

ParamValue StringListParameter::toPlain(ParamValue normalized) const
{
  if (mInfo.stepCount <= 0) return 0.0;
  // Uses the same banding as a stepped range: with three entries, 0.5 gives index 1, and 1.0 gives
  // 3, which is capped to 2.
  const double index = std::floor(Clamp01(normalized) * (mInfo.stepCount + 1));
  return index > mInfo.stepCount ? mInfo.stepCount : index;
}

ParamValue StringListParameter::toNormalized(ParamValue plain) const
{
  if (mInfo.stepCount <= 0 || std::isnan(plain)) return 0.0;
  return Clamp01(plain / mInfo.stepCount);
}

void StringListParameter::toString(ParamValue normalized, String128 string) const
{
  const auto index = static_cast<std::size_t>(toPlain(normalized));
  // An index beyond the stored entries gives an empty string.
  if (index < mStrings.size())
    CopyUnits(string, mStrings[index].text);
  else
    string[0] = 0;
}

bool StringListParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  if (string == nullptr) return false;
  for (std::size_t i = 0; i < mStrings.size(); ++i)
  {
    if (SameText(mStrings[i].text, string))
    {
      normalized = toNormalized(static_cast<double>(i));
      return true;
    }
  }
  return false;
}

Parameter* ParameterContainer::addParameter(Parameter* parameter)
{
  std::unique_ptr<Parameter> owned(parameter);
  // The unique_ptr deletes a rejected parameter on return, so after a duplicate id the caller must
  // not use the pointer it passed in.
  if (!owned || mById.count(owned->getInfo().id) != 0) return nullptr;
  mById[owned->getInfo().id] = owned.get();
  mParams.push_back(std::move(owned));
  return mParams.back().get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
  const auto it = mById.find(id);
  return it == mById.end() ? nullptr : it->second;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
  if (index < 0 || index >= getParameterCount()) return nullptr;
  return mParams[static_cast<std::size_t>(index)].get();
}

void ParameterContainer::removeAll()
{
  mById.clear();
  mParams.clear();
}

} // namespace Vst
} // namespace Steinberg
