// IPlugVST3 state stream: the layout, round trips through the component and
// the controller, and streams that are short, damaged or fail.
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <limits>
#include <thread>

using namespace qvtest;

namespace
{
// Each parameter takes an 8-byte double and a 4-byte int32 bypass flag follows the last one. For
// example, four parameters give 8 * 4 + 4 = 36 bytes.
constexpr int kStateSize = 8 * TestEffect::kNumParams + 4;

// Saves through the controller's or the component's getState, depending on controllerSide, into a
// fresh empty stream. It returns the bytes the stream received.
std::vector<uint8> SaveState(PlugHandle& h, bool controllerSide)
{
  auto* stream = new TestStream;
  const tresult r =
      controllerSide ? h.Controller()->getState(stream) : h.Component()->getState(stream);
  EXPECT_EQ(r, kResultOk);
  // The bytes are copied out before release, because the stream is not touched after that call.
  std::vector<uint8> bytes = stream->data();
  stream->release();
  return bytes;
}

// Returns the tresult instead of asserting, so tests can expect kResultFalse. The mode selects how
// the test stream behaves, such as delivering in small pieces or failing when read past its end.
tresult LoadState(PlugHandle& h, const std::vector<uint8>& bytes, bool controllerSide,
                  TestStream::Mode mode = TestStream::kNormal)
{
  auto* stream = new TestStream(bytes, mode);
  const tresult r =
      controllerSide ? h.Controller()->setState(stream) : h.Component()->setState(stream);
  stream->release();
  return r;
}

double StoredDouble(const std::vector<uint8>& bytes, int index)
{
  double v = 0.0;
  // memcpy avoids an unaligned double read, since slot i starts at byte 8 * i of a byte vector.
  std::memcpy(&v, bytes.data() + 8 * index, 8); // little-endian machines
  return v;
}

void PutDouble(std::vector<uint8>& bytes, int index, double v)
{
  // There is no bounds check, so index must be below kNumParams. Tests use it to plant bad values
  // into an otherwise valid state.
  std::memcpy(bytes.data() + 8 * index, &v, 8);
}

int32_t StoredBypass(const std::vector<uint8>& bytes)
{
  int32_t v = 0;
  // The flag is the int32 right after the last parameter's double.
  std::memcpy(&v, bytes.data() + 8 * TestEffect::kNumParams, 4);
  return v;
}

// A distinct state: every parameter off its default, bypassed.
void Dial(PlugHandle& h)
{
  h.plug->GetParam(0)->Set(73.0);
  h.plug->GetParam(1)->Set(0.0);
  h.plug->GetParam(2)->Set(1234.0);
  h.plug->GetParam(3)->Set(2.0);
  h.plug->SetBypassed(true);
}
} // namespace

TEST(Vst3State, LayoutIsTheChunkThenTheBypassFlag)
{
  PlugHandle h;
  Dial(h);
  const std::vector<uint8> bytes = SaveState(h, true);
  // This is an ASSERT so the reads below stay inside the vector.
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kStateSize));
  EXPECT_DOUBLE_EQ(StoredDouble(bytes, 0), 73.0);
  EXPECT_DOUBLE_EQ(StoredDouble(bytes, 2), 1234.0);
  EXPECT_DOUBLE_EQ(StoredDouble(bytes, 3), 2.0);
  EXPECT_EQ(StoredBypass(bytes), 1);
  // Both sides write the same bytes.
  EXPECT_EQ(SaveState(h, false), bytes);
}

TEST(Vst3State, RoundTripThroughEitherSide)
{
  // All four save/load pairings are tried. Each pass builds a new source and target, so the
  // target's hook and graphics logs hold only this load.
  for (bool saveController : {false, true})
    for (bool loadController : {false, true})
    {
      PlugHandle source;
      Dial(source);
      const std::vector<uint8> bytes = SaveState(source, saveController);

      PlugHandle target;
      ASSERT_EQ(LoadState(target, bytes, loadController), kResultOk);
      for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(target.plug->GetParam(i)->Value(), source.plug->GetParam(i)->Value());
      EXPECT_TRUE(target.plug->IsBypassed());
      // Every parameter passed through the hook as a restore, and the editor
      // shows the restored values.
      EXPECT_EQ(target.plug->hookCalls.size(), static_cast<size_t>(TestEffect::kNumParams));
      // Only the first hook call is checked for the restore flag.
      EXPECT_EQ(target.plug->hookRestoring.front(), true);
      const auto& calls = target.plug->Graphics()->calls;
      ASSERT_FALSE(calls.empty());
      // The final editor update targets the highest parameter index and carries a plain value, not
      // a normalized one.
      EXPECT_EQ(calls.back().idx, TestEffect::kNumParams - 1);
      EXPECT_FALSE(calls.back().normalized);
    }
}

