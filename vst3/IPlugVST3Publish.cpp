// IPlugVST3: what the host is shown at initialize (set-up, host's main
// thread): the audio and event buses with their speaker arrangements, and
// the parameters (preset, bypass, the framework's parameters in their units,
// the MIDI controllers).
#include "IPlugVST3.h"

#include "IPlugVST3Parameter.h"
#include "Utf16Text.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Channel counts 1 to 6 map to fixed arrangements, and any other count maps to an empty
// arrangement; for example, 4 gives first-order B-format.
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

void IPlugVST3::PublishBuses()
{
  // The sidechain channels are excluded; 3 inputs with a 1-channel sidechain leave a stereo main
  // input.
  const int mainIn = NInChannels() - mSideChainChannels;
  // A main input is published only for the 1 to 6 channels that SpeakerArrangementForChannels
  // covers.
  if (mainIn >= 1 && mainIn <= 6)
    addAudioInput(Utf16Text(InputBusName(0)).units, SpeakerArrangementForChannels(mainIn), kMain,
                  BusInfo::kDefaultActive);

  if (IsInstrument())
  {
    // One stereo bus per started pair of outputs: k runs while 2k is below the output count, so 5
    // outputs give 3 buses.
    for (int k = 0; 2 * k < NOutChannels(); ++k)
      addAudioOutput(Utf16Text(OutputBusName(k)).units, SpeakerArr::kStereo, kMain,
                     BusInfo::kDefaultActive);
  }
  else
  {
    addAudioOutput(Utf16Text(OutputBusName(0)).units, SpeakerArrangementForChannels(NOutChannels()),
                   kMain, BusInfo::kDefaultActive);
  }

  // The sidechain bus is added after the main input, so it is input index 1 when a main input was
  // published. Its flags are 0, so it is not active by default.
  if (mSideChainChannels != 0)
    addAudioInput(Utf16Text(InputBusName(1)).units,
                  SpeakerArrangementForChannels(mSideChainChannels), kAux, 0);

  if (DoesMIDI()) addEventInput(Utf16Text("MIDI Input").units, 1, kMain, BusInfo::kDefaultActive);
}

UnitID IPlugVST3::UnitForGroup(const char* group)
{
  // A null or empty group goes to the root unit. Other groups are numbered from 1 in first-seen
  // order: the group stored at list index j is unit j + 1, and a new group gets the new list size.
  if (group == nullptr || group[0] == 0) return kRootUnitId;
  for (int j = 0, n = mParamGroups.GetSize(); j < n; ++j)
    if (std::strcmp(mParamGroups.Get(j), group) == 0) return j + 1;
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
    // Bypass is published only for effects, with two list entries; any value above 0.5 reads as on
    // in processing.
    auto* bypass = new StringListParameter(Utf16Text("Bypass").units, kBypassParam, nullptr,
                                           ParameterInfo::kCanAutomate | ParameterInfo::kIsList |
                                               ParameterInfo::kIsBypass,
                                           kRootUnitId);
    bypass->appendString(Utf16Text("off").units);
    bypass->appendString(Utf16Text("on").units);
    parameters.addParameter(bypass);
  }

  // Each parameter's identifier is its framework index, so processing can use received identifiers
  // directly as indices.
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
      // The switch publishes bool and enumeration parameters as lists and integer and double
      // parameters as ranges.
      break; // never set up: nothing published, later identifiers stay their indices
    }
  }

  if (DoesMIDI())
  {
    for (int k = 0; k < kNumMidiCCParams; ++k)
    {
      // Controller k gets identifier NParams + k over 0..127, the same mapping
      // getMidiControllerAssignment returns and processing decodes.
      auto* cc = new RangeParameter(Utf16Text("MIDI CC").units, static_cast<ParamID>(NParams() + k),
                                    Utf16Text("").units, 0.0, 127.0, 0.0, 0,
                                    ParameterInfo::kCanAutomate, kRootUnitId);
      cc->setPrecision(1);
      parameters.addParameter(cc);
    }
  }
}
