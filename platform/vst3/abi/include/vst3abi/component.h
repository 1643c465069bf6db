// IComponent: the processing side's buses, activation and state, with the bus
// description records.
#pragma once

#include "vst3abi/pluginbase.h"
#include "vst3abi/stream.h"

namespace Steinberg
{
namespace Vst
{

using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;

enum MediaTypes : MediaType
{
  kAudio = 0,
  kEvent = 1,
};

enum BusDirections : BusDirection
{
  kInput = 0,
  kOutput = 1,
};

enum BusTypes : BusType
{
  kMain = 0,
  kAux = 1,
};

enum IoModes : IoMode
{
  kSimple = 0,
  kAdvanced = 1,
  kOfflineProcessing = 2,
};

struct BusInfo
{
  // These are single bits, so flags 3 means both kDefaultActive and kIsControlVoltage are set.
  enum BusFlags : uint32
  {
    kDefaultActive = 1 << 0,
    kIsControlVoltage = 1 << 1,
  };

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  // Holds UTF-16 text of at most 128 units.
  String128 name;
  BusType busType;
  uint32 flags;
};

// Names one channel of one bus of a media type.
struct RoutingInfo
{
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};

// Its methods take media type, direction and index as separate values from the enums above.
class IComponent : public IPluginBase
{
public:
  virtual tresult QV_VSTCALL getControllerClassId(TUID classId) = 0;
  virtual tresult QV_VSTCALL setIoMode(IoMode mode) = 0;
  virtual int32 QV_VSTCALL getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult QV_VSTCALL getBusInfo(MediaType type, BusDirection dir, int32 index,
                                        BusInfo& bus) = 0;
  virtual tresult QV_VSTCALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult QV_VSTCALL activateBus(MediaType type, BusDirection dir, int32 index,
                                         TBool state) = 0;
  virtual tresult QV_VSTCALL setActive(TBool state) = 0;
  virtual tresult QV_VSTCALL setState(IBStream* state) = 0;
  virtual tresult QV_VSTCALL getState(IBStream* state) = 0;

  // Built by MakeUid, so its byte order follows the platform being compiled for.
  static constexpr Uid iid = MakeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

protected:
  // Being protected and non-virtual, it forbids deletion through this interface; lifetime goes
  // through FUnknown's addRef and release.
  ~IComponent() = default;
};

} // namespace Vst
} // namespace Steinberg
