// SingleComponentEffect: one object that is at once the audio processor and
// the edit controller a host talks to (IComponent, IAudioProcessor,
// IEditController, IEditController2), holding the published parameters, the
// buses, the host's component handler and a copy of the last ProcessSetup.
// Plug-in classes derive from it and override what they handle.
//
// Threads: set-up, parameter and bus calls come on the host's main thread;
// process, setProcessing and the reference count may come on the audio thread.
// The kit takes no lock; derived classes protect their own state.
#pragma once

#include "vst3abi/component.h"
#include "vst3abi/controller.h"
#include "vst3abi/processor.h"
#include "vst3kit/bus.h"
#include "vst3kit/fobject.h"
#include "vst3kit/parameter.h"

namespace Steinberg
{
namespace Vst
{

class SingleComponentEffect : public FObject,
                              public IComponent,
                              public IAudioProcessor,
                              public IEditController,
                              public IEditController2
{
public:
  SingleComponentEffect();
  ~SingleComponentEffect() override;

  // FUnknown: answers FUnknown (as IAudioProcessor), IPluginBase, IComponent,
  // IAudioProcessor, IEditController and IEditController2.
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  // IPluginBase, shared by both sides. A second initialize without terminate
  // answers kResultFalse and changes nothing; terminate may be called again.
  tresult QV_VSTCALL initialize(FUnknown* context) override;
  tresult QV_VSTCALL terminate() override;

  // IComponent
  tresult QV_VSTCALL getControllerClassId(TUID classId) override;
  tresult QV_VSTCALL setIoMode(IoMode mode) override;
  int32 QV_VSTCALL getBusCount(MediaType type, BusDirection dir) override;
  tresult QV_VSTCALL getBusInfo(MediaType type, BusDirection dir, int32 index,
                                BusInfo& bus) override;
  tresult QV_VSTCALL getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
  tresult QV_VSTCALL activateBus(MediaType type, BusDirection dir, int32 index,
                                 TBool state) override;
  tresult QV_VSTCALL setActive(TBool state) override;
  // One override serves the component's and the controller's state slots.
  tresult QV_VSTCALL setState(IBStream* state) override;
  tresult QV_VSTCALL getState(IBStream* state) override;

  // IAudioProcessor
  tresult QV_VSTCALL setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                        SpeakerArrangement* outputs, int32 numOuts) override;
  tresult QV_VSTCALL getBusArrangement(BusDirection dir, int32 index,
                                       SpeakerArrangement& arr) override;
  tresult QV_VSTCALL canProcessSampleSize(int32 symbolicSampleSize) override;
  uint32 QV_VSTCALL getLatencySamples() override { return 0; }
  tresult QV_VSTCALL setupProcessing(ProcessSetup& setup) override;
  tresult QV_VSTCALL setProcessing(TBool state) override;
  tresult QV_VSTCALL process(ProcessData& data) override;
  uint32 QV_VSTCALL getTailSamples() override { return kNoTail; }

  // IEditController
  tresult QV_VSTCALL setComponentState(IBStream* state) override;
  int32 QV_VSTCALL getParameterCount() override;
  tresult QV_VSTCALL getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult QV_VSTCALL getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                           String128 string) override;
  tresult QV_VSTCALL getParamValueByString(ParamID id, TChar* string,
                                           ParamValue& valueNormalized) override;
  ParamValue QV_VSTCALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue QV_VSTCALL plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue QV_VSTCALL getParamNormalized(ParamID id) override;
  tresult QV_VSTCALL setParamNormalized(ParamID id, ParamValue value) override;
  tresult QV_VSTCALL setComponentHandler(IComponentHandler* handler) override;
  IPlugView* QV_VSTCALL createView(FIDString name) override;

  // IEditController2
  tresult QV_VSTCALL setKnobMode(KnobMode mode) override;
  tresult QV_VSTCALL openHelp(TBool onlyCheck) override;
  tresult QV_VSTCALL openAboutBox(TBool onlyCheck) override;

  // Run-time type queries: "SingleComponentEffect", built on
  // "EditController", "ComponentBase" and "FObject".
  const char* isA() const override { return "SingleComponentEffect"; }
  bool isTypeOf(const char* name, bool askBaseClass = true) const override
  {
    if (SameClassName(name, "SingleComponentEffect")) return true;
    return askBaseClass && (SameClassName(name, "EditController") ||
                            SameClassName(name, "ComponentBase") || FObject::isTypeOf(name, true));
  }

  // Helpers for derived classes.
  bool isInitialized() const { return mInitialized; }
  FUnknown* getHostContext() const { return mHostContext; }
  IComponentHandler* getComponentHandler() const { return mComponentHandler; }
  const ProcessSetup& getProcessSetup() const { return mProcessSetup; }
  KnobMode getKnobMode() const { return mKnobMode; }

  AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arrangement,
                          BusType busType = kMain, int32 flags = BusInfo::kDefaultActive);
  AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arrangement,
                           BusType busType = kMain, int32 flags = BusInfo::kDefaultActive);
  EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                          int32 flags = BusInfo::kDefaultActive);
  // Null for an unknown media type or direction.
  BusList* getBusList(MediaType type, BusDirection dir);

  // Pass an edit to the host's component handler; kResultFalse without one.
  tresult beginEdit(ParamID id);
  tresult performEdit(ParamID id, ParamValue valueNormalized);
  tresult endEdit(ParamID id);

protected:
  ParameterContainer parameters;
  BusList audioInputs{kAudio, kInput};
  BusList audioOutputs{kAudio, kOutput};
  BusList eventInputs{kEvent, kInput};
  BusList eventOutputs{kEvent, kOutput};

private:
  FUnknown* mHostContext = nullptr;
  IComponentHandler* mComponentHandler = nullptr;
  ProcessSetup mProcessSetup{kRealtime, kSample32, 0, 0.0};
  KnobMode mKnobMode = kCircularMode;
  bool mInitialized = false;
};

} // namespace Vst
} // namespace Steinberg
