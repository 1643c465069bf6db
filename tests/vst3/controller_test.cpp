// IPlugVST3 as edit controller and component: interfaces, initialise and
// terminate, bus and parameter publication, conversions, units, program list,
// bus arrangements and MIDI mapping.
#include "TestPlug.h"

#include "IPlugVST3View.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace qvtest;

namespace
{
// Returns the controller's text for a normalized value, or the marker "<false>" when the call does
// not answer kResultOk, so refused identifiers can sit in the same expected-text tables as real
// ones.
std::string ParamString(IEditController* controller, ParamID id, double normalized)
{
  String128 text = {};
  if (controller->getParamStringByValue(id, normalized, text) != kResultOk) return "<false>";
  return Utf8(text);
}

// Zeroes the BusInfo before asking, so a field the component leaves unwritten reads as zero rather
// than stack garbage; the lookup itself must succeed, or the test records a failure and the zeroed
// struct is returned.
BusInfo GetBus(IComponent* component, MediaType type, BusDirection dir, int32 index)
{
  BusInfo info;
  std::memset(&info, 0, sizeof(info));
  EXPECT_EQ(component->getBusInfo(type, dir, index, info), kResultOk);
  return info;
}
} // namespace

TEST(Vst3Interfaces, OneObjectAnswersEveryInterfaceWithOneCount)
{
  PlugHandle h;
  // Every interface is queried on the same object; queryInterface adds a reference, so releasing
  // each pointer must bring the count back to 1, which shows all of them share a single reference
  // count.
  const Uid ids[] = {FUnknown::iid,        IPluginBase::iid,     IComponent::iid,
                     IAudioProcessor::iid, IEditController::iid, IEditController2::iid,
                     IUnitInfo::iid,       IMidiMapping::iid};
  for (const Uid& id : ids)
  {
    void* obj = nullptr;
    ASSERT_EQ(h.Component()->queryInterface(id, &obj), kResultOk);
    // Each pointer is the object's own sub-object for that interface.
    auto* unknown = static_cast<FUnknown*>(obj);
    EXPECT_EQ(unknown->release(), 1u);
  }
  // obj starts non-null so the check below can see that a refused query writes nullptr into the
  // out pointer instead of leaving the old value.
  void* obj = &h;
  for (const Uid& id : {IConnectionPoint::iid, IPlugView::iid, IProcessContextRequirements::iid})
  {
    EXPECT_EQ(h.Component()->queryInterface(id, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  // The IUnitInfo pointer really is the IUnitInfo part: call through it.
  void* unitInfo = nullptr;
  ASSERT_EQ(h.Controller()->queryInterface(IUnitInfo::iid, &unitInfo), kResultOk);
  EXPECT_EQ(static_cast<IUnitInfo*>(unitInfo)->getUnitCount(), 3);
  static_cast<IUnitInfo*>(unitInfo)->release();
}

TEST(Vst3Interfaces, KitTypeQueriesByClassName)
{
  PlugHandle h;
  // isA gives the most derived class name; isTypeOf with true also accepts any base class in the
  // chain, with false only the exact class, and a null name never matches.
  const Steinberg::FObject& object = *h.plug;
  EXPECT_STREQ(object.isA(), "IPlugVST3");
  for (const char* name :
       {"IPlugVST3", "SingleComponentEffect", "EditController", "ComponentBase", "FObject"})
    EXPECT_TRUE(object.isTypeOf(name, true)) << name;
  EXPECT_TRUE(object.isTypeOf("IPlugVST3", false));
  EXPECT_FALSE(object.isTypeOf("SingleComponentEffect", false));
  EXPECT_FALSE(object.isTypeOf("CPluginView", true));
  EXPECT_FALSE(object.isTypeOf(nullptr, true));
}

TEST(Vst3Lifecycle, SecondInitializeIsRefusedAndChangesNothing)
{
  PlugHandle h;
  // Moves parameter 0 to 80 first, so a reload of preset zero by the refused second initialize
  // would show up in the value check below.
  h.plug->setParamNormalized(0, 0.8);
  const int32 count = h.Controller()->getParameterCount();
  EXPECT_EQ(h.plug->initialize(h.host), kResultFalse);
  EXPECT_EQ(h.Controller()->getParameterCount(), count);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 80.0); // no preset reload
  EXPECT_TRUE(h.plug->hookCalls.empty());
}

TEST(Vst3Lifecycle, TerminateIsIdempotentAndReinitialisePublishesOnce)
{
  PlugHandle h;
  // Counts from the first initialisation are the reference each later cycle must reproduce
  // exactly, which would catch parameters, buses or units being published twice.
  const int32 count = h.Controller()->getParameterCount();
  const int32 units = h.plug->getUnitCount();
  EXPECT_EQ(h.plug->terminate(), kResultOk);
  EXPECT_EQ(h.plug->terminate(), kResultOk);
  // After terminate the controller publishes no parameters, and the double terminate above must
  // leave it in that same state.
  EXPECT_EQ(h.Controller()->getParameterCount(), 0);
  for (int cycle = 0; cycle < 3; ++cycle)
  {
    ASSERT_EQ(h.plug->initialize(h.host), kResultOk);
    EXPECT_EQ(h.Controller()->getParameterCount(), count);
    EXPECT_EQ(h.Component()->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(h.Component()->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(h.plug->getUnitCount(), units);
    ASSERT_EQ(h.plug->terminate(), kResultOk);
  }
  ASSERT_EQ(h.plug->initialize(h.host), kResultOk);
}

TEST(Vst3Lifecycle, InitializeIdentifiesTheHostAndLoadsPresetZero)
{
  // Passing false leaves the plug-in uninitialised, so this test drives initialize itself with a
  // host object of its choice.
  PlugHandle h(TestEffectConfig(), false);
  h.plug->GetParam(0)->Set(10.0); // preset 0 holds 50
  auto* reaper = new HostApplication("REAPER");
  ASSERT_EQ(h.plug->initialize(reaper), kResultOk);
  // The host application's name decides what QueryHost reports: this name yields 1, and a null
  // host, checked below, yields -1.
  EXPECT_EQ(h.plug->QueryHost(), 1);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 50.0);
  // Initialising calls the parameter hook once for each parameter, so the hook count equals the
  // number of parameters.
  EXPECT_EQ(h.plug->hookCalls.size(), static_cast<size_t>(TestEffect::kNumParams));
  h.plug->terminate();
  // The test holds its own reference to the host and drops it only after terminate.
  reaper->release();

  PlugHandle bare(TestEffectConfig(), false);
  ASSERT_EQ(bare.plug->initialize(nullptr), kResultOk);
  EXPECT_EQ(bare.plug->QueryHost(), -1);
}

TEST(Vst3Buses, StereoEffectPublishesMainInAndOut)
{
  PlugHandle h;
  IComponent* c = h.Component();
  EXPECT_EQ(c->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(c->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(c->getBusCount(kEvent, kInput), 0);
  const BusInfo in = GetBus(c, kAudio, kInput, 0);
  EXPECT_EQ(Utf8(in.name), "Main Input");
  EXPECT_EQ(in.channelCount, 2);
  EXPECT_EQ(in.busType, kMain);
  EXPECT_EQ(in.flags, static_cast<uint32>(BusInfo::kDefaultActive));
  const BusInfo out = GetBus(c, kAudio, kOutput, 0);
  EXPECT_EQ(Utf8(out.name), "Output");
  EXPECT_EQ(out.channelCount, 2);
  SpeakerArrangement arr = 0;
  EXPECT_EQ(h.Processor()->getBusArrangement(kOutput, 0, arr), kResultOk);
  EXPECT_EQ(arr, SpeakerArr::kStereo);

  BusInfo info;
  // Fills the struct with a sentinel byte pattern; the memcmp below then proves that every refused
  // lookup left the caller's struct untouched.
  std::memset(&info, 0x77, sizeof(info));
  const BusInfo before = info;
  for (int32 index : {1, -1, 1000})
    EXPECT_NE(c->getBusInfo(kAudio, kInput, index, info), kResultOk);
  EXPECT_NE(c->getBusInfo(kEvent, kInput, 0, info), kResultOk);
  EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0);
}

TEST(Vst3Buses, MidiSideChainAndInstrumentBuses)
{
  TestEffectConfig config;
  // Three input channels with a side chain of two leave one channel for the main input bus, which
  // the first bus check below expects.
  config.channelIO = "3-2";
  config.midi = true;
  config.sideChain = 3; // lowered to 2 by initialize
  PlugHandle h(config);
  EXPECT_EQ(h.plug->SideChainChannels(), 2);
  IComponent* c = h.Component();
  ASSERT_EQ(c->getBusCount(kAudio, kInput), 2);
  EXPECT_EQ(GetBus(c, kAudio, kInput, 0).channelCount, 1);
  const BusInfo aux = GetBus(c, kAudio, kInput, 1);
  EXPECT_EQ(Utf8(aux.name), "Aux Input");
  EXPECT_EQ(aux.busType, kAux);
  EXPECT_EQ(aux.flags, 0u);
  EXPECT_EQ(aux.channelCount, 2);
  const BusInfo midi = GetBus(c, kEvent, kInput, 0);
  EXPECT_EQ(Utf8(midi.name), "MIDI Input");
  EXPECT_EQ(midi.channelCount, 1);

  TestEffectConfig inst;
  // Six output channels and no inputs publish three output buses, named by number, and no input
  // bus.
  inst.channelIO = "0-6";
  inst.instrument = true;
  PlugHandle synth(inst);
  ASSERT_EQ(synth.Component()->getBusCount(kAudio, kOutput), 3);
  EXPECT_EQ(synth.Component()->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(Utf8(GetBus(synth.Component(), kAudio, kOutput, 2).name), "Output 3");
  // An instrument has no "Bypass".
  ParameterInfo info;
  // Without a bypass entry, index 1 of the parameter list already holds framework parameter 0.
  synth.Controller()->getParameterInfo(1, info);
  EXPECT_EQ(info.id, 0u);
}

TEST(Vst3Buses, SpeakerArrangementsForChannelCounts)
{
  // Channel counts without a matching arrangement, such as 7 or a negative count, map to 0.
  const std::pair<int, SpeakerArrangement> cases[] = {
      {0, 0}, {1, 0x80000}, {2, 3}, {3, 259}, {4, 0xF00000}, {5, 55}, {6, 63}, {7, 0}, {-1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(SpeakerArrangementForChannels(c.first), c.second) << c.first;
}

TEST(Vst3Parameters, PublicationOrderIdentifiersAndFlags)
{
  PlugHandle h;
  IEditController* ec = h.Controller();
  // Preset, Bypass, then framework parameters 0..3 (4 was never set up).
  ASSERT_EQ(ec->getParameterCount(), 6);
  struct Expected
  {
    ParamID id;
    const char* title;
    const char* units;
    int32 stepCount;
    int32 flags;
    UnitID unit;
  };
  // Gain sits in the root unit, Switch and Mode share unit 1 and Freq has unit 2, matching the
  // unit order checked in Vst3Units; each list parameter reports one step fewer than its entry
  // count.
  const Expected expected[] = {
      {IPlugVST3::kPresetParam, "Preset", "", 2, ParameterInfo::kIsProgramChange, 0},
      {IPlugVST3::kBypassParam, "Bypass", "", 1, 0x10009, 0},
      {0, "Gain", "%", 0, ParameterInfo::kCanAutomate, 0},
      {1, "Switch", "", 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 1},
      {2, "Freq", "Hz", 0, ParameterInfo::kCanAutomate, 2},
      {3, "Mode", "", 2, ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 1},
  };
  for (int32 i = 0; i < 6; ++i)
  {
    ParameterInfo info;
    ASSERT_EQ(ec->getParameterInfo(i, info), kResultOk);
    EXPECT_EQ(info.id, expected[i].id) << i;
    EXPECT_EQ(Utf8(info.title), expected[i].title) << i;
    EXPECT_EQ(Utf8(info.units), expected[i].units) << i;
    EXPECT_EQ(info.stepCount, expected[i].stepCount) << i;
    EXPECT_EQ(info.flags, expected[i].flags) << i;
    EXPECT_EQ(info.unitId, expected[i].unit) << i;
  }
  ParameterInfo info;
  // Same sentinel check: both out-of-range indices must leave info byte for byte as it was.
  std::memset(&info, 0x33, sizeof(info));
  const ParameterInfo before = info;
  EXPECT_NE(ec->getParameterInfo(6, info), kResultOk);
  EXPECT_NE(ec->getParameterInfo(-1, info), kResultOk);
  EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0);
}

TEST(Vst3Parameters, ListEntriesAndTexts)
{
  PlugHandle h;
  IEditController* ec = h.Controller();
  // Mode's three entries A, B and C sit at 0, 0.5 and 1, so one step is 0.5; Freq's ends show its
  // range, 50 at 0.0 and 5000 at 1.0; bypass and preset have no text through this call.
  const struct
  {
    ParamID id;
    double value;
    const char* text;
  } cases[] = {{1, 1.0, "on"},
               {1, 0.0, "off"},
               {3, 0.0, "A"},
               {3, 0.5, "B"},
               {3, 1.0, "C"},
               {0, 0.5, "50"},
               {2, 0.0, "50"},
               {2, 1.0, "5000"},
               {IPlugVST3::kBypassParam, 1.0, "<false>"},
               {IPlugVST3::kPresetParam, 0.0, "<false>"},
               {4, 0.5, "0"},
               {99, 0.5, "<false>"}};
  for (const auto& c : cases)
    EXPECT_EQ(ParamString(ec, c.id, c.value), c.text) << c.id << " " << c.value;

  // The bypass list carries "off" and "on" through the kit's own parameter.
  ParamValue value = -1;
  EXPECT_EQ(ec->getParamValueByString(IPlugVST3::kBypassParam, Utf16("on").data(), value),
            kResultOk);
  EXPECT_DOUBLE_EQ(value, 1.0);
}

TEST(Vst3Parameters, CurvedParameterConversionsAndDefaultFollowTheCore)
{
  PlugHandle h;
  IEditController* ec = h.Controller();
  const IParam* freq = h.plug->GetParam(2);
  ParameterInfo info;
  ASSERT_EQ(ec->getParameterInfo(4, info), kResultOk);
  ASSERT_EQ(info.id, 2u);
  // Freq's published default must equal the core's own normalisation of 250, and converting that
  // value back must land on 250 again.
  EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, freq->NormalizeValue(250.0));
  EXPECT_NEAR(ec->normalizedParamToPlain(2, info.defaultNormalizedValue), 250.0, 1e-9);

  // A host's reset-to-default reaches the default value.
  h.plug->GetParam(2)->Set(4000.0);
  // Setting the published default normalized value writes the core parameter, so a host reset
  // lands exactly on 250 rather than on a nearby value.
  ASSERT_EQ(ec->setParamNormalized(2, info.defaultNormalizedValue), kResultOk);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(2)->Value(), 250.0);

  for (double x : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0})
  {
    const double plain = ec->normalizedParamToPlain(2, x);
    // Freq maps x to 50 + x^3.5 * 4950: at 0.5 that is 50 + 0.0884 * 4950, about 487.5, and
    // plainParamToNormalized must invert it to within 1e-12.
    EXPECT_NEAR(plain, 50.0 + std::pow(x, 3.5) * 4950.0, 1e-9) << x;
    EXPECT_NEAR(ec->plainParamToNormalized(2, plain), x, 1e-12) << x;
  }
  // Plain values beyond the range clamp to 1.0.
  EXPECT_DOUBLE_EQ(ec->plainParamToNormalized(2, 1e9), 1.0);
  // Non-framework identifiers keep the value.
  EXPECT_DOUBLE_EQ(ec->plainParamToNormalized(IPlugVST3::kBypassParam, 0.7), 0.7);
  // Defaults of the other kinds follow the core too.
  ASSERT_EQ(ec->getParameterInfo(3, info), kResultOk);
  EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 1.0); // "Switch" defaults to on
  // Index 2 is Gain, whose default of 50 on its 0 to 100 range normalizes to 0.5.
  ASSERT_EQ(ec->getParameterInfo(2, info), kResultOk);
  EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 0.5);
}

TEST(Vst3Parameters, GetAndSetNormalized)
{
  PlugHandle h;
  IEditController* ec = h.Controller();
  // Gain is linear from 0 to 100, so 0.26 becomes 26; the checks below expect the call to touch
  // only the core value.
  EXPECT_EQ(ec->setParamNormalized(0, 0.26), kResultOk);
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 26.0);
  EXPECT_DOUBLE_EQ(ec->getParamNormalized(0), 0.26);
  EXPECT_TRUE(h.plug->hookCalls.empty()); // no hook, no editor update, no host call
  EXPECT_TRUE(h.handler->events.empty());

  // A NaN value is refused, while an out-of-range number is clamped to the top of the range.
  EXPECT_EQ(ec->setParamNormalized(0, std::nan("")), kResultFalse);
  EXPECT_EQ(ec->setParamNormalized(0, 7.0), kResultOk); // clamped
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 100.0);
  // The preset parameter, an unpublished identifier and a high identifier are all refused rather
  // than silently ignored.
  for (ParamID id : {IPlugVST3::kPresetParam, ParamID(5), ParamID(0x80000000)})
    EXPECT_EQ(ec->setParamNormalized(id, 0.5), kResultFalse) << id;

  // Bypass reads back the plug-in's current bypass state, so a change through SetBypassed shows at
  // once; preset and unknown identifiers read 0.
  EXPECT_DOUBLE_EQ(ec->getParamNormalized(IPlugVST3::kBypassParam), 0.0);
  h.plug->SetBypassed(true);
  EXPECT_DOUBLE_EQ(ec->getParamNormalized(IPlugVST3::kBypassParam), 1.0);
  EXPECT_DOUBLE_EQ(ec->getParamNormalized(IPlugVST3::kPresetParam), 0.0);
  EXPECT_DOUBLE_EQ(ec->getParamNormalized(77), 0.0);
}

