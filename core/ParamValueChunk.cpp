/*
 * Walks a parameter chunk eight bytes per value, failing on a short blob or on a NaN or infinite
 * value.
 */
#include "ParamValueChunk.h"

#include "StateBlob.h"

#include <cmath>

bool ParamValueChunk::IsReadable(const StateBlob& blob, int position, int paramCount)
{
  if (position < 0 || paramCount < 0) return false;
  for (int i = 0; i < paramCount; ++i)
  {
    double v = 0.0;
    position = blob.GetDouble(&v, position);
    if (position < 0 || !std::isfinite(v)) return false;
  }
  return true;
}
