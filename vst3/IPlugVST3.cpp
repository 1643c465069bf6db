// IPlugVST3: construction, interfaces, set-up and publication of buses and
// parameters, bus arrangements, parameter calls, units and MIDI mapping.
#include "IPlugVST3.h"

#include "IPlugVST3Parameter.h"
#include "IPlugVST3View.h"

#include "vst3kit/strings.h"

#include "WDL_Mutex.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kPluginApiVst3 = 1;

struct Utf16Text
{
  explicit Utf16Text(const char* text) { ConvertUtf8ToUtf16(text, units, 128); }
  char16 units[128];
};

double Clamp01(double v) { return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }
} // namespace

SpeakerArrangement SpeakerArrangementForChannels(int channels)
{
  switch (channels)
  {
  case 1:
    return SpeakerArr::kMono;
  case 2:
    return SpeakerArr::kStereo;
  case 3:
    return SpeakerArr::k30Music;
  case 4:
    return SpeakerArr::kBFormat1stOrder;
  case 5:
    return SpeakerArr::k50;
  case 6:
    return SpeakerArr::k51;
  default:
    return SpeakerArr::kEmpty;
  }
}

IPlugVST3::IPlugVST3(IPlugInstanceInfo, int nParams, const char* channelIOStr, int nPresets,
                     const char* effectName, const char* productName, const char* mfrName,
                     int vendorVersion, int uniqueID, int mfrID, int latency, bool plugDoesMidi,
                     bool plugDoesChunks, bool plugIsInst, int plugScChans)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst,
                kPluginApiVst3),
      mSideChainChannels(plugScChans < 0 ? 0 : plugScChans),
      mViews(10 * static_cast<int>(sizeof(IPlugVST3View*)))
{
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  CreateLatencyDelayLine();

  SetInputBusName(0, "Main Input");
  if (mSideChainChannels != 0)
    SetInputBusName(1, "Aux Input");
  if (IsInstrument())
  {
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

IPlugVST3::~IPlugVST3() { mViews.Empty(); }

// ---- FUnknown ----

tresult IPlugVST3::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (QueryAs<IUnitInfo>(this, _iid, obj) || QueryAs<IMidiMapping>(this, _iid, obj))
    return kResultOk;
  return SingleComponentEffect::queryInterface(_iid, obj);
}

uint32 IPlugVST3::addRef() { return SingleComponentEffect::addRef(); }

uint32 IPlugVST3::release() { return SingleComponentEffect::release(); }

// ---- IPluginBase ----

tresult IPlugVST3::initialize(FUnknown* context)
{
  // A second initialize without terminate is refused and changes nothing.
  const tresult result = SingleComponentEffect::initialize(context);
  if (result != kResultOk)
    return result;

  if (context != nullptr)
  {
    IHostApplication* app = nullptr;
    if (context->queryInterface(IHostApplication::iid, reinterpret_cast<void**>(&app)) ==
            kResultOk &&
        app != nullptr)
    {
      String128 name = {};
      if (app->getName(name) == kResultOk)
      {
        name[127] = 0;
        char name8[128];
        ConvertUtf16ToUtf8(name, name8, sizeof(name8));
        SetHost(name8, 0);
      }
      app->release();
    }
  }

  if (mSideChainChannels > 2)
    mSideChainChannels = 2;
  PublishBuses();
  PublishParameters();

  HostConnectionComplete();
  LoadPreset(0);
  return result;
}

tresult IPlugVST3::terminate()
{
  mViews.Empty();
  return SingleComponentEffect::terminate();
}

void IPlugVST3::PublishBuses()
{
  const int mainIn = NInChannels() - mSideChainChannels;
  if (mainIn >= 1 && mainIn <= 6)
    addAudioInput(Utf16Text(InputBusName(0)).units, SpeakerArrangementForChannels(mainIn), kMain,
                  BusInfo::kDefaultActive);

  if (IsInstrument())
  {
    for (int k = 0; 2 * k < NOutChannels(); ++k)
      addAudioOutput(Utf16Text(OutputBusName(k)).units, SpeakerArr::kStereo, kMain,
                     BusInfo::kDefaultActive);
  }
  else
  {
    addAudioOutput(Utf16Text(OutputBusName(0)).units, SpeakerArrangementForChannels(NOutChannels()),
                   kMain, BusInfo::kDefaultActive);
  }

  if (mSideChainChannels != 0)
    addAudioInput(Utf16Text(InputBusName(1)).units,
                  SpeakerArrangementForChannels(mSideChainChannels), kAux, 0);

  if (DoesMIDI())
    addEventInput(Utf16Text("MIDI Input").units, 1, kMain, BusInfo::kDefaultActive);
}

UnitID IPlugVST3::UnitForGroup(const char* group)
{
  if (group == nullptr || group[0] == 0)
    return kRootUnitId;
  for (int j = 0, n = mParamGroups.GetSize(); j < n; ++j)
    if (std::strcmp(mParamGroups.Get(j), group) == 0)
      return j + 1;
  mParamGroups.Add(group);
  return mParamGroups.GetSize();
}

void IPlugVST3::PublishParameters()
{
  if (NPresets() > 0)
    parameters.addParameter(new Parameter(Utf16Text("Preset").units, kPresetParam,
                                          Utf16Text("").units, 0.0, NPresets(),
                                          ParameterInfo::kIsProgramChange, kRootUnitId));

  if (!IsInstrument())
  {
    auto* bypass = new StringListParameter(
        Utf16Text("Bypass").units, kBypassParam, nullptr,
        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass,
        kRootUnitId);
    bypass->appendString(Utf16Text("off").units);
    bypass->appendString(Utf16Text("on").units);
    parameters.addParameter(bypass);
  }

  for (int i = 0, n = NParams(); i < n; ++i)
  {
    const IParam* param = GetParam(i);
    const UnitID unit = UnitForGroup(param->GroupText());
    const int32 flags = param->mCanAutomate ? ParameterInfo::kCanAutomate : 0;
    switch (param->mType)
    {
    case kParamBool:
    case kParamEnum:
      parameters.addParameter(new IPlugVST3ListParameter(param, static_cast<ParamID>(i),
                                                         flags | ParameterInfo::kIsList, unit));
      break;
    case kParamInt:
    case kParamDouble:
      parameters.addParameter(
          new IPlugVST3RangeParameter(param, static_cast<ParamID>(i), flags, unit));
      break;
    default:
      break; // never set up: nothing published, later identifiers stay their indices
    }
  }

  if (DoesMIDI())
  {
    for (int k = 0; k < kNumMidiCCParams; ++k)
    {
      auto* cc = new RangeParameter(Utf16Text("MIDI CC").units, static_cast<ParamID>(NParams() + k),
                                    Utf16Text("").units, 0.0, 127.0, 0.0, 0,
                                    ParameterInfo::kCanAutomate, kRootUnitId);
      cc->setPrecision(1);
      parameters.addParameter(cc);
    }
  }
}

// ---- IAudioProcessor: bus arrangements ----

tresult IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                      SpeakerArrangement* outputs, int32 numOuts)
{
  if (IsActive())
    ReportHostMisuse("IPlugVST3::setBusArrangements", __LINE__,
                     "setBusArrangements called while the plug-in is active");
  // Everything is checked first: a refused arrangement changes nothing.
  const int32 expectedIns = NInChannels() > 0 ? (mSideChainChannels != 0 ? 2 : 1) : 0;
  if (numIns != expectedIns || numOuts < 1 || outputs == nullptr ||
      (numIns > 0 && inputs == nullptr))
    return kResultFalse;

  const int a = numIns > 0 ? SpeakerCount(inputs[0]) : 0;
  const int b = SpeakerCount(outputs[0]);
  if (!LegalIO(a, b))
    return kResultFalse;

  ConnectInputs(0, NInChannels(), false);
  ConnectOutputs(0, NOutChannels(), false);

  auto replaceIfDifferent = [](BusList& list, int32 index, int channels, const char* name,
                               BusType type, int32 flags) {
    const auto* bus = static_cast<const AudioBus*>(list.at(index));
    if (bus != nullptr && SpeakerCount(bus->getArrangement()) != channels)
      list.replace(index, std::make_unique<AudioBus>(Utf16Text(name).units, type, flags,
                                                     SpeakerArrangementForChannels(channels)));
  };
  if (numIns > 0)
    replaceIfDifferent(audioInputs, 0, a, "Input", kMain, BusInfo::kDefaultActive);
  replaceIfDifferent(audioOutputs, 0, b, "Output", kMain, BusInfo::kDefaultActive);
  if (mSideChainChannels != 0)
    replaceIfDifferent(audioInputs, 1, SpeakerCount(inputs[1]), "Sidechain Input", kAux, 0);
  return kResultOk;
}

