/*
 * Sets up a parameter, maps between plain and normalised values along a power curve, and formats
 * values as text. Every set-up except SetupEnum goes through SetupDouble. Each set-up replaces
 * only kParamNone, so the first one to run fixes the kind. A normalised value goes through
 * PlainFromNormalized, is rounded to the step by kind and is then capped at the maximum.
 * Formatting uses a matching display text in place of the number.
 */
#include "IParam.h"

#include "IPlugText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Truncation towards zero to an int32, held to the int32 range.
int TruncToInt(double v)
{
  // NaN fails v == v and gives 0; values beyond the int32 range are pinned to its ends before the
  // cast.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}
} // namespace

void IParam::SetupDouble(const char* name, double defaultValue, double minValue, double maxValue,
                         double step, const char* label, const char* group, double shape)
{
  if (mType == kParamNone) mType = kParamDouble;
  CopyTextField(mName, name);
  CopyTextField(mLabel, label);
  CopyTextField(mParamGroup, group);

  mMin = minValue;
  mValue = defaultValue;
  // A range narrower than one step is widened: min 0, step 1 and max 0.5 give a max of 1.
  mMax = (minValue + step > maxValue) ? minValue + step : maxValue;
  mStep = step;
  mDefault = defaultValue;

  mDisplayPrecision = 0;
  double d = step;
  // Counts the step's decimals, up to 6: step 0.25 becomes 2.5 and then 25, giving precision 2,
  // while step 1 gives 0.
  while (std::floor(d) != d && mDisplayPrecision < 6)
  {
    ++mDisplayPrecision;
    d *= 10.0;
  }
  SetCurveShape(shape);
}

void IParam::SetupInt(const char* name, int defaultValue, int minValue, int maxValue,
                      const char* label, const char* group)
{
  if (mType == kParamNone) mType = kParamInt;
  // The kind is set to kParamInt first so SetupDouble keeps it; step 1 and shape 1 make a linear
  // range of whole numbers.
  SetupDouble(name, defaultValue, minValue, maxValue, 1.0, label, group, 1.0);
}

void IParam::SetupBool(const char* name, bool defaultValue, const char* label, const char* group)
{
  if (mType == kParamNone) mType = kParamBool;
  // Step 0.1 over 0..1 means SetFromNormalized snaps a bool to tenths, not just to 0 or 1.
  SetupDouble(name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 0.1, label, group, 1.0);
  AddDisplayText(0, "off");
  AddDisplayText(1, "on");
}

void IParam::SetupEnum(const char* name, int defaultValue, int count, const char* label,
                       const char* group)
{
  if (mType == kParamNone) mType = kParamEnum;
  CopyTextField(mName, name);
  CopyTextField(mLabel, label);
  CopyTextField(mParamGroup, group);
  mValue = defaultValue;
  mMin = 0.0;
  const double top = static_cast<double>(count) - 1.0;
  // A count of 1 or less would leave an empty range, so the maximum is never below 0.1.
  mMax = top < 0.1 ? 0.1 : top;
  mDefault = mValue;
  mDisplayPrecision = 1;
  mStep = 0.1;
  mShape = 1.0;
}

void IParam::SetCurveShape(double shape)
{
  if (shape != 0.0) mShape = shape;
}

void IParam::AddDisplayText(int value, const char* text)
{
  DisplayText entry;
  entry.mValue = value;
  CopyTextField(entry.mText, text);
  mDisplayTexts.Add(entry);
}

void IParam::SetFromNormalized(double normalized)
{
  if (!std::isfinite(normalized)) return;
  double v = PlainFromNormalized(normalized);
  // Only a step of exactly 1 makes a double parameter round; the other kinds snap to a multiple of
  // the step.
  if (mType == kParamDouble)
  {
    if (mStep == 1.0) v = std::round(v); // halves away from zero
  }
  else if (mStep != 0.0)
  {
    // Example: an enum over 0..3 given normalised 0.52 gets 1.56, and floor(15.6 + 0.5) * 0.1
    // gives about 1.6.
    v = std::floor(v / mStep + 0.5) * mStep; // nearest multiple of the step from 0
  }
  if (!std::isfinite(v)) return;
  mValue = v < mMax ? v : mMax;
}

double IParam::PlainFromNormalized(double normalized) const
{
  // Example: range 0..100, shape 2 and normalised 0.5 give 0 + 0.25 * 100 = 25.
  return mMin + std::pow(normalized, mShape) * (mMax - mMin);
}

double IParam::NormalizeValue(double value) const
{
  if (!(mMax > mMin)) return 0.0; // an empty range has one position
  double v = value;
  if (!(v >= mMin)) // also catches NaN
    v = mMin;
  if (v > mMax) v = mMax;
  // Raising to 1 / shape undoes the curve: 25 in 0..100 with shape 2 gives sqrt(0.25) = 0.5. The
  // clamps below also turn a NaN from pow into 0.
  double r = std::pow((v - mMin) / (mMax - mMin), 1.0 / mShape);
  if (!(r >= 0.0)) r = 0.0;
  if (r > 1.0) r = 1.0;
  return r;
}

void IParam::Set(double value)
{
  if (!std::isfinite(value)) return;
  if (value < mMin) value = mMin;
  if (value > mMax) value = mMax;
  mValue = value;
}

const IParam::DisplayText* IParam::FindDisplayText(int value) const
{
  const DisplayText* entries = mDisplayTexts.Get();
  for (int i = 0, n = mDisplayTexts.GetSize(); i < n; ++i)
    if (entries[i].mValue == value) return entries + i;
  return nullptr;
}

void IParam::FormatForHost(double value, bool normalized, char* out, bool useDisplayText,
                           int outSize) const
{
  if (!out || outSize <= 0) return;
  if (normalized) value = PlainFromNormalized(value);

  if (useDisplayText && DisplayTextCount() > 0)
  {
    // The lookup uses the value truncated towards zero, so a bool at 0.5 shows the text for 0.
    const DisplayText* entry = FindDisplayText(TruncToInt(value));
    if (entry && entry->mText[0])
    {
      CopyTextField(out, static_cast<size_t>(outSize), entry->mText);
      return;
    }
  }

  // Negation applies only to numbers, never to display texts.
  if (mNegateDisplay) value = -value;
  if (mDisplayPrecision > 0)
    std::snprintf(out, static_cast<size_t>(outSize), "%.*f", mDisplayPrecision, value);
  else
    std::snprintf(out, static_cast<size_t>(outSize), "%d", TruncToInt(value));
}

const char* IParam::LabelText() const
{
  const DisplayText* entry = FindDisplayText(TruncToInt(mValue));
  // A value shown by its display text gets no unit label.
  if (entry && entry->mText[0]) return "";
  return mLabel;
}

const char* IParam::DisplayTextFor(int value) const
{
  const DisplayText* entry = FindDisplayText(value);
  return entry ? entry->mText : "";
}

bool IParam::ValueOfDisplayText(const char* text, int* value) const
{
  if (!text) return false;
  const DisplayText* entries = mDisplayTexts.Get();
  for (int i = 0, n = mDisplayTexts.GetSize(); i < n; ++i)
  {
    // The comparison is exact, and the first match in list order wins.
    if (std::strcmp(entries[i].mText, text) == 0)
    {
      if (value) *value = entries[i].mValue;
      return true;
    }
  }
  return false;
}
