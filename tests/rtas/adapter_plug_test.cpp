// IPlugRTAS: binding, host notifications, transport and host answers,
// host control changes, channels and side chain.
#include "AdapterFixture.h"

#include "IControl.h"
#include "DebugPrintLine.h"

#include <cmath>

namespace
{
// A control whose Paint draws nothing and reports success, so it can be placed in the editor for a
// parameter.
class EditorBox : public IControl
{
public:
  using IControl::IControl;
  bool Paint(IGraphics&) override { return true; }
};
} // namespace

// Binding happened in the fixture's InitializeEffect. It dropped two unfilled presets, called
// HostConnectionComplete and ResetProcessing once each, took the default host block of 1024, and
// sized scratch to the minimum.
TEST_F(RtasAdapter, BindingDropsEmptyPresetsReservesScratchAndCompletesTheConnection)
{
  EXPECT_EQ(plug->NPresets(), 1) << "two unfilled presets dropped";
  EXPECT_EQ(plug->PresetName(0), std::string("one"));
  EXPECT_EQ(plug->connected, 1);
  EXPECT_EQ(plug->HostBlockSize(), 1024);
  EXPECT_EQ(plug->GetBlockSize(), IPlugRTAS::kMinScratchFrames);
  EXPECT_EQ(plug->GetSampleRate(), 48000.0);
  EXPECT_EQ(plug->resets, 1);
  EXPECT_EQ(plug->PluginApiCode(), 3);
  EXPECT_FALSE(plug->IsBypassed());
}

TEST(RtasAdapterScratch, CapacityIsAtLeast8192AndFollowsLargerHostBlocks)
{
  struct Row
  {
    int supported, hostFrames, hostBlock, capacity;
  } rows[] = {{1, 1024, 1024, 8192}, {1, 16384, 16384, 16384}, {0, 0, 32, 8192}, {1, -5, 32, 8192}};
  IPlugProcess::SetPluginFactory(&NewCountingPlug);
  for (const Row& r : rows)
  {
    QvDaeHostReset();
    QvDaeHostSetMaxBlockSize(r.supported, r.hostFrames);
    // The constructor alone binds here, with no InitializeEffect call.
    IPlugProcessRTAS process(1);
    auto* plug = static_cast<IPlugRTAS*>(process.Plug());
    EXPECT_EQ(plug->HostBlockSize(), r.hostBlock) << r.hostFrames;
    EXPECT_EQ(plug->GetBlockSize(), r.capacity) << r.hostFrames;
  }
  IPlugProcess::SetPluginFactory(nullptr);
}

TEST(RtasAdapterConstruction, BlockSize1024AndDelayLineOnlyWithInputs)
{
  // Unbound, the block size is the constructor's 1024, not the scratch capacity.
  CountingPlug plug;
  EXPECT_EQ(plug.GetBlockSize(), 1024);
  EXPECT_NE(plug.GetLatencyDelayLine(), nullptr);
  EXPECT_TRUE(plug.GetInputChannel(1)->mConnected);
  EXPECT_TRUE(plug.GetOutputChannel(1)->mConnected);
  // Unbound: notifications do nothing, transport answers as real time.
  plug.BeginInformHostOfParamChange(0);
  plug.InformHostOfParamChange(0, 0.5);
  plug.EndInformHostOfParamChange(0);
  EXPECT_EQ(plug.QueryHost(), -1);
  EXPECT_EQ(plug.TransportTempo(), 0.0);
  EXPECT_EQ(plug.TransportSamplePosition(), 0);
  plug.RequestEditorResize(10, 10);
  plug.SpareHookD();
  EXPECT_EQ(plug.NPresets(), 3);
}

TEST_F(RtasAdapter, HostIsProToolsWithItsVersionOnceBound)
{
  QvDaeHostSetVersion(0x0A03);
  // For 0x0A03 this is (2560 * 10 + 3) * 16 = 409648.
  EXPECT_EQ(process->HostVersion(), (0x0A00 * 10 + 0x03) * 16);
  EXPECT_EQ(plug->QueryHost(), 2);
  EXPECT_EQ(plug->HostVersion(), (0x0A00 * 10 + 0x03) * 16);
  // The version is read at the first query and kept, so a later host change is not seen.
  QvDaeHostSetVersion(0x0B00);
  EXPECT_EQ(plug->QueryHost(), 2);
  EXPECT_EQ(plug->HostVersion(), (0x0A00 * 10 + 0x03) * 16) << "identified once";
}

