// IEditController and its companions: parameter publication and conversion,
// the component handler hook-up, the editor view, knob modes and MIDI
// controller mapping.
#pragma once

#include "vst3abi/host.h"
#include "vst3abi/pluginbase.h"
#include "vst3abi/stream.h"
#include "vst3abi/units.h"
#include "vst3abi/view.h"

namespace Steinberg
{
namespace Vst
{

using CtrlNumber = int16;
using KnobMode = int32;

struct ParameterInfo
{
  enum ParameterFlags : int32
  {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16,
  };

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount; // 0 continuous, 1 toggle, n = n + 1 discrete values
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};

enum KnobModes : KnobMode
{
  kCircularMode = 0,
  kRelativCircularMode = 1,
  kLinearMode = 2,
};

// MIDI controller numbers beyond the 128 controllers.
enum ControllerNumbers : CtrlNumber
{
  kAfterTouch = 128,
  kPitchBend = 129,
};

// The name of the one editor view.
constexpr FIDString kEditorViewName = "editor";

class IEditController : public IPluginBase
{
public:
  virtual tresult QV_VSTCALL setComponentState(IBStream* state) = 0;
  // Same names and signatures as IComponent's state calls: in a single-object
  // plug-in one override serves both slots.
  virtual tresult QV_VSTCALL setState(IBStream* state) = 0;
  virtual tresult QV_VSTCALL getState(IBStream* state) = 0;
  virtual int32 QV_VSTCALL getParameterCount() = 0;
  virtual tresult QV_VSTCALL getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  virtual tresult QV_VSTCALL getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                   String128 string) = 0;
  virtual tresult QV_VSTCALL getParamValueByString(ParamID id, TChar* string,
                                                   ParamValue& valueNormalized) = 0;
  virtual ParamValue QV_VSTCALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue QV_VSTCALL plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue QV_VSTCALL getParamNormalized(ParamID id) = 0;
  virtual tresult QV_VSTCALL setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult QV_VSTCALL setComponentHandler(IComponentHandler* handler) = 0;
  // Returns a new view with one reference for the caller, or null.
  virtual IPlugView* QV_VSTCALL createView(FIDString name) = 0;

  static constexpr Uid iid = MakeUid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

protected:
  ~IEditController() = default;
};

class IEditController2 : public FUnknown
{
public:
  virtual tresult QV_VSTCALL setKnobMode(KnobMode mode) = 0;
  virtual tresult QV_VSTCALL openHelp(TBool onlyCheck) = 0;
  virtual tresult QV_VSTCALL openAboutBox(TBool onlyCheck) = 0;

  static constexpr Uid iid = MakeUid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

protected:
  ~IEditController2() = default;
};

class IMidiMapping : public FUnknown
{
public:
  virtual tresult QV_VSTCALL getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                         CtrlNumber midiControllerNumber,
                                                         ParamID& id) = 0;

  static constexpr Uid iid = MakeUid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

protected:
  ~IMidiMapping() = default;
};

} // namespace Vst
} // namespace Steinberg
