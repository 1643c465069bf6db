/*
 * Implements the control kinds: the base keeps identifier, name, default and current value, and
 * each subclass decides how raw integer values are clamped and shown as text. On/off uses 0 and 1,
 * continuous maps a double range onto the integers 0 to kMaxControlValue, linear adds a step,
 * discrete clamps to an integer range, and list is discrete over text indices. Each constructor
 * passes its default, already encoded, to InitValue.
 */
#include "rtaslib/CPluginControl.h"

#include <cmath>
#include <cstdio>

CPluginControl::CPluginControl(OSType id, const char* names, int32_t defaultValue, bool automatable)
    : mID(id), mNames(names ? names : ""), mDefault(defaultValue), mValue(defaultValue),
      mAutomatable(automatable)
{
}

CPluginControl::~CPluginControl() = default;

// ---- On/off ----

CPluginControl_OnOff::CPluginControl_OnOff(OSType id, const char* names, bool defaultOn,
                                           bool automatable, const char* offText,
                                           const char* onText)
    : CPluginControl(id, names, defaultOn ? 1 : 0, automatable), mOff(offText ? offText : "Off"),
      mOn(onText ? onText : "On")
{
  InitValue(defaultOn ? 1 : 0);
}

int32_t CPluginControl_OnOff::Constrain(int32_t value) const
{
  // Any positive value counts as on: 5 gives 1, while 0 or -3 give 0.
  return value > 0 ? 1 : 0;
}

std::string CPluginControl_OnOff::DisplayValue(int32_t value) const
{
  return value > 0 ? mOn : mOff;
}

// ---- Continuous ----

CPluginControl_Continuous::CPluginControl_Continuous(OSType id, const char* names, double min,
                                                     double max, double defaultValue,
                                                     bool automatable)
    : CPluginControl(id, names, 0, automatable), mMin(min), mMax(max)
{
  // The base was built with 0, so the double default must be encoded first: 0.5 on a 0 to 1 range
  // becomes half of kMaxControlValue.
  InitValue(ContinuousToControl(defaultValue));
}

int32_t CPluginControl_Continuous::Constrain(int32_t value) const
{
  // Only negatives are raised to 0; values above kMaxControlValue pass unchanged.
  return value < 0 ? 0 : value;
}

int32_t CPluginControl_Continuous::ContinuousToControl(double value) const
{
  // An empty or inverted range, NaN, or any value at or below mMin all encode as 0.
  if (!(mMax > mMin) || std::isnan(value) || value <= mMin) return 0;
  if (value >= mMax) return kMaxControlValue;
  // Proportional and rounded: on -20 to 20, the value 0 gives half of kMaxControlValue.
  return static_cast<int32_t>(std::lround((value - mMin) / (mMax - mMin) * kMaxControlValue));
}

double CPluginControl_Continuous::ControlToContinuous(int32_t value) const
{
  double v = static_cast<double>(Constrain(value)) / kMaxControlValue;
  return mMin + v * (mMax - mMin);
}

std::string CPluginControl_Continuous::DisplayValue(int32_t value) const
{
  char text[64];
  // Three decimals, so 0.25 shows as "0.250".
  std::snprintf(text, sizeof text, "%.3f", ControlToContinuous(value));
  return text;
}

const CPluginControlPrefixes& CPluginControlPrefixes::Default()
{
  // A single empty prefix.
  static const char* const kNone[] = {""};
  static const CPluginControlPrefixes prefixes{kNone, 1};
  return prefixes;
}

CPluginControl_Linear::CPluginControl_Linear(OSType id, const char* names, double min, double max,
                                             double step, double defaultValue, bool automatable,
                                             const CPluginControlPrefixes&)
    : CPluginControl_Continuous(id, names, min, max, defaultValue, automatable), mStep(step)
{
}

// ---- Discrete and list ----

CPluginControl_Discrete::CPluginControl_Discrete(OSType id, const char* names, int32_t min,
                                                 int32_t max, int32_t defaultValue,
                                                 bool automatable)
    : CPluginControl(id, names, defaultValue, automatable), mMin(min), mMax(max < min ? min : max)
{
  // A max below min collapses to min, so 5 to 2 becomes 5 to 5.
  InitValue(defaultValue);
}

int32_t CPluginControl_Discrete::Constrain(int32_t value) const
{
  // With 0 to 3, the value 7 gives 3 and -1 gives 0.
  return value < mMin ? mMin : value > mMax ? mMax : value;
}

std::string CPluginControl_Discrete::DisplayValue(int32_t value) const
{
  return std::to_string(Constrain(value));
}

CPluginControl_List::CPluginControl_List(OSType id, const char* names,
                                         const std::vector<std::string>& texts,
                                         int32_t defaultValue, bool automatable)
    : CPluginControl_Discrete(id, names, 0, static_cast<int32_t>(texts.size()) - 1, defaultValue,
                              automatable),
      mTexts(texts)
{
}

std::string CPluginControl_List::DisplayValue(int32_t value) const
{
  // Indices clamp to the first or last text; with no texts the range collapses to 0 to 0, and the
  // bounds check then answers an empty string.
  int32_t i = Constrain(value);
  return i >= 0 && i < NumTexts() ? mTexts[static_cast<size_t>(i)] : std::string();
}