TEST_F(RtasAdapter, TransportOfTheRealTimeProcessIsEmpty)
{
  EXPECT_EQ(plug->TransportTempo(), 0.0);
  EXPECT_EQ(plug->TransportSamplePosition(), 0);
  int num = 7, den = 9;
  // The real-time process leaves the time signature as the caller passed it.
  plug->TransportTimeSignature(&num, &den);
  EXPECT_EQ(num, 7);
  EXPECT_EQ(den, 9);
  TransportInfo info;
  info.mTempo = 99.0;
  info.mNumerator = 5;
  plug->FillTimeInfo(&info);
  EXPECT_EQ(info.mTempo, 99.0);
  EXPECT_EQ(info.mNumerator, 5);
  EXPECT_FALSE(plug->SendMidiToHost(nullptr));
}

TEST_F(RtasAdapter, SpareHookRaisesTheHostVisibleChangeCounterByOne)
{
  const int before = process->GetControlChangeCount();
  IPlugBase* base = plug;
  base->SpareHookD();
  EXPECT_EQ(process->GetControlChangeCount(), before + 1);
}

TEST_F(RtasAdapter, ControlMapSkipsParametersWithoutAControlWithoutShiftingOthers)
{
  // Five controls: control 1 is master bypass, and parameters 0, 1, 3 and 4 map to controls 2 to
  // 5. Parameter 2 has none and reports 0, yet parameter 3 still maps to 4 rather than 3.
  EXPECT_EQ(process->NumControls(), 5);
  EXPECT_EQ(process->ControlOfParam(0), 2);
  EXPECT_EQ(process->ControlOfParam(1), 3);
  EXPECT_EQ(process->ControlOfParam(2), 0);
  EXPECT_EQ(process->ControlOfParam(3), 4);
  EXPECT_EQ(process->ControlOfParam(4), 5);
  EXPECT_EQ(process->ParamOfControl(1), -1);
  EXPECT_EQ(process->ParamOfControl(5), 4);
  EXPECT_EQ(process->ParamOfControl(6), -1);
  // The enumeration without texts is a discrete control over its values.
  EXPECT_EQ(process->GetControl(3)->Kind(), FicControlKind::kDiscrete);
  EXPECT_EQ(process->GetControl(3)->NumSteps(), 3);
  EXPECT_EQ(process->GetControl(4)->Kind(), FicControlKind::kList);
  EXPECT_EQ(process->GetControl(5)->GetID(), ParamControlIdBase + 4);

  LoggingHost host;
  process->ConnectControlHost(&host);
  // The value sent is the parameter's current 9, not the 0.123 passed to Inform. Begin and End add
  // their own touch and release around Inform's.
  plug->GetParam(4)->Set(9.0);
  plug->BeginInformHostOfParamChange(4);
  plug->InformHostOfParamChange(4, 0.123);
  plug->EndInformHostOfParamChange(4);
  plug->InformHostOfParamChange(2, 0.5); // no control: nothing
  EXPECT_EQ(host.log, "t5 t5 v5=9 r5 r5 ") << "the edit's touch, then the push's own";
}

TEST_F(RtasAdapter, InformSendsTheCurrentValueTruncatedForDiscreteControls)
{
  LoggingHost host;
  process->ConnectControlHost(&host);
  // 9.9 becomes 9 for the integer parameter's discrete control.
  plug->GetParam(4)->mValue = 9.9; // truncated, not rounded
  plug->InformHostOfParamChange(4, 0.0);
  EXPECT_EQ(host.log, "t5 v5=9 r5 ");
  host.log.clear();
  plug->GetParam(0)->Set(10.0);
  plug->InformHostOfParamChange(0, 0.0);
  // The double parameter at its maximum of 10 maps to the top of the 32-bit range.
  EXPECT_EQ(host.log, "t2 v2=2147483647 r2 ");
}

TEST_F(RtasAdapter, PresetLoadedVisitsEveryParameterWithBeginInformEnd)
{
  LoggingHost host;
  process->ConnectControlHost(&host);
  plug->NotifyHostPresetLoaded();
  // Parameters are visited in order, with the one without a control left out. Each gets a nested
  // touch and release from Begin and Inform.
  EXPECT_EQ(host.log, "t2 t2 v2=1181116006 r2 r2 t3 t3 v3=1 r3 r3 t4 t4 v4=0 r4 r4 "
                      "t5 t5 v5=24 r5 r5 ");
}

