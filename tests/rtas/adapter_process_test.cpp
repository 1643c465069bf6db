// The process objects: chunks and the parameter hook, the clicked control,
// the AudioSuite variant and the registration of the group.
#include "AdapterFixture.h"

#include "IControl.h"
#include "IPlugDigiView.h"
#include "IPlugGroup.h"
#include "IPlugProcessAS.h"
#include "QuabelVexmira.h"

#include "rtaslib/RtasModule.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
// A control whose Paint draws nothing and reports success, used to place controls in the editor.
class BoxControl : public IControl
{
public:
  using IControl::IControl;
  bool Paint(IGraphics&) override { return true; }
};

// Measures the chunk for the plug's id, allocates exactly that many zeroed bytes, and writes into
// them. Both calls are expected to return 0.
std::vector<unsigned char> Save(IPlugProcess* p)
{
  int32_t size = 0;
  EXPECT_EQ(p->MeasureChunk(FicFourCC("CnPl"), &size), 0);
  std::vector<unsigned char> c(static_cast<size_t>(size), 0);
  EXPECT_EQ(p->WriteChunk(FicFourCC("CnPl"), reinterpret_cast<SFicPlugInChunk*>(c.data())), 0);
  return c;
}
// Passes ReadChunk's status straight through, with 0 meaning accepted.
int32_t Read(IPlugProcess* p, std::vector<unsigned char>& c)
{
  return p->ReadChunk(FicFourCC("CnPl"), reinterpret_cast<SFicPlugInChunk*>(c.data()));
}
} // namespace

TEST_F(RtasAdapter, RefusedChunkFiresNoParameterHookAndAcceptedOneNotifiesTwice)
{
  std::vector<unsigned char> chunk = Save(process);
  // A 56-byte header followed by one double per parameter: 56 + 5 * 8 = 96 bytes.
  ASSERT_EQ(chunk.size(), 56u + 5 * 8);
  double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<unsigned char> bad = chunk;
  // NaN in parameter 1's slot at offset 64 makes the whole chunk refused, before any parameter is
  // touched.
  std::memcpy(bad.data() + 56 + 8, &nan, 8);
  plug->changes.clear();
  EXPECT_EQ(Read(process, bad), ChunkErrorCode);
  EXPECT_TRUE(plug->changes.empty());

  double bits = 6.0;
  // Parameter 4's slot starts at 56 + 4 * 8 = 88.
  std::memcpy(chunk.data() + 56 + 4 * 8, &bits, 8);
  EXPECT_EQ(Read(process, chunk), 0);
  EXPECT_EQ(plug->GetParam(4)->Value(), 6.0);
  // Every parameter restored, then each control's value comes back through
  // the host-control path (no live connection); the one without a control
  // only once.
  EXPECT_EQ(plug->changes,
            (std::vector<std::string>{"0r", "1r", "2r", "3r", "4r", "0l", "1l", "3l", "4l"}));
}

TEST_F(RtasAdapter, WriterNeverWritesMoreThanItMeasured)
{
  std::vector<unsigned char> chunk(100, 0);
  // Writing before any MeasureChunk is refused, as is writing under a different id after a
  // measure.
  EXPECT_EQ(
      process->WriteChunk(FicFourCC("CnPl"), reinterpret_cast<SFicPlugInChunk*>(chunk.data())),
      ChunkErrorCode)
      << "nothing measured yet";
  chunk = Save(process);
  EXPECT_EQ(
      process->WriteChunk(FicFourCC("Othr"), reinterpret_cast<SFicPlugInChunk*>(chunk.data())),
      ChunkErrorCode);
}

