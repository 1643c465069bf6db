// IUnitInfo: parameter groups (units) and program lists.
#pragma once

#include "vst3abi/stream.h"

namespace Steinberg
{
namespace Vst
{

using UnitID = int32;
using ProgramListID = int32;
using MediaType = int32;
using BusDirection = int32;

constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
constexpr int32 kAllProgramInvalid = -1;

// Two int32 ids, then a 256-byte String128 name at offset 8, then programListId at 8 + 256 = 264,
// for 268 bytes in all.
struct UnitInfo
{
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

// id at 0, name at 4, programCount at 4 + 256 = 260, for 264 bytes in all.
struct ProgramListInfo
{
  ProgramListID id;
  String128 name;
  int32 programCount;
};

class IUnitInfo : public FUnknown
{
public:
  virtual int32 QV_VSTCALL getUnitCount() = 0;
  // unitIndex is an int32 position, not a UnitID; the result goes into the caller's UnitInfo.
  virtual tresult QV_VSTCALL getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
  virtual int32 QV_VSTCALL getProgramListCount() = 0;
  virtual tresult QV_VSTCALL getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
  // As a parameter, a String128 is the caller's 128-character buffer, and the name is written into
  // it; the same holds for the other String128 outputs here.
  virtual tresult QV_VSTCALL getProgramName(ProgramListID listId, int32 programIndex,
                                            String128 name) = 0;
  virtual tresult QV_VSTCALL getProgramInfo(ProgramListID listId, int32 programIndex,
                                            CStringA attributeId, String128 attributeValue) = 0;
  virtual tresult QV_VSTCALL hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
  virtual tresult QV_VSTCALL getProgramPitchName(ProgramListID listId, int32 programIndex,
                                                 int16 midiPitch, String128 name) = 0;
  virtual UnitID QV_VSTCALL getSelectedUnit() = 0;
  virtual tresult QV_VSTCALL selectUnit(UnitID unitId) = 0;
  virtual tresult QV_VSTCALL getUnitByBus(MediaType type, BusDirection dir, int32 busIndex,
                                          int32 channel, UnitID& unitId) = 0;
  // listOrUnitId is a plain int32 because the same argument may carry either a ProgramListID or a
  // UnitID.
  virtual tresult QV_VSTCALL setUnitProgramData(int32 listOrUnitId, int32 programIndex,
                                                IBStream* data) = 0;

  static constexpr Uid iid = MakeUid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

protected:
  // Protected and non-virtual, so it adds no vtable slot and nothing can delete an IUnitInfo
  // through its pointer; lifetime is left to the reference count.
  ~IUnitInfo() = default;
};

} // namespace Vst
} // namespace Steinberg
