// IPlugVST3: IUnitInfo (host's main thread): one unit per parameter group
// under the root unit, and the factory program list.
#include "IPlugVST3.h"

#include "vst3kit/strings.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// ---- IUnitInfo ----

int32 IPlugVST3::getUnitCount()
{
  // The root unit plus one unit per group that UnitForGroup has recorded.
  return mParamGroups.GetSize() + 1;
}

tresult IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex == 0)
  {
    info.id = kRootUnitId;
    info.parentUnitId = kNoParentUnitId;
    ConvertUtf8ToUtf16("Root Unit", info.name, 128);
    info.programListId = kNoProgramListId;
    return kResultOk;
  }
  if (unitIndex < 1 || unitIndex > mParamGroups.GetSize()) return kResultFalse;
  // A group's unit id equals its unit index, so the group stored at list index j is unit j + 1, as
  // UnitForGroup assigns.
  info.id = unitIndex;
  info.parentUnitId = kRootUnitId;
  ConvertUtf8ToUtf16(mParamGroups.Get(unitIndex - 1), info.name, 128);
  info.programListId = kNoProgramListId;
  return kResultOk;
}

int32 IPlugVST3::getProgramListCount()
{
  return 0;
}

tresult IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex != 0) return kResultFalse;
  // The program list shares its identifier with the preset parameter, and getProgramName accepts
  // only that identifier.
  info.id = static_cast<ProgramListID>(kPresetParam);
  ConvertUtf8ToUtf16("Factory Presets", info.name, 128);
  // The program count is the preset count the preset parameter was published with.
  info.programCount = NPresets();
  return kResultOk;
}

tresult IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  if (listId != static_cast<ProgramListID>(kPresetParam) || name == nullptr) return kResultFalse;
  // The preset's UTF-8 name is converted into the host's 128 UTF-16 units.
  ConvertUtf8ToUtf16(PresetName(programIndex), name, 128);
  return kResultOk;
}

tresult IPlugVST3::getProgramInfo(ProgramListID, int32, CStringA, String128)
{
  // This and the other unit and program queries below report that they are not implemented, or
  // fixed answers.
  return kNotImplemented;
}

tresult IPlugVST3::hasProgramPitchNames(ProgramListID, int32)
{
  return kNotImplemented;
}

tresult IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kNotImplemented;
}

UnitID IPlugVST3::getSelectedUnit()
{
  // The root unit is always reported as selected.
  return kRootUnitId;
}

tresult IPlugVST3::selectUnit(UnitID)
{
  return kNotImplemented;
}

tresult IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  return kNotImplemented;
}

tresult IPlugVST3::setUnitProgramData(int32, int32, IBStream*)
{
  return kNotImplemented;
}
