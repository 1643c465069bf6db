// "Bypass" ('bpas') set through the controller, as a host does from its own
// user interface: taken at once, answered kResultOk, seen by
// getParamNormalized and in the saved state before any block has run; the
// same from another thread while audio runs.
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

using namespace qvtest;

namespace
{
// The bypass flag at the end of the saved state.
int32 SavedBypass(PlugHandle& h)
{
  auto* stream = new MemoryStream;
  EXPECT_EQ(h.Component()->getState(stream), kResultOk);
  int32 flag = -1;
  const std::vector<uint8>& bytes = stream->data();
  if (bytes.size() >= 4) std::memcpy(&flag, bytes.data() + bytes.size() - 4, 4);
  stream->release();
  return flag;
}
} // namespace

TEST(Vst3BypassFromController, IsTakenAtOnceAndSavedBeforeAnyBlock)
{
  PlugHandle h;
  IEditController* ec = h.Controller();
  const ParamID bypass = IPlugVST3::kBypassParam;
  const struct
  {
    ParamValue value;
    bool bypassed;
  } cases[] = {{1.0, true}, {0.0, false}, {0.51, true}, {0.5, false}, {7.0, true}, {-3.0, false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ec->setParamNormalized(bypass, c.value), kResultOk);
    EXPECT_EQ(h.plug->IsBypassed(), c.bypassed);
    EXPECT_DOUBLE_EQ(ec->getParamNormalized(bypass), c.bypassed ? 1.0 : 0.0);
    EXPECT_EQ(SavedBypass(h), c.bypassed ? 1 : 0);
  }
  // Not a value: refused, nothing changes.
  ASSERT_EQ(ec->setParamNormalized(bypass, 1.0), kResultOk);
  EXPECT_EQ(ec->setParamNormalized(bypass, std::nan("")), kResultFalse);
  EXPECT_TRUE(h.plug->IsBypassed());
  // The controller only shows the host's own setting: no edit goes back to it.
  EXPECT_TRUE(h.handler->events.empty());
}

TEST(Vst3BypassFromController, TheProcessPathStillTakesItFromTheQueue)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true), kResultOk);
  ASSERT_EQ(h.Controller()->setParamNormalized(IPlugVST3::kBypassParam, 1.0), kResultOk);
  auto* changes = new ParameterChanges;
  changes->addChange(IPlugVST3::kBypassParam, 0, 0.0);
  AudioBlock block(true, 8, {2}, {2});
  ProcessData data = block.Data();
  data.inputParameterChanges = changes;
  EXPECT_EQ(h.Processor()->process(data), kResultOk);
  EXPECT_FALSE(h.plug->IsBypassed());
  changes->release();
}

TEST(Vst3BypassFromController, FromAnotherThreadWhileAudioRuns)
{
  PlugHandle h;
  ASSERT_EQ(h.Setup(true), kResultOk);
  std::atomic<bool> stop{false};
  std::thread audio(
      [&]
      {
        AudioBlock block(true, 64, {2}, {2});
        while (!stop.load())
        {
          ProcessData data = block.Data();
          h.Processor()->process(data);
        }
      });
  IEditController* ec = h.Controller();
  int refused = 0, notSeen = 0;
  for (int i = 0; i < 2000; ++i)
  {
    const bool on = (i % 2) == 0;
    refused += ec->setParamNormalized(IPlugVST3::kBypassParam, on ? 1.0 : 0.0) != kResultOk;
    notSeen += ec->getParamNormalized(IPlugVST3::kBypassParam) != (on ? 1.0 : 0.0);
  }
  stop = true;
  audio.join();
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(notSeen, 0);
  EXPECT_FALSE(h.plug->IsBypassed());
  EXPECT_EQ(SavedBypass(h), 0);
}