// ---- IEditController: parameters ----

tresult IPlugVST3::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
  IParam* param = GetParam(static_cast<int>(id));
  if (id >= static_cast<ParamID>(NParams()) || param == nullptr || string == nullptr)
    return kResultFalse;
  if (std::isnan(valueNormalized))
    return kResultFalse;
  FormatParamForHost(*param, Clamp01(valueNormalized), string);
  return kResultOk;
}

ParamValue IPlugVST3::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  IParam* param = id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
  if (param == nullptr)
    return plainValue;
  if (std::isnan(plainValue))
    return param->NormalizedValue();
  return param->NormalizeValue(plainValue);
}

ParamValue IPlugVST3::getParamNormalized(ParamID id)
{
  WDL_MutexLock lock(&GetMutex());
  if (id == kBypassParam)
    return IsBypassed() ? 1.0 : 0.0;
  IParam* param = id < static_cast<ParamID>(NParams()) ? GetParam(static_cast<int>(id)) : nullptr;
  return param != nullptr ? param->NormalizedValue() : 0.0;
}

tresult IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  if (std::isnan(value))
    return kResultFalse;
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
  if (param == nullptr)
    return kResultFalse;
  WDL_MutexLock lock(&GetMutex());
  param->SetFromNormalized(Clamp01(value));
  return kResultOk;
}

