// IPlugVST3: the edit controller's parameter calls (host's main thread):
// texts, conversions and the controller's parameter values.
#include "IPlugVST3.h"

#include "IPlugVST3Parameter.h"

#include "WDL_Mutex.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
double Clamp01(double v)
{
  return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
}
} // namespace

tresult IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
  IParam* param = GetParam(static_cast<int>(id));
  if (id >= static_cast<ParamID>(NParams()) || param == nullptr || string == nullptr)
    return kResultFalse;
  if (std::isnan(valueNormalized)) return kResultFalse;
  FormatParamForHost(*param, Clamp01(valueNormalized), string);
  return kResultOk;
}

ParamValue IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  IParam* param = id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
  if (param == nullptr) return plainValue;
  if (std::isnan(plainValue)) return param->NormalizedValue();
  return param->NormalizeValue(plainValue);
}

ParamValue IPlugVST3::getParamNormalized(ParamID id)
{
  WDL_MutexLock lock(&GetMutex());
  if (id == kBypassParam) return IsBypassed() ? 1.0 : 0.0;
  IParam* param = id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
  return param != nullptr ? param->NormalizedValue() : 0.0;
}

tresult IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  if (std::isnan(value)) return kResultFalse;
  if (id == kBypassParam)
  {
    // The host's own bypass switch: taken at once, so that getParamNormalized
    // and a state saved before the next block already hold it. The process
    // path still takes it from the parameter queue as well.
    WDL_MutexLock lock(&GetMutex());
    SetBypassed(value > 0.5);
    return kResultOk;
  }
  IParam* param = id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
  if (param == nullptr) return kResultFalse;
  WDL_MutexLock lock(&GetMutex());
  param->SetFromNormalized(Clamp01(value));
  return kResultOk;
}
