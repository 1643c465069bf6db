// IPluginBase: the first two methods every component and controller share.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{

class IPluginBase : public FUnknown
{
public:
  // context is the host's application object (answers IHostApplication).
  virtual tresult QV_VSTCALL initialize(FUnknown* context) = 0;
  virtual tresult QV_VSTCALL terminate() = 0;

  static constexpr Uid iid = MakeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

protected:
  ~IPluginBase() = default;
};

} // namespace Steinberg
