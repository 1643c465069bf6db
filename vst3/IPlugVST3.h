#pragma once
// IPlugVST3: the plug-in interface class of the VST3 modules. Joins the
// plug-in core (IPlugBase) to the kit's single-component effect, so that one
// object is at once the audio processor and the edit controller a host talks
// to; it also answers IUnitInfo (parameter groups, the factory program list)
// and IMidiMapping. Effects derive from it.
//
// Threads: set-up, parameter, unit, state and view calls come on the host's
// main (user-interface) thread; process, setProcessing and the reference
// count may come on the audio thread. process, the state calls and every
// controller call that changes a parameter hold the plug mutex.
//
// The definitions are split by thread and concern:
//   IPlugVST3.cpp            construction, interfaces, initialize/terminate (set-up)
//   IPlugVST3Publish.cpp     buses and parameters published to the host (set-up)
//   IPlugVST3Setup.cpp       bus arrangements, processing set-up, latency (set-up)
//   IPlugVST3Process.cpp     the process call, automation, events, transport (audio)
//   IPlugVST3Controller.cpp  the edit controller's parameter calls (UI)
//   IPlugVST3EditorUi.cpp    views, edit gestures, context menu, resize (UI)
//   IPlugVST3Units.cpp       units and the program list (UI)
//   IPlugVST3MidiMapping.cpp MIDI controller assignments (UI)
//   IPlugVST3State.cpp       the state stream (UI, under the plug mutex)

#include "IPlugBase.h"

#include "vst3abi/controller.h"
#include "vst3abi/processor.h"
#include "vst3abi/units.h"
#include "vst3kit/singlecomponenteffect.h"

#include "WDL_PtrList.h"

#include <atomic>

class IPlugVST3View;

// The speaker arrangement published for a bus of that many channels: mono,
// stereo, L R S, first-order B-format, 5.0, 5.1; kEmpty for any other count.
Steinberg::Vst::SpeakerArrangement SpeakerArrangementForChannels(int channels);

// Unused record of the instance-creation path, kept for the constructor's
// argument list shared with the other plug-in interfaces.
struct IPlugInstanceInfo
{
};

