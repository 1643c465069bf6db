// Parameter changes passed with each processed block: one queue of points
// (sample offset, normalised value) per changed parameter.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{
namespace Vst
{

using ParamID = uint32;
using ParamValue = double;

class IParamValueQueue : public FUnknown
{
public:
  virtual ParamID QV_VSTCALL getParameterId() = 0;
  virtual int32 QV_VSTCALL getPointCount() = 0;
  virtual tresult QV_VSTCALL getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
  virtual tresult QV_VSTCALL addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;

  static constexpr Uid iid = MakeUid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

protected:
  ~IParamValueQueue() = default;
};

class IParameterChanges : public FUnknown
{
public:
  virtual int32 QV_VSTCALL getParameterCount() = 0;
  // Borrowed: the caller does not release the queue. Null when out of range.
  virtual IParamValueQueue* QV_VSTCALL getParameterData(int32 index) = 0;
  virtual IParamValueQueue* QV_VSTCALL addParameterData(const ParamID& id, int32& index) = 0;

  static constexpr Uid iid = MakeUid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

protected:
  ~IParameterChanges() = default;
};

} // namespace Vst
} // namespace Steinberg