TEST(Vst3Parameters, SetParamNormalizedWaitsForThePlugMutex)
{
  PlugHandle h;
  std::atomic<bool> done{false};
  // The test holds the plug mutex itself, so the setter thread must block inside
  // setParamNormalized; after a 50 ms window it has neither finished nor moved Gain from its
  // default of 50.
  h.plug->GetMutex().Enter();
  std::thread setter(
      [&]
      {
        h.plug->setParamNormalized(0, 1.0);
        done = true;
      });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(done.load());
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 50.0);
  h.plug->GetMutex().Leave();
  // Once the mutex is released the setter completes and its value lands.
  setter.join();
  EXPECT_TRUE(done.load());
  EXPECT_DOUBLE_EQ(h.plug->GetParam(0)->Value(), 100.0);
}

TEST(Vst3Units, GroupsBecomeUnitsInOrderOfFirstAppearance)
{
  PlugHandle h;
  // Three units: the root plus one per distinct group, numbered in the order the groups first
  // appear among the parameters.
  ASSERT_EQ(h.plug->getUnitCount(), 3);
  UnitInfo info;
  ASSERT_EQ(h.plug->getUnitInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, 0);
  EXPECT_EQ(info.parentUnitId, -1);
  EXPECT_EQ(Utf8(info.name), "Root Unit");
  EXPECT_EQ(info.programListId, -1);
  ASSERT_EQ(h.plug->getUnitInfo(2, info), kResultOk);
  EXPECT_EQ(info.id, 2);
  EXPECT_EQ(info.parentUnitId, 0);
  EXPECT_EQ(Utf8(info.name), "Filter");
  // Same sentinel check: refused unit indices must leave info untouched.
  std::memset(&info, 0x11, sizeof(info));
  const UnitInfo before = info;
  EXPECT_EQ(h.plug->getUnitInfo(3, info), kResultFalse);
  EXPECT_EQ(h.plug->getUnitInfo(-1, info), kResultFalse);
  EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0);
  EXPECT_EQ(h.plug->getSelectedUnit(), 0);
}

