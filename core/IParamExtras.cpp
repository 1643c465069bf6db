// IParam: the gain reading of a decibel value, display texts by position and
// the range.

#include "IParam.h"

#include <cmath>

double IParam::ValueAsLinearGain() const
{
  return std::exp(mValue * 0.1151292546497); // ln(10) / 20
}

const char* IParam::DisplayTextAt(int idx, int* value) const
{
  if (idx < 0 || idx >= mDisplayTexts.GetSize()) return nullptr;
  const DisplayText& entry = mDisplayTexts.Get()[idx];
  if (value) *value = entry.mValue;
  return entry.mText;
}

void IParam::ReadRange(double* minValue, double* maxValue) const
{
  if (minValue) *minValue = mMin;
  if (maxValue) *maxValue = mMax;
}