TEST(Vst3State, IncompleteOrDamagedStreamsChangeNothing)
{
  PlugHandle source;
  Dial(source);
  const std::vector<uint8> good = SaveState(source, true);

  std::vector<uint8> nanValue = good;
  // NaN in slot 1 and minus infinity in slot 2 are each enough to reject the whole stream.
  PutDouble(nanValue, 1, std::numeric_limits<double>::quiet_NaN());
  std::vector<uint8> infValue = good;
  PutDouble(infValue, 2, -std::numeric_limits<double>::infinity());
  const struct
  {
    const char* what;
    std::vector<uint8> bytes;
  } cases[] = {
      {"empty", {}},
      {"chunk without bypass flag", std::vector<uint8>(good.begin(), good.end() - 4)},
      {"one byte short", std::vector<uint8>(good.begin(), good.end() - 1)},
      {"half a chunk", std::vector<uint8>(good.begin(), good.begin() + 20)},
      {"NaN value", nanValue},
      {"infinite value", infValue},
  };
  for (const auto& c : cases)
  {
    // One target serves both sides, so the controller-side checks also show the component-side
    // attempt left nothing behind.
    PlugHandle target;
    for (bool controllerSide : {false, true})
    {
      EXPECT_EQ(LoadState(target, c.bytes, controllerSide), kResultFalse) << c.what;
      // 50 and 250 are the values a fresh plug holds, which Dial changed in the source.
      EXPECT_DOUBLE_EQ(target.plug->GetParam(0)->Value(), 50.0) << c.what;
      EXPECT_DOUBLE_EQ(target.plug->GetParam(2)->Value(), 250.0) << c.what;
      EXPECT_FALSE(target.plug->IsBypassed()) << c.what;
      EXPECT_TRUE(target.plug->hookCalls.empty()) << c.what;
      EXPECT_TRUE(target.plug->Graphics()->calls.empty()) << c.what;
    }
  }
}

TEST(Vst3State, StreamsThatDeliverInPiecesOrFailAtTheEnd)
{
  PlugHandle source;
  Dial(source);
  const std::vector<uint8> good = SaveState(source, true);

  PlugHandle trickle;
  // The same state restores even when the stream hands it over in small pieces.
  EXPECT_EQ(LoadState(trickle, good, true, TestStream::kReadTrickle), kResultOk);
  EXPECT_DOUBLE_EQ(trickle.plug->GetParam(2)->Value(), 1234.0);

  // A longer stream (a host appending its own data) still restores.
  std::vector<uint8> longer = good;
  longer.push_back(0xAB);
  PlugHandle tail;
  EXPECT_EQ(LoadState(tail, longer, true, TestStream::kReadFailsAtEnd), kResultOk);

  PlugHandle failing;
  // Two bytes short cuts into the bypass flag, so the load fails and parameter 0 keeps its fresh
  // value.
  std::vector<uint8> shortened(good.begin(), good.end() - 2);
  EXPECT_EQ(LoadState(failing, shortened, true, TestStream::kReadFailsAtEnd), kResultFalse);
  EXPECT_DOUBLE_EQ(failing.plug->GetParam(0)->Value(), 50.0);
}

TEST(Vst3State, BypassFlagValuesAndValuesOutOfRange)
{
  PlugHandle source;
  std::vector<uint8> bytes = SaveState(source, true);
  const int32_t two = 2;
  // A bypass value of 2 still counts as bypassed, and saving it back writes 1.
  std::memcpy(bytes.data() + 8 * TestEffect::kNumParams, &two, 4);
  PutDouble(bytes, 0, 1000.0); // above the maximum: restored as the maximum

  PlugHandle target;
  ASSERT_EQ(LoadState(target, bytes, false), kResultOk);
  EXPECT_TRUE(target.plug->IsBypassed());
  EXPECT_DOUBLE_EQ(target.plug->GetParam(0)->Value(), 100.0);
  EXPECT_EQ(StoredBypass(SaveState(target, true)), 1);
}

TEST(Vst3State, FailedWritesAreReported)
{
  PlugHandle h;
  for (TestStream::Mode mode : {TestStream::kWriteFails, TestStream::kWriteShort})
  {
    // One stream serves both getState calls in each write-failure mode.
    auto* stream = new TestStream(mode);
    EXPECT_EQ(h.Controller()->getState(stream), kResultFalse) << mode;
    EXPECT_EQ(h.Component()->getState(stream), kResultFalse) << mode;
    stream->release();
  }
  // A null stream is kInvalidArgument, not kResultFalse, on both getState and setState.
  EXPECT_EQ(h.Controller()->getState(nullptr), kInvalidArgument);
  EXPECT_EQ(h.Component()->setState(nullptr), kInvalidArgument);
}

TEST(Vst3State, StateCallsWaitForTheAudioBlock)
{
  // The state calls hold the plug mutex: a save taken while a block runs
  // sees the parameter values from before or after the block, never a mix.
  PlugHandle h;
  // The main thread holds the mutex the way an audio block would.
  h.plug->GetMutex().Enter();
  h.plug->GetParam(0)->Set(10.0);
  std::vector<uint8> bytes;
  std::thread saver([&] { bytes = SaveState(h, true); });
  // If the saver has not reached getState by the time the mutex is released, it still reads 20.
  // Only a save that ran during this sleep without waiting for the lock would store 10.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  h.plug->GetParam(0)->Set(20.0);
  h.plug->GetMutex().Leave();
  saver.join();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kStateSize));
  EXPECT_DOUBLE_EQ(StoredDouble(bytes, 0), 20.0);
}
