// The VST3 state stream on the real effect, as a host restores a project:
// the component's setState and the controller's setComponentState and
// setState take the same bytes. A refused stream leaves every parameter,
// the bypass and the saved state exactly as they were; an accepted one
// leaves only finite normalised values.
#include "QuabelVexmira.h"
#include "fuzz_support.h"

#include "vst3kit/hosting.h"

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
struct Instance
{
  Instance() : plug(MakePluginObject()), host(new HostApplication("fuzz"))
  {
    QV_FUZZ_CHECK(plug->initialize(host) == kResultOk, "the effect does not initialise");
  }
  IEditController* Controller() { return static_cast<IEditController*>(plug); }
  IComponent* Component() { return static_cast<IComponent*>(plug); }

  QuabelVexmira* plug;
  HostApplication* host;
};

Instance& TheInstance()
{
  static Instance instance;
  return instance;
}

// Everything a refused stream must not change: the published parameters'
// normalised values (the bypass among them) and the saved state's bytes.
struct Snapshot
{
  std::vector<ParamValue> values;
  std::vector<uint8> state;

  bool operator==(const Snapshot& o) const { return values == o.values && state == o.state; }
};

Snapshot Take(Instance& instance)
{
  Snapshot s;
  IEditController* controller = instance.Controller();
  for (int32 i = 0, n = controller->getParameterCount(); i < n; ++i)
  {
    ParameterInfo info{};
    controller->getParameterInfo(i, info);
    s.values.push_back(controller->getParamNormalized(info.id));
  }
  auto* stream = new MemoryStream;
  QV_FUZZ_CHECK(instance.Component()->getState(stream) == kResultOk, "getState failed");
  s.state = stream->data();
  stream->release();
  return s;
}

// One state call on a fresh stream of the input's bytes.
template <class Call> void Check(Instance& instance, const uint8_t* data, size_t size, Call call)
{
  const Snapshot before = Take(instance);
  auto* stream = new MemoryStream(data, static_cast<int32>(size));
  const tresult result = call(stream);
  stream->release();
  const Snapshot after = Take(instance);
  if (result != kResultOk)
  {
    QV_FUZZ_CHECK(before == after, "a refused state stream changed the plug-in");
    return;
  }
  for (ParamValue v : after.values)
    QV_FUZZ_CHECK(std::isfinite(v) && v >= 0.0 && v <= 1.0,
                  "an accepted state stream left a normalised value outside 0 .. 1");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Instance& instance = TheInstance();
  Check(instance, data, size, [&](IBStream* s) { return instance.Component()->setState(s); });
  Check(instance, data, size,
        [&](IBStream* s) { return instance.Controller()->setComponentState(s); });
  Check(instance, data, size, [&](IBStream* s) { return instance.Controller()->setState(s); });
  return 0;
}