TEST(Vst3Units, FactoryProgramList)
{
  PlugHandle h;
  EXPECT_EQ(h.plug->getProgramListCount(), 0);
  ProgramListInfo list;
  ASSERT_EQ(h.plug->getProgramListInfo(0, list), kResultOk);
  // The factory program list takes the preset parameter's identifier, tying program changes to
  // that parameter.
  EXPECT_EQ(static_cast<ParamID>(list.id), IPlugVST3::kPresetParam);
  EXPECT_EQ(Utf8(list.name), "Factory Presets");
  EXPECT_EQ(list.programCount, 2);
  EXPECT_EQ(h.plug->getProgramListInfo(1, list), kResultFalse);
  String128 name = {};
  ASSERT_EQ(h.plug->getProgramName(list.id, 0, name), kResultOk);
  EXPECT_EQ(Utf8(name), "first");
  ASSERT_EQ(h.plug->getProgramName(list.id, 1, name), kResultOk);
  EXPECT_EQ(Utf8(name), "empty");
  ASSERT_EQ(h.plug->getProgramName(list.id, 5, name), kResultOk);
  EXPECT_EQ(Utf8(name), "");
  // A list identifier other than the preset list's is refused.
  EXPECT_EQ(h.plug->getProgramName(7, 0, name), kResultFalse);
}

