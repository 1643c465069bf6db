// What Pro Tools sees of the module when it registers it and makes
// instances: group, effect types, host controls, view type.
#include "HarnessFixture.h"

#include <string>

TEST_F(RtasHarness, GroupCarriesManufacturerProductAndCapability)
{
  // The group comes from the fixture's registered module; its name lists end in a newline, as in
  // the strings below.
  CDSPProcessGroup* g = harness.Group();
  EXPECT_TRUE(g->IsInitialized());
  EXPECT_STREQ(g->ManufacturerNames(), "Quabel\n");
  EXPECT_EQ(g->ManufacturerID(), FicFourCC("QvXm"));
  EXPECT_STREQ(g->ProductNames(), "QuabelVexmira\n");
  EXPECT_EQ(g->ProductVersion(), 1);
  ASSERT_EQ(g->NumCapabilities(), 1);
  EXPECT_EQ(g->Capability(0), 14);
}

TEST_F(RtasHarness, OneRealTimeTypePerChannelPairMonoFirst)
{
  CDSPProcessGroup* g = harness.Group();
  // Two effect types: rows lists the mono type first with stem format 0, then stereo with 1, and
  // every other property is the same for both.
  ASSERT_EQ(g->NumEffectTypes(), 2);
  struct Row
  {
    OSType id;
    int stems;
  } rows[] = {{kMonoType, 0}, {kStereoType, 1}};
  for (int i = 0; i < 2; ++i)
  {
    CEffectType* t = g->EffectType(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(t->TypeID(), rows[i].id);
    EXPECT_EQ(t->ProductID(), FicFourCC("QuBl"));
    EXPECT_EQ(t->Category(), 64);
    EXPECT_STREQ(t->Names(), "QuabelVexmira\n");
    EXPECT_EQ(t->TypeProperty(), 6);
    EXPECT_EQ(t->InputStemFormat(), rows[i].stems);
    EXPECT_EQ(t->OutputStemFormat(), rows[i].stems);
    EXPECT_EQ(t->ExtraStemFormat(), 0);
    ASSERT_EQ(t->NumCapabilities(), 3);
    EXPECT_EQ(t->Capability(0), 8);
    EXPECT_EQ(t->Capability(1), 48);
    EXPECT_EQ(t->Capability(2), 55);
    EXPECT_TRUE(t->IsRealTime());
  }
}

TEST_F(RtasHarness, MasterBypassThenOneControlPerParameterByKind)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  ASSERT_TRUE(instance);
  CEffectProcess* p = instance->Process();
  // The master bypass takes control index 1, so the controls count one more than the parameters,
  // and parameter i sits at control i + 2.
  ASSERT_EQ(p->NumControls(), kParams + 1);
  EXPECT_EQ(p->GetMasterBypassControl(), 1);

  CPluginControl* bypass = p->GetControl(1);
  EXPECT_EQ(bypass->GetID(), FicFourCC("bypa"));
  EXPECT_STREQ(bypass->GetNames(), "Master Bypass\nMastrByp\nMByp\nByp");
  EXPECT_EQ(bypass->Kind(), FicControlKind::kOnOff);
  EXPECT_EQ(bypass->GetDefaultValue(), 0);
  EXPECT_TRUE(bypass->IsAutomatable());
  EXPECT_EQ(bypass->DisplayValue(0), "Off");
  EXPECT_EQ(bypass->DisplayValue(1), "On");
  int16_t automatable = 0;
  EXPECT_EQ(p->ReportAutomatable(1, &automatable), 0);
  EXPECT_EQ(automatable, 1);

  for (int i = 0; i < kParams; ++i)
  {
    CPluginControl* c = p->GetControl(i + 2);
    ASSERT_NE(c, nullptr) << i;
    // Control IDs run on from one base value in parameter order, so the last control, index 44,
    // carries base plus 42.
    EXPECT_EQ(c->GetID(), 0x206C6420 + i) << i;
    EXPECT_TRUE(c->IsAutomatable()) << i;
  }
  EXPECT_EQ(p->GetControl(44)->GetID(), 0x206C6420 + 42);

  // By kind: "Low Sat. Dry/Wet" (double), "Low Bit res." (integer 4..24,
  // default 24), "Low Sat Bypass" (bool: a list "off", "on").
  EXPECT_EQ(p->GetControl(2)->Kind(), FicControlKind::kLinear);
  EXPECT_EQ(p->GetControl(2)->GetName(), "Low Sat. Dry/Wet");
  CPluginControl* bits = p->GetControl(8 + 2);
  EXPECT_EQ(bits->Kind(), FicControlKind::kDiscrete);
  EXPECT_EQ(bits->GetName(), "Low Bit res.");
  // An integer range of 4 to 24 inclusive gives 24 - 4 + 1 = 21 steps.
  EXPECT_EQ(bits->NumSteps(), 21);
  EXPECT_EQ(bits->GetDefaultValue(), 24);
  CPluginControl* satBypass = p->GetControl(1 + 2);
  EXPECT_EQ(satBypass->Kind(), FicControlKind::kList);
  EXPECT_EQ(satBypass->NumSteps(), 2);
  EXPECT_EQ(satBypass->DisplayValue(0), "off");
  EXPECT_EQ(satBypass->DisplayValue(1), "on");
  EXPECT_EQ(satBypass->GetDefaultValue(), 1);
}

