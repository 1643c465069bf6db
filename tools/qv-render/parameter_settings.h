#pragma once
// Turns the --set texts into plain values of the plug-in's own parameters,
// using the controller's parameter list and conversions. Main thread.

#include <string>
#include <vector>

#include "options.h"
#include "plugin_session.h"
#include "state_patch.h"

namespace qvrender
{

struct ResolvedSettings
{
  std::vector<PlainValue> values; // stored parameters
  bool bypassGiven = false;       // --bypass, or --set on the bypass parameter
  bool bypass = false;
};

// The number of parameters the state chunk stores: every published
// parameter except the host-facing bypass and program-change ones, whose
// identifiers must then be 0 .. n-1. False when the plug-in publishes
// another layout.
bool StoredParameterCount(const std::vector<ParameterDescription>& parameters, std::size_t& n,
                          std::string& error);

// Finds each named parameter (exact title first, then a unique
// case-insensitive match) and converts its value: a number in plain units
// within the parameter's range, or a value text the plug-in understands
// (such as "on"). Fails on an unknown name, an unparsable value or one out
// of range.
bool ResolveSettings(const std::vector<ParamSetting>& settings, PluginSession& session,
                     ResolvedSettings& out, std::string& error);

} // namespace qvrender
