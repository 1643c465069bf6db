// QuabelVexmira on IPlugVST3: what a host sees of the real effect — buses,
// the 45 published parameters and their conversions, units, the state size.
#include "QuabelVexmira.h"

#include "TestHost.h"

#include "vst3kit/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qvtest;

namespace
{
// Converts a UTF-16 string from the host interfaces into a std::string through a fixed 256-byte
// buffer, so titles and units compare against literals.
std::string Utf8(const char16* text)
{
  char out[256];
  ConvertUtf16ToUtf8(text, out, sizeof(out));
  return out;
}

// Owns one plug-in object and one host for a test: the constructor initialises the plug-in with
// that host, and the destructor terminates it before releasing both references.
struct Effect
{
  Effect() : plug(MakePluginObject()), host(new HostApplication("Test Host"))
  {
    EXPECT_EQ(plug->initialize(host), kResultOk);
  }
  ~Effect()
  {
    plug->terminate();
    plug->release();
    host->release();
  }
  // The plug-in object implements both interfaces, so each accessor is a cast of the same pointer.
  IEditController* Controller() { return static_cast<IEditController*>(plug); }
  IComponent* Component() { return static_cast<IComponent*>(plug); }

  QuabelVexmira* plug;
  HostApplication* host;
};
} // namespace

TEST(QuabelVexmiraVst3, BusesAndUnits)
{
  Effect e;
  ASSERT_EQ(e.Component()->getBusCount(kAudio, kInput), 1);
  ASSERT_EQ(e.Component()->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(e.Component()->getBusCount(kEvent, kInput), 0);
  BusInfo bus;
  ASSERT_EQ(e.Component()->getBusInfo(kAudio, kInput, 0, bus), kResultOk);
  EXPECT_EQ(Utf8(bus.name), "Main Input");
  EXPECT_EQ(bus.channelCount, 2);
  ASSERT_EQ(e.Component()->getBusInfo(kAudio, kOutput, 0, bus), kResultOk);
  EXPECT_EQ(Utf8(bus.name), "Output");
  EXPECT_EQ(bus.channelCount, 2);
  // Only the root unit exists, so index 1 is refused.
  EXPECT_EQ(e.plug->getUnitCount(), 1);
  UnitInfo unit;
  EXPECT_EQ(e.plug->getUnitInfo(1, unit), kResultFalse);
}

TEST(QuabelVexmiraVst3, PublishesPresetBypassAndTheFortyThreeParameters)
{
  Effect e;
  IEditController* ec = e.Controller();
  // 45 entries: the preset and bypass parameters come first, then the effect's 43 parameters.
  ASSERT_EQ(ec->getParameterCount(), 45);

  ParameterInfo info;
  ASSERT_EQ(ec->getParameterInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, 0x70727374u);
  EXPECT_EQ(Utf8(info.title), "Preset");
  EXPECT_EQ(info.stepCount, 1);
  EXPECT_EQ(info.flags, 0x8000);
  ASSERT_EQ(ec->getParameterInfo(1, info), kResultOk);
  EXPECT_EQ(info.id, 0x62706173u);
  EXPECT_EQ(Utf8(info.title), "Bypass");
  EXPECT_EQ(info.flags, 0x10009);
  String128 text;
  // Bypass gives no text through this call, the same as in the framework tests.
  ASSERT_EQ(ec->getParamStringByValue(0x62706173u, 1.0, text), kResultFalse);

  for (int i = 0; i < 43; ++i)
  {
    // List index i + 2 holds core parameter i with identifier i; each must carry the core's name,
    // the root unit and the core's default, and boolean parameters read off and on at their two
    // ends.
    ASSERT_EQ(ec->getParameterInfo(i + 2, info), kResultOk);
    const IParam* param = e.plug->GetParam(i);
    EXPECT_EQ(info.id, static_cast<ParamID>(i));
    EXPECT_EQ(Utf8(info.title), param->NameText()) << i;
    EXPECT_EQ(info.unitId, 0) << i;
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, param->NormalizeValue(param->mDefault)) << i;
    if (param->mType == kParamBool)
    {
      EXPECT_EQ(info.flags, 9) << i;
      EXPECT_EQ(info.stepCount, 1) << i;
      ASSERT_EQ(ec->getParamStringByValue(info.id, 0.0, text), kResultOk);
      EXPECT_EQ(Utf8(text), "off");
      ASSERT_EQ(ec->getParamStringByValue(info.id, 1.0, text), kResultOk);
      EXPECT_EQ(Utf8(text), "on");
    }
    else
    {
      EXPECT_EQ(info.flags, 1) << i;
      EXPECT_EQ(info.stepCount, 0) << i;
      EXPECT_EQ(Utf8(info.units), param->mLabel) << i;
    }
  }

  // Spot checks against the effect's published names and units.
  const struct
  {
    int index;
    const char* title;
    const char* units;
  } spots[] = {{0, "Low Sat. Dry/Wet", "%"}, {6, "Low Sat. Gain", "dB"},
               {8, "Low Bit res.", "bits"},  {33, "Freq. Low", "Hz"},
               {34, "Freq. High", "Hz"},     {35, "Low Level", "dB"},
               {41, "Multiband On/Off", ""}, {42, "Oversample On/Off", ""}};
  for (const auto& s : spots)
  {
    ASSERT_EQ(ec->getParameterInfo(s.index + 2, info), kResultOk);
    EXPECT_EQ(Utf8(info.title), s.title);
    EXPECT_EQ(Utf8(info.units), s.units);
  }
}

TEST(QuabelVexmiraVst3, CrossoverDefaultsSurviveAHostReset)
{
  Effect e;
  IEditController* ec = e.Controller();
  const struct
  {
    ParamID id;
    double plainDefault;
  } cases[] = {{33, 250.0}, {34, 2500.0}};
  for (const auto& c : cases)
  {
    ParameterInfo info;
    ASSERT_EQ(ec->getParameterInfo(static_cast<int32>(c.id) + 2, info), kResultOk);
    EXPECT_NEAR(ec->normalizedParamToPlain(c.id, info.defaultNormalizedValue), c.plainDefault,
                1e-9);
    EXPECT_NEAR(ec->plainParamToNormalized(c.id, c.plainDefault), info.defaultNormalizedValue,
                1e-12);
    // The host moves the knob, then resets it to the published default.
    ASSERT_EQ(ec->setParamNormalized(c.id, 0.9), kResultOk);
    ASSERT_EQ(ec->setParamNormalized(c.id, info.defaultNormalizedValue), kResultOk);
    EXPECT_DOUBLE_EQ(e.plug->GetParam(static_cast<int>(c.id))->Value(), c.plainDefault);
  }
  String128 text;
  // At 1.0, Freq. Low reads 5000, the top of its range.
  ASSERT_EQ(ec->getParamStringByValue(33, 1.0, text), kResultOk);
  EXPECT_EQ(Utf8(text), "5000");
}

TEST(QuabelVexmiraVst3, StateIs348Bytes)
{
  Effect e;
  auto* stream = new MemoryStream;
  ASSERT_EQ(e.Component()->getState(stream), kResultOk);
  EXPECT_EQ(stream->data().size(), 348u);
  stream->release();
}

TEST(QuabelVexmiraVst3, EditorViewIsTheSurfacesSize)
{
  Effect e;
  IPlugView* view = e.Controller()->createView("editor");
  ASSERT_NE(view, nullptr);
  // The rect starts at -1 on every edge, so each edge checked below must have been written by
  // getSize.
  ViewRect rect{-1, -1, -1, -1};
  ASSERT_EQ(view->getSize(&rect), kResultOk);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 480);
  view->release();
}
