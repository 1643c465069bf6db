#pragma once
// Edits a plug-in's saved parameter state the way a host restoring a project
// would hand it back: the state is the parameter chunk, one 8-byte IEEE
// double (machine byte order) per stored parameter in identifier order,
// followed by a 32-bit bypass flag. Pure functions, any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qvrender
{

struct PlainValue
{
  std::uint32_t id = 0; // parameter identifier = index in the chunk
  double value = 0.0;   // plain units, as the chunk stores it
};

// Size in bytes of a state holding `storedParameters` values and the flag.
inline std::size_t ParameterStateSize(std::size_t storedParameters)
{
  return storedParameters * 8 + 4;
}

// Replaces the given values and, when `setBypass` is true, the bypass flag
// (with `bypass`). Fails, changing nothing, when the state has another size
// or an identifier lies outside the chunk.
bool PatchParameterState(std::vector<char>& state, std::size_t storedParameters,
                         const std::vector<PlainValue>& values, bool setBypass, bool bypass,
                         std::string& error);

// Reads one stored value back (for checks and listings). False when out of range.
bool ReadStoredValue(const std::vector<char>& state, std::size_t storedParameters, std::uint32_t id,
                     double& value);

} // namespace qvrender
