// The adapter's checks of the host's calling order: a host that processes
// while inactive, sets up processing or bus arrangements while active, or
// activates twice is reported once, in plain words, and the call still does
// what it did (release builds carry on; debug builds assert by default).
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qvtest;

namespace
{
using Reports = std::vector<std::string>;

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
} // namespace

TEST(Vst3HostContract, CallsOutOfOrderAreReportedAndCarryOn)
{
  struct Case
  {
    const char* what;
    std::function<tresult(PlugHandle&)> call;
    bool activeFirst;
    tresult result;
  };
  const Case cases[] = {
      {"process called while the plug-in is inactive", Process, false, kResultOk},
      {"setupProcessing called while the plug-in is active",
       [](PlugHandle& h)
       {
         ProcessSetup setup{kRealtime, kSample64, 32, 48000.0};
         return h.Processor()->setupProcessing(setup);
       },
       true, kResultOk},
      {"setBusArrangements called while the plug-in is active", Arrange, true, kResultOk},
      {"setActive(true) called twice: the plug-in is already active",
       [](PlugHandle& h) { return h.Component()->setActive(true); }, true, kResultOk},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    HostMisuseRecorder misuse;
    PlugHandle h;
    ProcessSetup setup{kRealtime, kSample64, 64, 48000.0};
    ASSERT_EQ(h.Processor()->setupProcessing(setup), kResultOk);
    if (c.activeFirst)
    {
      ASSERT_EQ(h.Component()->setActive(true), kResultOk);
    }
    EXPECT_EQ(misuse.Reports(), Reports{});
    EXPECT_EQ(c.call(h), c.result);
    EXPECT_EQ(misuse.Reports(), Reports{c.what});
  }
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