class IPlugVST3 : public IPlugBase,
                  public Steinberg::Vst::IUnitInfo,
                  public Steinberg::Vst::SingleComponentEffect,
                  public Steinberg::Vst::IMidiMapping
{
public:
  // Parameter identifiers of the two published parameters that are not
  // framework parameters.
  static constexpr Steinberg::Vst::ParamID kPresetParam = 0x70727374; // 'prst'
  static constexpr Steinberg::Vst::ParamID kBypassParam = 0x62706173; // 'bpas'
  static constexpr int kNumMidiCCParams = 128;

  // The object of the description, run by VST3 (its interface code is set
  // to kAPIVST3 whatever the description says).
  IPlugVST3(IPlugInstanceInfo instanceInfo, const IPlugDescription& description);
  ~IPlugVST3() override;

  // ---- FUnknown: every interface of the object shares one count ----
  Steinberg::tresult QV_VSTCALL queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 QV_VSTCALL addRef() override;
  Steinberg::uint32 QV_VSTCALL release() override;

  // Run-time type queries of the kit: the class name "IPlugVST3"; with base
  // classes also the single-component effect's names.
  const char* isA() const override { return "IPlugVST3"; }
  bool isTypeOf(const char* name, bool askBaseClass = true) const override
  {
    return SameClassName(name, "IPlugVST3") ||
           (askBaseClass && SingleComponentEffect::isTypeOf(name, true));
  }

  // ---- IPluginBase ----
  Steinberg::tresult QV_VSTCALL initialize(Steinberg::FUnknown* context) override;
  Steinberg::tresult QV_VSTCALL terminate() override;

  // ---- IComponent ----
  Steinberg::tresult QV_VSTCALL setActive(Steinberg::TBool state) override;
  // The component's and the controller's state calls share one stream format
  // (parameter chunk, then the bypass flag), so a host that keeps only one of
  // them still restores everything.
  Steinberg::tresult QV_VSTCALL setState(Steinberg::IBStream* state) override;
  Steinberg::tresult QV_VSTCALL getState(Steinberg::IBStream* state) override;

  // ---- IAudioProcessor ----
  Steinberg::tresult QV_VSTCALL setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                   Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  Steinberg::tresult QV_VSTCALL canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 QV_VSTCALL getLatencySamples() override;
  Steinberg::tresult QV_VSTCALL setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  Steinberg::tresult QV_VSTCALL process(Steinberg::Vst::ProcessData& data) override;
  Steinberg::uint32 QV_VSTCALL getTailSamples() override;

  // ---- IEditController ----
  Steinberg::tresult QV_VSTCALL getParamStringByValue(Steinberg::Vst::ParamID id,
                                                      Steinberg::Vst::ParamValue valueNormalized,
                                                      Steinberg::String128 string) override;
  Steinberg::Vst::ParamValue QV_VSTCALL plainParamToNormalized(
      Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue plainValue) override;
  Steinberg::Vst::ParamValue QV_VSTCALL getParamNormalized(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult QV_VSTCALL setParamNormalized(Steinberg::Vst::ParamID id,
                                                   Steinberg::Vst::ParamValue value) override;
  // A new view of the editor for the name "editor"; null for any other name.
  Steinberg::IPlugView* QV_VSTCALL createView(Steinberg::FIDString name) override;

  // ---- IUnitInfo ----
  Steinberg::int32 QV_VSTCALL getUnitCount() override;
  Steinberg::tresult QV_VSTCALL getUnitInfo(Steinberg::int32 unitIndex,
                                            Steinberg::Vst::UnitInfo& info) override;
  Steinberg::int32 QV_VSTCALL getProgramListCount() override;
  Steinberg::tresult QV_VSTCALL getProgramListInfo(Steinberg::int32 listIndex,
                                                   Steinberg::Vst::ProgramListInfo& info) override;
  Steinberg::tresult QV_VSTCALL getProgramName(Steinberg::Vst::ProgramListID listId,
                                               Steinberg::int32 programIndex,
                                               Steinberg::String128 name) override;
  Steinberg::tresult QV_VSTCALL getProgramInfo(Steinberg::Vst::ProgramListID listId,
                                               Steinberg::int32 programIndex,
                                               Steinberg::CStringA attributeId,
                                               Steinberg::String128 attributeValue) override;
  Steinberg::tresult QV_VSTCALL hasProgramPitchNames(Steinberg::Vst::ProgramListID listId,
                                                     Steinberg::int32 programIndex) override;
  Steinberg::tresult QV_VSTCALL getProgramPitchName(Steinberg::Vst::ProgramListID listId,
                                                    Steinberg::int32 programIndex,
                                                    Steinberg::int16 midiPitch,
                                                    Steinberg::String128 name) override;
  Steinberg::Vst::UnitID QV_VSTCALL getSelectedUnit() override;
  Steinberg::tresult QV_VSTCALL selectUnit(Steinberg::Vst::UnitID unitId) override;
  Steinberg::tresult QV_VSTCALL getUnitByBus(Steinberg::Vst::MediaType type,
                                             Steinberg::Vst::BusDirection dir,
                                             Steinberg::int32 busIndex, Steinberg::int32 channel,
                                             Steinberg::Vst::UnitID& unitId) override;
  Steinberg::tresult QV_VSTCALL setUnitProgramData(Steinberg::int32 listOrUnitId,
                                                   Steinberg::int32 programIndex,
                                                   Steinberg::IBStream* data) override;

  // ---- IMidiMapping ----
  Steinberg::tresult QV_VSTCALL getMidiControllerAssignment(
      Steinberg::int32 busIndex, Steinberg::int16 channel,
      Steinberg::Vst::CtrlNumber midiControllerNumber, Steinberg::Vst::ParamID& id) override;

  // ---- IPlugBase notifications towards the host (user-interface thread) ----
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;
  void ShowHostParamMenu(int paramIdx, int x, int y) override;
  void NotifyHostPresetLoaded() override {}
  bool IsOfflineRender() override;
  int TransportSamplePosition() override;
  double TransportTempo() override;
  void TransportTimeSignature(int* numerator, int* denominator) override;
  void FillTimeInfo(TransportInfo* info) override;
  void RequestEditorResize(int width, int height) override;
  void ChangeLatency(int nFrames) override;
  bool SendMidiToHost(IMidiEvent* msg) override { return false; }

  // ---- Views (user-interface thread) ----
  // Drops view from the list of open views (the first entry equal to it).
  void RemoveView(IPlugVST3View* view);
  int NViews() const { return mViews.GetSize(); }
  IPlugVST3View* GetView(int idx) const { return mViews.Get(idx); }

  int SideChainChannels() const { return mSideChainChannels; }

  // ---- Host contract checks ----
  // A host call that breaks the VST3 calling order (process while inactive,
  // setBusArrangements while active, setActive(true) twice) is said in plain
  // words on the trace sink and handed to the misuse handler; the call is
  // then handled safely all the same. The default handler, in every build,
  // writes one line on standard error the first time each kind is seen in the
  // process and carries on; it never stops the host. setupProcessing while
  // active is a call hosts make and is not misuse. Any thread.
  using HostMisuseHandler = void (*)(const char* what);
  // Installs handler (null: the default) for the whole process; returns the
  // one it replaces. For tests (a strict or recording handler) and
  // diagnostics.
  static HostMisuseHandler SetHostMisuseHandler(HostMisuseHandler handler);
  bool IsActive() const { return mActive.load(std::memory_order_acquire); }

  // The kinds of misuse, each with its own words.
  enum class HostMisuse
  {
    kProcessWhileInactive,
    kArrangementWhileActive,
    kActivatedTwice,
  };

private:
  void ReportHostMisuse(HostMisuse kind, const char* funcName, int line);

  void PublishBuses();
  void PublishParameters();
  // Index + 1 of the parameter's group in the core's group list (appending
  // new names); 0 for an empty group.
  Steinberg::Vst::UnitID UnitForGroup(const char* group);
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  void ReceiveEvents(Steinberg::Vst::IEventList* events);
  // Connects the channels from the host's buses and binds frames
  // [start, start + nFrames) of their buffers.
  void BindBuses(Steinberg::Vst::ProcessData& data, int start, int nFrames, bool useDouble);
  void SilenceOutputs(Steinberg::Vst::ProcessData& data, bool useDouble);

  int mSideChainChannels;
  bool mSideChainActive = false;
  Steinberg::Vst::ProcessContext mProcessContext{};
  WDL_PtrList<IPlugVST3View> mViews;
  std::atomic<bool> mActive{false};
};