TEST_F(RtasHarness, SecondInitialisationKeepsTheControls)
{
  auto instance = harness.CreateInstance(kMonoType, 44100);
  // Initialising again at another rate must not register a second set of controls; the count stays
  // at kParams + 1.
  instance->Process()->InitializeEffect(48000, 1, 1);
  EXPECT_EQ(instance->Process()->NumControls(), kParams + 1);
}

TEST_F(RtasHarness, LatencyIsZeroAndTheHostHearsNoMidiClient)
{
  int32_t latency = -1;
  {
    auto instance = harness.CreateInstance(kMonoType, 44100);
    EXPECT_EQ(instance->Process()->ReportLatency(&latency), 0);
    EXPECT_EQ(latency, 0);
    // While the instance lives, no MIDI client has been handed back; the count is read from the
    // host library's record.
    EXPECT_EQ(QvDaeHostMidiClientReleases(), 0);
  }
  // The null direct-MIDI client is handed back when the instance goes.
  EXPECT_EQ(QvDaeHostMidiClientReleases(), 1);
  EXPECT_EQ(QvDaeHostLastMidiClient(), nullptr);
}

TEST_F(RtasHarness, HostControlChangesReachTheEffectButMasterBypassChangesNoParameter)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  const std::vector<double> before = Values(*instance);
  // Host control indices are parameter index plus 2, so these reach parameters 8 and 1.
  instance->SetControl(8 + 2, 7); // "Low Bit res."
  instance->SetControl(1 + 2, 0); // "Low Sat Bypass" off
  std::vector<double> after = Values(*instance);
  EXPECT_EQ(after[8], 7.0);
  EXPECT_EQ(after[1], 0.0);

  // Switching the master bypass on and off leaves every parameter as it was, so it has no
  // parameter behind it.
  instance->SetMasterBypass(true);
  instance->SetMasterBypass(false);
  EXPECT_EQ(Values(*instance), after);
  // Undoing the two host changes on the copy shows they were the only differences from the
  // starting values.
  after[8] = before[8];
  after[1] = before[1];
  EXPECT_EQ(after, before);
}

TEST_F(RtasHarness, ChunkRestoreWithALiveConnectionTouchesSetsAndReleasesEveryControl)
{
  auto instance = harness.CreateInstance(kMonoType, 44100);
  std::vector<unsigned char> chunk;
  ASSERT_EQ(instance->SaveChunk(chunk), 0);
  PutValue(chunk, 8, 5.0);
  instance->ConnectLive(true);
  ASSERT_EQ(instance->RestoreChunk(chunk), 0);
  const std::string& log = instance->ControlLog();
  // With a live connection each restored control is logged as touch, set and release; parameter 8
  // at control 10 set to 5 appears as this sequence.
  EXPECT_NE(log.find("t10 v10=5 r10 "), std::string::npos) << log;
  EXPECT_EQ(log.find("t1 "), std::string::npos) << "the master bypass is not pushed";
  EXPECT_EQ(Values(*instance)[8], 5.0);
  // Only the changed parameter counts as a control change, although every parameter control was
  // pushed.
  EXPECT_EQ(instance->Process()->GetControlChangeCount(), 1);
}