TEST(Vst3BusArrangements, MonoReplacesTheStereoBuses)
{
  PlugHandle h;
  SpeakerArrangement in[] = {SpeakerArr::kMono};
  SpeakerArrangement out[] = {SpeakerArr::kMono};
  // One mono arrangement per side fits the plug-in's channel I/O, so the request is accepted and
  // the buses are rebuilt.
  ASSERT_EQ(h.Processor()->setBusArrangements(in, 1, out, 1), kResultOk);
  const BusInfo inBus = GetBus(h.Component(), kAudio, kInput, 0);
  // The rebuilt input bus is named Input, no longer Main Input.
  EXPECT_EQ(Utf8(inBus.name), "Input");
  EXPECT_EQ(inBus.channelCount, 1);
  const BusInfo outBus = GetBus(h.Component(), kAudio, kOutput, 0);
  EXPECT_EQ(Utf8(outBus.name), "Output");
  SpeakerArrangement arr = 0;
  h.Processor()->getBusArrangement(kInput, 0, arr);
  EXPECT_EQ(arr, SpeakerArr::kMono);
  EXPECT_FALSE(h.plug->GetInputChannel(0)->mConnected); // until the next process
}

TEST(Vst3BusArrangements, RefusedRequestsChangeNothing)
{
  PlugHandle h;
  SpeakerArrangement stereo[] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  SpeakerArrangement mono[] = {SpeakerArr::kMono};
  SpeakerArrangement surround[] = {SpeakerArr::k51};
  const struct
  {
    SpeakerArrangement* ins;
    int32 numIns;
    SpeakerArrangement* outs;
    int32 numOuts;
  } cases[] = {
      {stereo, 1, mono, 1},                               // 2 in, 1 out: not a pair of "1-1 2-2"
      {surround, 1, surround, 1}, {stereo, 0, stereo, 1}, // the plug-in has an input bus
      {stereo, 2, stereo, 1},                             // no side chain
      {nullptr, 1, stereo, 1},    {stereo, 1, nullptr, 1},
      {stereo, 1, stereo, 0},     {stereo, -1, stereo, 1},
  };
  // Each case must be refused and must leave the original stereo buses, names and channel
  // connections as they were, so a partly applied request fails the checks on that same pass.
  for (const auto& c : cases)
  {
    EXPECT_EQ(h.Processor()->setBusArrangements(c.ins, c.numIns, c.outs, c.numOuts), kResultFalse);
    EXPECT_EQ(GetBus(h.Component(), kAudio, kInput, 0).channelCount, 2);
    EXPECT_EQ(Utf8(GetBus(h.Component(), kAudio, kInput, 0).name), "Main Input");
    EXPECT_EQ(GetBus(h.Component(), kAudio, kOutput, 0).channelCount, 2);
    EXPECT_TRUE(h.plug->GetInputChannel(0)->mConnected);
    EXPECT_TRUE(h.plug->GetOutputChannel(1)->mConnected);
  }
}