TEST_F(RtasAdapter, ClickedControlIsTakenOnce)
{
  IGraphics* g = IGraphics::Of(plug);
  ASSERT_NE(g, nullptr);
  // A background (control 0, never a parameter's) and a control of
  // parameter 3 on it.
  g->AddControl(new BoxControl(plug, IRECT(0, 0, 300, 200)));
  IControl* c = new BoxControl(plug, IRECT(10, 10, 30, 30), 3);
  g->AddControl(c);
  int32_t idx = -1;
  EXPECT_EQ(g->ParamUnderMouse(15, 15), 3);
  // Parameter 3's control is control 4. The first query takes the click and later queries give 0
  // until another click.
  EXPECT_EQ(process->ControlIndexAt(FicPoint{0, 0}, &idx), 0);
  EXPECT_EQ(idx, 4);
  EXPECT_EQ(process->ControlIndexAt(FicPoint{0, 0}, &idx), 0);
  EXPECT_EQ(idx, 0);
  // A click on the background finds no parameter, so nothing is waiting to be taken.
  EXPECT_EQ(g->ParamUnderMouse(200, 150), -1);
  EXPECT_EQ(process->ControlIndexAt(FicPoint{0, 0}, &idx), 0);
  EXPECT_EQ(idx, 0);
}

