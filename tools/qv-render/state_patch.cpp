/*
 * Rewrites or reads plain parameter values inside a raw state chunk. Value id sits at byte id*8,
 * and the bypass flag follows the last value. Both functions first check that the chunk has
 * exactly the size this layout needs.
 */
#include "state_patch.h"

#include <cstring>

namespace qvrender
{

bool PatchParameterState(std::vector<char>& state, std::size_t storedParameters,
                         const std::vector<PlainValue>& values, bool setBypass, bool bypass,
                         std::string& error)
{
  if (state.size() != ParameterStateSize(storedParameters))
  {
    error = "the plug-in's state is " + std::to_string(state.size()) + " bytes, not the " +
            std::to_string(ParameterStateSize(storedParameters)) +
            " of a parameter chunk with bypass flag";
    return false;
  }
  for (const PlainValue& v : values)
  {
    if (v.id >= storedParameters)
    {
      error = "parameter id " + std::to_string(v.id) + " is not stored in the state";
      return false;
    }
  }
  // Writing starts only after every id has passed the check above, so a failure leaves the state
  // as it was.
  for (const PlainValue& v : values)
    std::memcpy(state.data() + std::size_t{v.id} * 8, &v.value, sizeof v.value);
  if (setBypass)
  {
    const std::int32_t flag = bypass ? 1 : 0;
    // Example: 3 stored parameters make a 28-byte state whose flag occupies bytes 24 to 27.
    std::memcpy(state.data() + storedParameters * 8, &flag, sizeof flag);
  }
  return true;
}

bool ReadStoredValue(const std::vector<char>& state, std::size_t storedParameters, std::uint32_t id,
                     double& value)
{
  if (state.size() != ParameterStateSize(storedParameters) || id >= storedParameters) return false;
  std::memcpy(&value, state.data() + std::size_t{id} * 8, sizeof value);
  return true;
}

} // namespace qvrender