IPlugView* IPlugVST3::createView(FIDString name)
{
  if (name == nullptr || std::strcmp(name, kEditorViewName) != 0)
    return nullptr;
  auto* view = new (std::nothrow) IPlugVST3View(this);
  if (view == nullptr)
    return nullptr;
  mViews.Add(view);
  return view;
}

void IPlugVST3::RemoveView(IPlugVST3View* view)
{
  const int idx = mViews.Find(view);
  if (idx >= 0)
    mViews.Delete(idx);
}

// ---- IUnitInfo ----

int32 IPlugVST3::getUnitCount() { return mParamGroups.GetSize() + 1; }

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
  if (unitIndex < 1 || unitIndex > mParamGroups.GetSize())
    return kResultFalse;
  info.id = unitIndex;
  info.parentUnitId = kRootUnitId;
  ConvertUtf8ToUtf16(mParamGroups.Get(unitIndex - 1), info.name, 128);
  info.programListId = kNoProgramListId;
  return kResultOk;
}

int32 IPlugVST3::getProgramListCount() { return 0; }

tresult IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex != 0)
    return kResultFalse;
  info.id = static_cast<ProgramListID>(kPresetParam);
  ConvertUtf8ToUtf16("Factory Presets", info.name, 128);
  info.programCount = NPresets();
  return kResultOk;
}

tresult IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  if (listId != static_cast<ProgramListID>(kPresetParam) || name == nullptr)
    return kResultFalse;
  ConvertUtf8ToUtf16(PresetName(programIndex), name, 128);
  return kResultOk;
}

tresult IPlugVST3::getProgramInfo(ProgramListID, int32, CStringA, String128)
{
  return kNotImplemented;
}

tresult IPlugVST3::hasProgramPitchNames(ProgramListID, int32) { return kNotImplemented; }

tresult IPlugVST3::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kNotImplemented;
}

UnitID IPlugVST3::getSelectedUnit() { return kRootUnitId; }

tresult IPlugVST3::selectUnit(UnitID) { return kNotImplemented; }

tresult IPlugVST3::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  return kNotImplemented;
}

tresult IPlugVST3::setUnitProgramData(int32, int32, IBStream*) { return kNotImplemented; }

// ---- IMidiMapping ----

tresult IPlugVST3::getMidiControllerAssignment(int32, int16, CtrlNumber midiControllerNumber,
                                               ParamID& id)
{
  // Only the 128 controllers have published parameters.
  if (!DoesMIDI() || midiControllerNumber < 0 || midiControllerNumber >= kNumMidiCCParams)
    return kResultFalse;
  id = static_cast<ParamID>(NParams() + midiControllerNumber);
  return kResultOk;
}