TEST(Vst3BusArrangements, SideChainBusFollowsTheSecondArrangement)
{
  TestEffectConfig config;
  config.channelIO = "1-2 3-2"; // one main input channel, two side-chain channels
  config.sideChain = 2;
  PlugHandle h(config);
  SpeakerArrangement ins[] = {SpeakerArr::kMono, SpeakerArr::kMono};
  SpeakerArrangement outs[] = {SpeakerArr::kStereo};
  // With a side chain configured, the request must cover both input buses; a single input
  // arrangement is refused.
  EXPECT_EQ(h.Processor()->setBusArrangements(ins, 1, outs, 1), kResultFalse);
  ASSERT_EQ(h.Processor()->setBusArrangements(ins, 2, outs, 1), kResultOk);
  const BusInfo aux = GetBus(h.Component(), kAudio, kInput, 1);
  // The rebuilt auxiliary bus takes the name Sidechain Input and its channel count from the second
  // arrangement.
  EXPECT_EQ(Utf8(aux.name), "Sidechain Input");
  EXPECT_EQ(aux.channelCount, 1);
  EXPECT_EQ(aux.busType, kAux);
  EXPECT_EQ(GetBus(h.Component(), kAudio, kInput, 0).busType, kMain); // order kept
}

TEST(Vst3MidiMapping, ControllersMapAfterTheFrameworkParameters)
{
  TestEffectConfig config;
  config.midi = true;
  PlugHandle h(config);
  ParamID id = 12345;
  // Controller numbers map to parameter identifiers offset by 5, so CC 7 gives 12 and the last
  // published entry, CC 127, has identifier 132.
  ASSERT_EQ(h.plug->getMidiControllerAssignment(0, 0, 7, id), kResultOk);
  EXPECT_EQ(id, 5u + 7u);
  ParameterInfo info;
  ASSERT_EQ(h.Controller()->getParameterInfo(h.Controller()->getParameterCount() - 1, info),
            kResultOk);
  EXPECT_EQ(info.id, 5u + 127u);
  EXPECT_EQ(Utf8(info.title), "MIDI CC");
  // Numbers outside 0 to 127 are refused, and id keeps its sentinel 12345.
  for (CtrlNumber n : {CtrlNumber(128), CtrlNumber(129), CtrlNumber(-1)})
  {
    id = 12345;
    EXPECT_EQ(h.plug->getMidiControllerAssignment(0, 0, n, id), kResultFalse) << n;
    EXPECT_EQ(id, 12345u);
  }

  PlugHandle noMidi;
  id = 12345;
  // A plug-in built without MIDI refuses every assignment and leaves id alone.
  EXPECT_EQ(noMidi.plug->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
  EXPECT_EQ(id, 12345u);
}

TEST(Vst3Controller, EditNotificationsReachTheHandler)
{
  PlugHandle h;
  h.plug->SetParameterFromGUI(0, 0.25); // begin/end come from the editor's gesture
  h.plug->BeginInformHostOfParamChange(2);
  h.plug->EndInformHostOfParamChange(2);
  // The edit arrives as 'p' with its normalized value, followed by the begin 'b' and end 'e'
  // calls, in call order.
  ASSERT_EQ(h.handler->events.size(), 3u);
  EXPECT_EQ(h.handler->events[0].kind, 'p');
  EXPECT_EQ(h.handler->events[0].id, 0u);
  EXPECT_DOUBLE_EQ(h.handler->events[0].value, 0.25);
  EXPECT_EQ(h.handler->events[1].kind, 'b');
  EXPECT_EQ(h.handler->events[2].kind, 'e');

  // Without a handler nothing is sent and nothing breaks.
  h.Controller()->setComponentHandler(nullptr);
  h.plug->SetParameterFromGUI(0, 0.5);
  EXPECT_EQ(h.handler->events.size(), 3u);
}

TEST(Vst3Controller, OptionalCallsAnswerAsDocumented)
{
  PlugHandle h;
  TUID cid;
  // Optional calls answer fixed codes: no separate controller class, no advanced I/O mode and no
  // component state for the controller.
  EXPECT_EQ(h.Component()->getControllerClassId(cid), kNotImplemented);
  EXPECT_EQ(h.Component()->setIoMode(kAdvanced), kNotImplemented);
  EXPECT_EQ(h.Controller()->setComponentState(nullptr), kNotImplemented);
  void* obj = nullptr;
  ASSERT_EQ(h.Component()->queryInterface(IEditController2::iid, &obj), kResultOk);
  auto* ec2 = static_cast<IEditController2*>(obj);
  // Help and the about box are not offered; of the knob modes, linear is accepted and the value 7
  // is refused.
  EXPECT_EQ(ec2->openHelp(true), kResultFalse);
  EXPECT_EQ(ec2->openAboutBox(true), kResultFalse);
  EXPECT_EQ(ec2->setKnobMode(kLinearMode), kResultOk);
  EXPECT_EQ(ec2->setKnobMode(7), kResultFalse);
  ec2->release();
}