TEST_F(RtasAdapter, EditWithoutHostConnectionComesBackOnTheSameThreadKeepingTheValue)
{
  plug->changes.clear();
  // 0.3 of -10..10 is 3.0 at step 0.5; the control's 32-bit value maps back
  // to a slightly different double, which must not replace it.
  plug->SetParameterFromGUI(0, 0.3);
  // The expected -4.0 is -10 + 0.3 * 20.
  EXPECT_EQ(plug->GetParam(0)->Value(), -4.0);
  // One change comes from the GUI set and one from its echo back through the control path.
  EXPECT_EQ(plug->changes, (std::vector<std::string>{"0l", "0l"}));
  int32_t v = 0;
  process->ReadControlValue(2, &v);
  // The control still holds the value the edit pushed to it.
  EXPECT_EQ(v, process->GetControl(2)->GetValue());
  // An odd value that the control cannot hold exactly survives its echo.
  plug->GetParam(0)->mValue = 1.0 / 3.0;
  plug->InformHostOfParamChange(0, 0.0);
  EXPECT_EQ(plug->GetParam(0)->Value(), 1.0 / 3.0);
}

TEST_F(RtasAdapter, HostChangeStoresTheClampedValueAndShowsTheControlsValue)
{
  IGraphics* g = IGraphics::Of(plug);
  ASSERT_NE(g, nullptr);
  // The box is bound to parameter 4, which control 5 drives.
  auto* bits = new EditorBox(plug, IRECT(0, 0, 10, 10), 4);
  g->AddControl(bits);
  plug->changes.clear();
  // 13 lies inside 4..24, so it is stored as given. Exactly one change is recorded and the editor
  // control follows.
  process->SetControlValueFromHost(5, 13);
  EXPECT_EQ(plug->GetParam(4)->Value(), 13.0);
  EXPECT_DOUBLE_EQ(bits->GetValue(), plug->GetParam(4)->NormalizedValue()) << "the editor shows it";
  EXPECT_EQ(plug->changes, (std::vector<std::string>{"4l"}));
  // A genuine host change of the continuous control applies its value.
  auto* gain = static_cast<CPluginControl_Continuous*>(process->GetControl(2));
  // ContinuousToControl converts a double into the control's integer value. The round trip through
  // 32 bits needs only closeness, not equality.
  process->SetControlValueFromHost(2, gain->ContinuousToControl(7.25));
  EXPECT_NEAR(plug->GetParam(0)->Value(), 7.25, 1e-6);
  // Master bypass changes no parameter.
  plug->changes.clear();
  // Control 1 is the master bypass.
  process->SetControlValueFromHost(1, 1);
  EXPECT_TRUE(plug->changes.empty());
  EXPECT_TRUE(process->IsBypassed());
}

TEST_F(RtasAdapter, SideChainKeepsTheLastInputConnectedAndClearsScratchOnChangeOnly)
{
  // With the side chain on, the last input stays connected whatever UpdateConnections asks. Here
  // inputs drop to none and outputs to one, so output 1 goes off.
  process->SetSideChain(true);
  EXPECT_TRUE(plug->IsSideChainConnected());
  plug->UpdateConnections(1, 2);
  EXPECT_TRUE(plug->GetInputChannel(0)->mConnected);
  EXPECT_TRUE(plug->GetInputChannel(1)->mConnected) << "the side chain is the last input";
  plug->UpdateConnections(0, 1);
  EXPECT_FALSE(plug->GetInputChannel(0)->mConnected);
  EXPECT_TRUE(plug->GetInputChannel(1)->mConnected);
  EXPECT_FALSE(plug->GetOutputChannel(1)->mConnected);

  // A marker in scratch shows whether it gets cleared. Setting the same side-chain state keeps it,
  // and an actual change wipes it.
  plug->GetInputChannel(0)->mScratch.Get()[0] = 0.5;
  plug->SetSideChainConnected(true); // unchanged
  EXPECT_EQ(plug->GetInputChannel(0)->mScratch.Get()[0], 0.5);
  process->SetSideChain(false);
  EXPECT_EQ(plug->GetInputChannel(0)->mScratch.Get()[0], 0.0);
  // With the side chain off, input 1 follows the requested count again.
  plug->UpdateConnections(1, 1);
  EXPECT_FALSE(plug->GetInputChannel(1)->mConnected);
}

TEST(RtasDebugPrintLine, TrailingWhiteSpaceGoesAndOneLineEndFollows)
{
  char out[kDebugLineSize];
  // Trailing spaces, tabs and the newline are stripped before CRLF is appended: "value 7" plus two
  // characters is 9.
  EXPECT_EQ(FormatDebugLine(out, "value %d  \t\n", 7), 9);
  EXPECT_STREQ(out, "value 7\r\n");
  EXPECT_EQ(FormatDebugLine(out, "%s", ""), 2);
  EXPECT_STREQ(out, "\r\n");
  std::string longText(5000, 'x');
  // The result is capped at 4095 characters and still ends in CRLF.
  EXPECT_EQ(FormatDebugLine(out, "%s", longText.c_str()), 4095);
  EXPECT_EQ(std::string(out).substr(4090), "xxx\r\n");
}
