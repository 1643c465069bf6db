// The adapter's checks of the host's calling order: a host that processes
// while inactive, arranges buses while active, or activates twice is
// reported, in plain words, and the call is still handled safely. The
// default handler never stops the host; in this test program a report is a
// test failure unless the test records reports on purpose. setupProcessing
// while active is a call real hosts make: applied, never reported.
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace qvtest;

namespace
{
using Reports = std::vector<std::string>;

// The strict handler of this test program: a report outside a
// HostMisuseRecorder fails the running test.
void FailOnMisuse(const char* what)
{
  ADD_FAILURE() << "host contract broken: " << what;
}
const IPlugVST3::HostMisuseHandler gDefaultMisuseHandler =
    IPlugVST3::SetHostMisuseHandler(&FailOnMisuse);

tresult Process(PlugHandle& h)
{
  AudioBlock block(true, 16, {2}, {2});
  ProcessData data = block.Data();
  return h.Processor()->process(data);
}

tresult Arrange(PlugHandle& h)
{
  SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
  return h.Processor()->setBusArrangements(&in, 1, &out, 1);
}

tresult ActivateAgain(PlugHandle& h)
{
  return h.Component()->setActive(true);
}

struct MisuseCase
{
  const char* what;
  std::function<tresult(PlugHandle&)> call;
  bool activeFirst;
};
const MisuseCase kMisuses[] = {
    {"process called while the plug-in is inactive", Process, false},
    {"setBusArrangements called while the plug-in is active", Arrange, true},
    {"setActive(true) called twice: the plug-in is already active", ActivateAgain, true},
};

void SetUpFor(PlugHandle& h, const MisuseCase& c)
{
  ProcessSetup setup{kRealtime, kSample64, 64, 48000.0};
  ASSERT_EQ(h.Processor()->setupProcessing(setup), kResultOk);
  if (c.activeFirst)
  {
    ASSERT_EQ(h.Component()->setActive(true), kResultOk);
  }
}
} // namespace

TEST(Vst3HostContract, CallsOutOfOrderAreReportedAndCarryOn)
{
  for (const MisuseCase& c : kMisuses)
  {
    SCOPED_TRACE(c.what);
    HostMisuseRecorder misuse;
    PlugHandle h;
    SetUpFor(h, c);
    EXPECT_EQ(misuse.Reports(), Reports{});
    EXPECT_EQ(c.call(h), kResultOk);
    EXPECT_EQ(misuse.Reports(), Reports{c.what});
  }
}

// The default handler, in every build: each kind is said once on standard
// error, however often it happens, and the host carries on.
TEST(Vst3HostContract, DefaultHandlerSaysEachKindOnceAndCarriesOn)
{
  const IPlugVST3::HostMisuseHandler strict =
      IPlugVST3::SetHostMisuseHandler(gDefaultMisuseHandler);
  testing::internal::CaptureStderr();
  for (const MisuseCase& c : kMisuses)
  {
    for (int round = 0; round < 2; ++round)
    {
      PlugHandle h;
      SetUpFor(h, c);
      EXPECT_EQ(c.call(h), kResultOk) << c.what;
      EXPECT_EQ(c.call(h), kResultOk) << c.what;
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  IPlugVST3::SetHostMisuseHandler(strict);
  for (const MisuseCase& c : kMisuses)
  {
    const size_t at = said.find(c.what);
    EXPECT_NE(at, std::string::npos) << c.what << "\n" << said;
    EXPECT_EQ(said.find(c.what, at + 1), std::string::npos) << c.what << "\n" << said;
  }
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
}

// The call that a widely used host conformance suite makes: a new set-up
// while active is applied under the plug mutex (rate, block size, reset) and
// the next blocks run in pieces of the new size.
TEST(Vst3HostContract, SetupProcessingWhileActiveIsAppliedNotReported)
{
  HostMisuseRecorder misuse;
  PlugHandle h;
  ASSERT_EQ(h.Setup(true, 64, 48000.0), kResultOk);
  h.Processor()->setProcessing(true);
  EXPECT_EQ(Process(h), kResultOk);
  h.plug->ClearRecords();

  ProcessSetup setup{kRealtime, kSample64, 32, 44100.0};
  EXPECT_EQ(h.Processor()->setupProcessing(setup), kResultOk);
  EXPECT_EQ(h.plug->GetBlockSize(), 32);
  EXPECT_DOUBLE_EQ(h.plug->GetSampleRate(), 44100.0);
  EXPECT_EQ(h.plug->resets, 1);

  AudioBlock block(true, 100, {2}, {2});
  ProcessData data = block.Data();
  ASSERT_EQ(h.Processor()->process(data), kResultOk);
  EXPECT_EQ(h.plug->blockLengths, (std::vector<int>{32, 32, 32, 4}));
  for (int s : {0, 31, 32, 99})
    EXPECT_NEAR(block.Out(1, s), 2.0 * block.In(1, s), 1e-12) << s;
  h.Processor()->setProcessing(false);
  EXPECT_EQ(h.Component()->setActive(false), kResultOk);
  EXPECT_EQ(misuse.Reports(), Reports{});
}

TEST(Vst3HostContract, AHostInTheRightOrderIsNeverReported)
{
  HostMisuseRecorder misuse;
  PlugHandle h;
  EXPECT_EQ(Arrange(h), kResultOk);
  ASSERT_EQ(h.Setup(true), kResultOk); // setupProcessing, then setActive(true)
  h.Processor()->setProcessing(true);
  EXPECT_EQ(Process(h), kResultOk);
  h.Processor()->setProcessing(false);
  EXPECT_EQ(h.Component()->setActive(false), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 128, 44100.0};
  EXPECT_EQ(h.Processor()->setupProcessing(setup), kResultOk);
  EXPECT_EQ(Arrange(h), kResultOk);
  EXPECT_EQ(h.Component()->setActive(true), kResultOk);
  EXPECT_EQ(Process(h), kResultOk);
  EXPECT_EQ(h.Component()->setActive(false), kResultOk);
  EXPECT_EQ(misuse.Reports(), Reports{});
}
