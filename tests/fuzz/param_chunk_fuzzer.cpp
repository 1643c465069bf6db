// The core's parameter chunk (UnserializeParams) on the real effect: any
// bytes at any position either load as finite values or are refused with
// every parameter unchanged.
#include "QuabelVexmira.h"
#include "StateBlob.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
QuabelVexmira& Effect()
{
  static QuabelVexmira* effect = MakePluginObject();
  return *effect;
}

std::vector<double> Values(QuabelVexmira& effect)
{
  std::vector<double> values;
  for (int i = 0; i < effect.NParams(); ++i)
    values.push_back(effect.GetParam(i)->Value());
  return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  QuabelVexmira& effect = Effect();
  // The first byte picks the position the chunk starts at.
  const int position = size > 0 ? data[0] % 16 : 0;
  StateBlob blob;
  if (size > 1 && !blob.PutBytes(data + 1, static_cast<int>(size - 1))) return 0;
  const std::vector<double> before = Values(effect);
  const int end = effect.UnserializeParams(&blob, position);
  const std::vector<double> after = Values(effect);
  if (end < 0)
  {
    QV_FUZZ_CHECK(std::memcmp(before.data(), after.data(), before.size() * sizeof(double)) == 0,
                  "a refused chunk changed a parameter");
    return 0;
  }
  QV_FUZZ_CHECK(end == position + 8 * effect.NParams(), "an accepted chunk ended elsewhere");
  for (int i = 0; i < effect.NParams(); ++i)
  {
    const IParam* param = effect.GetParam(i);
    QV_FUZZ_CHECK(std::isfinite(after[static_cast<size_t>(i)]),
                  "an accepted chunk set a value that is not finite");
    QV_FUZZ_CHECK(after[static_cast<size_t>(i)] >= param->mMin &&
                      after[static_cast<size_t>(i)] <= param->mMax,
                  "an accepted chunk set a value outside its parameter's range");
  }
  return 0;
}