TEST_F(RtasAdapter, AutomatableAndLatencyAnswers)
{
  // With automation turned off for parameter 3, its control 4 answers 0. Bypass (control 1) and
  // the control-less parameter's neighbour, control 2, answer 1. An unknown control answers 0 with
  // a success status.
  plug->GetParam(3)->mCanAutomate = false;
  int16_t a = -1;
  EXPECT_EQ(process->ReportAutomatable(1, &a), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(process->ReportAutomatable(4, &a), 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(process->ReportAutomatable(2, &a), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(process->ReportAutomatable(99, &a), 0);
  EXPECT_EQ(a, 0);
  int32_t latency = -1;
  EXPECT_EQ(process->ReportLatency(&latency), 0);
  EXPECT_EQ(latency, 0);
  EXPECT_EQ(process->HighlightControl(2, 1, 0), 0);
}

TEST_F(RtasAdapter, IdleAndResourceFileServices)
{
  // Both idle entry points count as idle steps.
  process->ServiceHostIdle();
  process->HostIdle();
  EXPECT_EQ(process->IdleSteps(), 2);
  // UsePlugInResources switches to the plug-in's resource file and returns the previous one, so
  // passing that back to RestoreResources undoes the switch.
  process->RestoreResources(2);
  const int16_t previous = process->UsePlugInResources();
  EXPECT_EQ(previous, 2);
  EXPECT_EQ(CProcess::CurrentResFile(), CProcess::kPlugInResFile);
  process->RestoreResources(previous);
  EXPECT_EQ(CProcess::CurrentResFile(), 2);
}

// ---- AudioSuite ----

class RtasAudioSuite : public ::testing::Test
{
protected:
  // The AudioSuite variant is built through the same factory, at 44100 Hz.
  void SetUp() override
  {
    IPlugProcess::SetPluginFactory(&NewCountingPlug);
    process = new IPlugProcessAS(FicFourCC("CnPl"));
    process->InitializeEffect(44100, 2, 2);
  }
  void TearDown() override
  {
    delete process;
    IPlugProcess::SetPluginFactory(nullptr);
  }
  IPlugProcessAS* process = nullptr;
};

TEST_F(RtasAudioSuite, TransportIsFixedAndArraysCoverEveryChannel)
{
  auto* plug = static_cast<IPlugRTAS*>(process->Plug());
  // One array slot per channel, and a fixed 8192-frame block given to the plug as its host block.
  EXPECT_EQ(process->ArraySize(), 2);
  EXPECT_EQ(process->MaxBlockSize(), 8192);
  EXPECT_EQ(plug->HostBlockSize(), 8192);
  EXPECT_EQ(plug->TransportTempo(), 120.0);
  EXPECT_EQ(plug->TransportSamplePosition(), 0);
  int num = 0, den = 0;
  plug->TransportTimeSignature(&num, &den);
  EXPECT_EQ(num, 4);
  EXPECT_EQ(den, 4);
  // Unlike the real-time process, FillTimeInfo overwrites every field with fixed values: 120 BPM,
  // position 0, 4/4, stopped.
  TransportInfo info;
  info.mTempo = 1.0;
  info.mPPQPos = 9.0;
  info.mTransportIsRunning = true;
  plug->FillTimeInfo(&info);
  EXPECT_EQ(info.mTempo, 120.0);
  EXPECT_EQ(info.mPPQPos, 0.0);
  EXPECT_EQ(info.mNumerator, 4);
  EXPECT_FALSE(info.mTransportIsRunning);
}

TEST_F(RtasAudioSuite, RendersItsPortsAndPassesThroughWhenBypassed)
{
  std::vector<float> inL(300), inR(300), outL(300, 9.0f), outR(300, 9.0f);
  for (int i = 0; i < 300; ++i)
  {
    inL[i] = 0.001f * i;
    inR[i] = -0.002f * i;
  }
  // Before any input port is set, a render produces 0 frames.
  EXPECT_EQ(process->RenderAudioSuite(false), 0) << "no input port: no frames";
  process->SetPort(true, 0, inL.data(), 300);
  process->SetPort(true, 1, inR.data(), 300);
  // Output ports start with a count of 0. The render sets them to the frames written and resets
  // the input counts to 0.
  process->SetPort(false, 0, outL.data(), 0);
  process->SetPort(false, 1, outR.data(), 0);
  EXPECT_EQ(process->RenderAudioSuite(true), 300);
  EXPECT_EQ(outL, inL);
  EXPECT_EQ(outR, inR);
  EXPECT_EQ(process->GetOutputPort(1)->fSampleCount, 300);
  EXPECT_EQ(process->GetInputPort(1)->fSampleCount, 0);
  // Processing (the counting plug copies too) with a missing second output.
  process->SetPort(true, 0, inL.data(), 300);
  process->SetPort(false, 1, nullptr, 0);
  std::fill(outL.begin(), outL.end(), 9.0f);
  EXPECT_EQ(process->RenderAudioSuite(false), 300);
  EXPECT_EQ(outL, inL);
}

// ---- Group ----

namespace
{
// Starts true so the probe must actively record false.
bool gViewTypeKnownDuringRegistration = true;

class ProbingGroup : public IPlugGroup
{
public:
  // The probe records whether the view type is already registered before the base registration
  // runs. The test expects it is not, though it is afterwards.
  void RegisterEffectTypes() override
  {
    gViewTypeKnownDuringRegistration = ViewTypeRegistry::Lookup(kDigiViewTypeName) != nullptr;
    IPlugGroup::RegisterEffectTypes();
  }
};
} // namespace

TEST(RtasGroupRegistration, TypesStopAtTheIdentifiersAndSkipTokensThatDoNotScan)
{
  ViewTypeRegistry::Clear();
  // Only well-formed pairs count, and only as many as there are identifiers. x1-1 and -1-3 do not
  // scan, 1-1 becomes EFN1, 9-0 becomes EFN2, and the valid 2-2 has no identifier left.
  IPlugGroup::SetChannelIOForTesting("x1-1 1-1 9-0 2-2 -1-3");
  ProbingGroup group;
  group.InitGroup();
  IPlugGroup::SetChannelIOForTesting(nullptr);
  EXPECT_FALSE(gViewTypeKnownDuringRegistration);
  EXPECT_NE(ViewTypeRegistry::Lookup(kDigiViewTypeName), nullptr);
  ASSERT_EQ(group.NumEffectTypes(), 2) << "two identifiers: the third valid pair is not registered";
  EXPECT_EQ(group.EffectType(0)->TypeID(), FicFourCC("EFN1"));
  EXPECT_EQ(group.EffectType(0)->InputStemFormat(), 0);
  EXPECT_EQ(group.EffectType(1)->TypeID(), FicFourCC("EFN2"));
  EXPECT_EQ(group.EffectType(1)->InputStemFormat(), -1) << "9 channels";
  EXPECT_EQ(group.EffectType(1)->OutputStemFormat(), -1) << "0 channels";
  ViewTypeRegistry::Clear();
}

TEST(RtasGroupRegistration, StemFormats)
{
  // Stem formats for 0 to 9 channels. 0 and 9 have none.
  const int expected[] = {-1, 0, 1, 2, 3, 5, 6, 8, 12, -1};
  for (int ch = 0; ch <= 9; ++ch)
    EXPECT_EQ(StemFormatForChannels(ch), expected[ch]) << ch;
  EXPECT_EQ(StemFormatForChannels(-2), -1);
  // Read as bytes, the first two ids spell EFN1 and EFN2 backwards, so the test pins the byte
  // order in which the codes are stored.
  const char* ids = reinterpret_cast<const char*>(EffectTypeIds);
  EXPECT_EQ(std::string(ids, 8), "1NFE2NFE");
}

// The host only logs and never applies values, so the editor must be updated by the chunk restore
// itself.
TEST_F(RtasAdapter, RestoredChunkReachesTheEditorEvenWhenTheHostDoesNotEcho)
{
  IGraphics* g = IGraphics::Of(plug);
  auto* bits = new BoxControl(plug, IRECT(0, 0, 10, 10), 4);
  g->AddControl(bits);
  LoggingHost host; // records, applies nothing
  process->ConnectControlHost(&host);
  std::vector<unsigned char> chunk = Save(process);
  double value = 8.0;
  // Parameter 4's slot at offset 88 is set to 8, which shows up as v5=8 in the log.
  std::memcpy(chunk.data() + 56 + 4 * 8, &value, 8);
  ASSERT_EQ(Read(process, chunk), 0);
  EXPECT_DOUBLE_EQ(bits->GetValue(), plug->GetParam(4)->NormalizedValue());
  EXPECT_NE(host.log.find("t5 v5=8 r5 "), std::string::npos) << host.log;
}

// The effect's processes made through the module's entry points, one after
// another with allocations of odd sizes between them: each process and the
// effect it owns start on their types' alignment (the effect keeps the DSP's
// SSE values inside it) and render a block. A heap that gives less than that
// alignment puts one of them or another off it.
TEST(RtasModuleInstances, LandOnTheirAlignmentAndRender)
{
  QvDaeHostReset();
  // NewPlugIn is the module's entry point. The stereo type is the one with id EFN2.
  auto* group = static_cast<CDSPProcessGroup*>(NewPlugIn());
  ASSERT_NE(group, nullptr);
  CEffectType* stereo = nullptr;
  for (int32_t t = 0; t < group->NumEffectTypes(); ++t)
    if (group->EffectType(t)->TypeID() == FicFourCC("EFN2")) stereo = group->EffectType(t);
  ASSERT_NE(stereo, nullptr);

  constexpr int kFrames = 256;
  std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
  for (int s = 0; s < kFrames; ++s)
  {
    left[s] = 0.5f * std::sin(0.03f * static_cast<float>(s));
    right[s] = 0.5f * std::sin(0.07f * static_cast<float>(s));
  }
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outLeft.data(), outRight.data()};

  std::vector<std::unique_ptr<char[]>> between;
  std::vector<std::unique_ptr<CEffectProcess>> processes;
  for (int i = 0; i < 32; ++i)
  {
    // Allocations of 1, 3, 5 up to 63 bytes stay alive between processes, so each new process
    // lands at a different heap offset.
    between.emplace_back(new char[static_cast<size_t>(2 * i + 1)]);
    processes.emplace_back(stereo->NewProcess());
    CEffectProcess* process = processes.back().get();
    ASSERT_NE(process, nullptr) << i;
    auto* rtas = dynamic_cast<IPlugProcessRTAS*>(process);
    ASSERT_NE(rtas, nullptr) << i;
    // dynamic_cast to void* gives the start of the most-derived object, the address whose
    // alignment matters.
    const auto processStart = reinterpret_cast<uintptr_t>(dynamic_cast<void*>(process));
    const auto effectStart = reinterpret_cast<uintptr_t>(dynamic_cast<void*>(rtas->Plug()));
    EXPECT_EQ(processStart % alignof(IPlugProcessRTAS), 0u) << i;
    EXPECT_EQ(effectStart % alignof(QuabelVexmira), 0u)
        << "effect " << i << " at 0x" << std::hex << effectStart;
    process->InitializeEffect(44100, 2, 2);
    // Each process renders one 256-frame block of two sines, and every output sample must be
    // finite.
    ASSERT_TRUE(process->AsRealTime()->RenderAudio(in, out, kFrames)) << i;
    for (int s = 0; s < kFrames; ++s)
      ASSERT_TRUE(std::isfinite(outLeft[s]) && std::isfinite(outRight[s])) << i << " " << s;
  }
  // All processes are destroyed before WinPlugInClose, which is expected to return 1.
  processes.clear();
  EXPECT_EQ(WinPlugInClose(), 1);
}
