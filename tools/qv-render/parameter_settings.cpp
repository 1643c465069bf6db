/*
 * Converts --set names and value texts into plain values of the plug-in's parameters, using the
 * controller's parameter list and its conversion calls, and checks that the stored parameters are
 * numbered 0 to n-1. ResolveSettings looks up each name with FindParameter and converts its value
 * with ToPlain. A bypass parameter then goes to the bypass flag, and every other parameter goes
 * into a list that keeps one entry per identifier. The first failing setting stops resolution, and
 * values resolved before it remain in the output.
 */
#include "parameter_settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "vst3kit/strings.h"

namespace qvrender
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// The cast to unsigned char keeps bytes above 127 valid arguments for tolower.
std::string Lower(std::string s)
{
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Only spaces and tabs are trimmed, and an all-blank text gives "".
std::string Trim(const std::string& s)
{
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

const ParameterDescription* FindParameter(const std::vector<ParameterDescription>& parameters,
                                          const std::string& name, std::string& error)
{
  // An exact title wins outright. With parameters "Gain" and "GAIN", "Gain" finds the first, while
  // "gain" matches both case-insensitively and is ambiguous.
  for (const auto& p : parameters)
    if (p.title == name) return &p;
  const ParameterDescription* found = nullptr;
  for (const auto& p : parameters)
  {
    if (Lower(p.title) != Lower(name)) continue;
    if (found)
    {
      error = "parameter name '" + name + "' is ambiguous; give it with its exact case";
      return nullptr;
    }
    found = &p;
  }
  if (!found) error = "unknown parameter '" + name + "' (qv-render --list shows the names)";
  return found;
}

std::string Number(double v)
{
  std::ostringstream s;
  s << v;
  return s.str();
}

bool ToPlain(const ParameterDescription& p, const std::string& text, IEditController* controller,
             double& plain, std::string& error)
{
  // The range comes from mapping the normalized ends 0 and 1 to plain values, and it is swapped
  // when the mapping descends: 0 to 10 and 1 to -10 gives [-10, 10].
  double lo = controller->normalizedParamToPlain(p.id, 0.0);
  double hi = controller->normalizedParamToPlain(p.id, 1.0);
  if (lo > hi) std::swap(lo, hi);

  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(text.c_str(), &end);
  // The whole text must be a number, so "3 dB" and "" fall through to the value-text path below.
  if (errno == 0 && end != text.c_str() && *end == '\0')
  {
    // The tolerance scales with the width of the range: for [-60, 12] it is 7.2e-8, so 12.00000005
    // is accepted and clamped to 12.
    const double slack = 1e-9 * std::max(1.0, hi - lo);
    if (!std::isfinite(number) || number < lo - slack || number > hi + slack)
    {
      error = "value " + text + " of '" + p.title + "' is out of range [" + Number(lo) + ", " +
              Number(hi) + "]" + (p.units.empty() ? "" : " " + p.units);
      return false;
    }
    plain = std::min(hi, std::max(lo, number));
    return true;
  }
  // A value text is converted to UTF-16 in a 128-unit buffer, and the controller's normalized
  // answer must lie in [0, 1] before it is mapped to a plain value.
  String128 wide{};
  ConvertUtf8ToUtf16(text.c_str(), wide, 128);
  ParamValue normalized = 0.0;
  if (controller->getParamValueByString(p.id, wide, normalized) == kResultOk && normalized >= 0.0 &&
      normalized <= 1.0)
  {
    plain = controller->normalizedParamToPlain(p.id, normalized);
    return true;
  }
  error =
      "value '" + text + "' of '" + p.title + "' is neither a number nor one of its value texts";
  return false;
}

} // namespace

bool StoredParameterCount(const std::vector<ParameterDescription>& parameters, std::size_t& n,
                          std::string& error)
{
  std::vector<std::uint32_t> ids;
  for (const auto& p : parameters)
    if (!p.IsBypass() && !p.IsProgramChange()) ids.push_back(p.id);
  std::sort(ids.begin(), ids.end());
  for (std::size_t i = 0; i < ids.size(); ++i)
  {
    // Because the list is sorted, ids[i] == i at every index means the identifiers are exactly 0
    // to n-1; a gap or a duplicate fails, for example {0, 1, 3} at i = 2. An empty list succeeds
    // with n = 0.
    if (ids[i] != i)
    {
      error = "the plug-in's parameter identifiers are not 0 .. " + std::to_string(ids.size() - 1) +
              "; qv-render cannot map them to its state";
      return false;
    }
  }
  n = ids.size();
  return true;
}

bool ResolveSettings(const std::vector<ParamSetting>& settings, PluginSession& session,
                     ResolvedSettings& out, std::string& error)
{
  for (const ParamSetting& s : settings)
  {
    const std::string name = Trim(s.name);
    const ParameterDescription* p = FindParameter(session.Parameters(), name, error);
    if (!p) return false;
    // A program-change parameter is rejected before its value is converted.
    if (p->IsProgramChange())
    {
      error = "'" + p->title + "' selects a program and is not stored in the state";
      return false;
    }
    double plain = 0.0;
    if (!ToPlain(*p, Trim(s.value), session.Controller(), plain, error)) return false;
    if (p->IsBypass())
    {
      out.bypassGiven = true;
      // A plain value of 0.5 or more turns bypass on, for example "1" or a value text that the
      // plug-in maps to 1.
      out.bypass = plain >= 0.5;
      continue;
    }
    // A linear search keeps one entry per identifier, in order of first appearance.
    auto same = std::find_if(out.values.begin(), out.values.end(),
                             [&](const PlainValue& v) { return v.id == p->id; });
    if (same != out.values.end())
    {
      same->value = plain; // the last --set of a parameter wins
    }
    else
    {
      out.values.push_back({p->id, plain});
    }
  }
  return true;
}

} // namespace qvrender
