// IPlugVST3: construction, the shared reference count and interface
// queries, initialize and terminate (set-up, host's main thread).
#include "IPlugVST3.h"

#include "IPlugVST3View.h"

#include "vst3kit/strings.h"

#include <cstdio>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
IPlugDescription WithPluginApi(IPlugDescription description, int api)
{
  // The description arrives by value, so only the copy gets the VST3 code.
  description.mPluginApi = api;
  return description;
}
} // namespace

IPlugVST3::IPlugVST3(IPlugInstanceInfo, const IPlugDescription& description)
    : IPlugBase(WithPluginApi(description, kAPIVST3)),
      mSideChainChannels(description.mSideChainChannels < 0 ? 0 : description.mSideChainChannels),
      mViews(10 * static_cast<int>(sizeof(IPlugVST3View*)))
{
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  CreateLatencyDelayLine();

  SetInputBusName(0, "Main Input");
  // The aux input bus is named only when there are side-chain channels.
  if (mSideChainChannels != 0) SetInputBusName(1, "Aux Input");
  if (IsInstrument())
  {
    // There is one output bus per channel pair, rounded up: 6 channels give "Output 1" to "Output
    // 3", and 5 channels give k = 0, 1, 2, also three buses.
    for (int k = 0; 2 * k < NOutChannels(); ++k)
    {
      char name[32];
      std::snprintf(name, sizeof(name), "Output %i", k + 1);
      SetOutputBusName(k, name);
    }
  }
  else
  {
    SetOutputBusName(0, "Output");
  }
}

IPlugVST3::~IPlugVST3()
{
  mViews.Empty();
}

// ---- FUnknown ----

tresult IPlugVST3::queryInterface(const TUID _iid, void** obj)
{
  // A null out pointer is refused before any lookup.
  if (obj == nullptr) return kInvalidArgument;
  // The two interfaces the kit does not know are answered here; every other query goes to the
  // effect.
  if (QueryAs<IUnitInfo>(this, _iid, obj) || QueryAs<IMidiMapping>(this, _iid, obj))
    return kResultOk;
  return SingleComponentEffect::queryInterface(_iid, obj);
}

uint32 IPlugVST3::addRef()
{
  return SingleComponentEffect::addRef();
}

uint32 IPlugVST3::release()
{
  return SingleComponentEffect::release();
}

// ---- IPluginBase ----

tresult IPlugVST3::initialize(FUnknown* context)
{
  // A second initialize without terminate is refused and changes nothing.
  const tresult result = SingleComponentEffect::initialize(context);
  // If the base call fails, its result is returned and none of the set-up below runs.
  if (result != kResultOk) return result;

  if (context != nullptr)
  {
    IHostApplication* app = nullptr;
    // The host's name is taken only if the context offers IHostApplication; that reference is
    // released after use.
    if (context->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&app)) ==
            kResultOk &&
        app != nullptr)
    {
      String128 name = {};
      if (app->getName(name) == kResultOk)
      {
        // This forces a terminator, so the conversion stays within the 128-unit buffer.
        name[127] = 0;
        char name8[128];
        ConvertUtf16ToUtf8(name, name8, sizeof(name8));
        SetHost(name8, 0);
      }
      app->release();
    }
  }

  // The cap is applied before the buses are published, so the host never sees more than two
  // side-chain channels.
  if (mSideChainChannels > 2) mSideChainChannels = 2;
  PublishBuses();
  PublishParameters();

  HostConnectionComplete();
  LoadPreset(0);
  return result;
}

tresult IPlugVST3::terminate()
{
  // The view list is emptied before the base terminate.
  mViews.Empty();
  return SingleComponentEffect::terminate();
}
