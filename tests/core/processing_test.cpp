// Channel records, buffer binding, the processing entries, bypass through
// the latency delay line, and the block-size limit of every entry.

#include "CorePlugFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
// An effect stand-in that writes a marker into every output sample it is
// asked to process, and records the frame counts it saw.
class MarkingPlug : public EffectOfflineAdapter
{
public:
  // The default gives both channel pairs and no latency.
  explicit MarkingPlug(const char* channelIO = "1-1 2-2", int latency = 0)
      : EffectOfflineAdapter(Description(channelIO, latency))
  {
  }
  // Only name, channel list and latency are filled; every other field keeps its default.
  static IPlugDescription Description(const char* channelIO, int latency)
  {
    IPlugDescription d;
    d.mEffectName = "m";
    d.mChannelIO = channelIO;
    d.mLatency = latency;
    return d;
  }
  // Each call logs nFrames and writes 7.0 to every output. A 7 in an output proves the effect ran,
  // and mFrames shows how far it went.
  void ProcessBlockDouble(double** inputs, double** outputs, int nFrames) override
  {
    mFrames.push_back(nFrames);
    for (int c = 0; c < NOutChannels(); ++c)
      for (int s = 0; s < nFrames; ++s)
        outputs[c][s] = 7.0;
  }
  std::vector<int> mFrames;
};

// The values run start, start + 1, and so on, so a delay shows as a shift of index.
std::vector<double> Ramp(int n, double start = 1.0)
{
  std::vector<double> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), start);
  return v;
}

// Streams input through PassThrough in blocks of blockSize; returns output.
std::vector<double> BypassStream(const std::vector<double>& input, int latency, int blockSize,
                                 bool inPlace)
{
  // The plug starts with latency 0. ChangeLatency then sets the delay used for the whole stream.
  auto plug = MakeTestPlug(0, "1-1", 0, 0);
  plug->ChangeBlockSize(blockSize);
  plug->ChangeLatency(latency);
  plug->SetBypassed(true);
  // The output is filled with -1 so that any unwritten sample would break the equality checks.
  std::vector<double> out(input.size(), -1.0);
  std::vector<double> work(input);
  // The last block is shorter when the size does not divide evenly: 200 samples in blocks of 64
  // run 64, 64, 64, 8.
  for (size_t pos = 0; pos < input.size(); pos += static_cast<size_t>(blockSize))
  {
    const int n = static_cast<int>(std::min<size_t>(blockSize, input.size() - pos));
    // In place, input and output point at the same samples, and the result must still match the
    // separate-buffer stream.
    double* in = inPlace ? &work[pos] : const_cast<double*>(&input[pos]);
    double* o = inPlace ? &work[pos] : &out[pos];
    plug->ProcessDouble(&in, &o, n);
  }
  return inPlace ? work : out;
}
} // namespace

// Both channel pairs are connected, then only channel 0 of each stays connected. The one-entry
// buffer lists are enough because channel 1 takes no buffer.
TEST(Channels, UnconnectedChannelsUseTheirScratch)
{
  auto plug = MakeTestPlug(0, "1-1 2-2");
  plug->ChangeBlockSize(4);
  plug->ConnectInputs(0, 2, false);
  plug->ConnectOutputs(0, 2, false);
  plug->ConnectInputs(0, 1, true);
  plug->ConnectOutputs(0, 1, true);

  double in0[4] = {1, 2, 3, 4};
  double out0[4] = {};
  double* ins[] = {in0};
  double* outs[] = {out0};
  plug->BindInputBuffers(0, 2, ins);
  plug->BindOutputBuffers(0, 2, outs);
  plug->RunProcessing(4);

  // Output 0 gets input 0 copied by the default processing.
  EXPECT_EQ(out0[3], 4.0);
  // Input 1 read its zeroed scratch; output 1 wrote into its own scratch.
  const OutputChannelRecord* out1 = plug->GetOutputChannel(1);
  EXPECT_EQ(*out1->mDataSlot, out1->mScratch.Get());
  EXPECT_EQ(out1->mScratch.Get()[2], 0.0);
  EXPECT_EQ(*plug->GetInputChannel(1)->mDataSlot, plug->GetInputChannel(1)->mScratch.Get());
}

TEST(Channels, UnconnectedChannelsConsumeNoBuffer)
{
  auto plug = MakeTestPlug(0, "2-2");
  plug->ChangeBlockSize(2);
  // Input 0 is unconnected and takes no buffer, so input 1 receives the first entry, a.
  plug->ConnectInputs(0, 1, false);
  double a[2] = {}, b[2] = {};
  double* list[] = {a, b};
  plug->BindInputBuffers(0, 2, list);
  EXPECT_EQ(*plug->GetInputChannel(1)->mDataSlot, a);
  // A range beyond the records is cut at the last one.
  plug->BindOutputBuffers(1, 50, list);
  EXPECT_EQ(*plug->GetOutputChannel(1)->mDataSlot, a);
}

// Passing the same block size keeps the scratch and its contents (the 5). A different size gives a
// fresh zeroed scratch, and the unconnected slot follows it. ClearScratch zeroes without resizing.
TEST(Channels, BlockSizeChangeZeroesScratchOnlyOnChange)
{
  auto plug = MakeTestPlug(0, "1-1");
  plug->ConnectInputs(0, 1, false);
  plug->ChangeBlockSize(3);
  double* scratch = plug->GetInputChannel(0)->mScratch.Get();
  ASSERT_NE(scratch, nullptr);
  scratch[1] = 5.0;
  plug->ChangeBlockSize(3);
  EXPECT_EQ(plug->GetInputChannel(0)->mScratch.Get()[1], 5.0);
  plug->ChangeBlockSize(4);
  EXPECT_EQ(plug->GetInputChannel(0)->mScratch.Get()[1], 0.0);
  EXPECT_EQ(*plug->GetInputChannel(0)->mDataSlot, plug->GetInputChannel(0)->mScratch.Get());
  plug->GetInputChannel(0)->mScratch.Get()[3] = 1.0;
  plug->ClearScratch();
  EXPECT_EQ(plug->GetInputChannel(0)->mScratch.Get()[3], 0.0);
}

// The default block copies as many channels as both sides have and zeroes outputs without an
// input.
TEST(DefaultProcessing, CopiesMatchingChannelsAndSilencesTheRest)
{
  // Two inputs, one output: input 0 is copied, input 1 ignored.
  auto two = MakeTestPlug(0, "2-1");
  two->ChangeBlockSize(3);
  double a[3] = {1, 2, 3}, b[3] = {9, 9, 9}, o[3] = {};
  double* ins[] = {a, b};
  double* outs[] = {o};
  two->ProcessDouble(ins, outs, 3);
  EXPECT_EQ(o[0], 1.0);
  EXPECT_EQ(o[2], 3.0);

  // One input, two outputs: output 1 is silent.
  auto one = MakeTestPlug(0, "1-2");
  one->ChangeBlockSize(3);
  double o0[3] = {}, o1[3] = {5, 5, 5};
  double* ins1[] = {a};
  double* outs2[] = {o0, o1};
  one->ProcessDouble(ins1, outs2, 3);
  EXPECT_EQ(o0[1], 2.0);
  EXPECT_EQ(o1[0], 0.0);
  EXPECT_EQ(o1[2], 0.0);
}

// With latency 3, the first three samples are 0 and sample i equals input i - 3: reference[3] =
// input[0] = 1 and reference[199] = input[196]. Block size and in-place processing must not change
// the stream.
TEST(Bypass, DelayLineGivesTheSameStreamForAnyBlockingAndInPlace)
{
  const std::vector<double> input = Ramp(200);
  const std::vector<double> reference = BypassStream(input, 3, 64, false);
  ASSERT_EQ(reference[0], 0.0);
  ASSERT_EQ(reference[2], 0.0);
  ASSERT_EQ(reference[3], input[0]);
  ASSERT_EQ(reference[199], input[196]);
  for (int block : {1, 2, 3, 7, 200})
    EXPECT_EQ(BypassStream(input, 3, block, false), reference) << "blocks of " << block;
  EXPECT_EQ(BypassStream(input, 3, 2, true), reference) << "in place";
  EXPECT_EQ(BypassStream(input, 3, 64, true), reference) << "in place";
}

TEST(Bypass, ZeroLatencyCopies)
{
  const std::vector<double> input = Ramp(10);
  EXPECT_EQ(BypassStream(input, 0, 4, false), input);
}

// Bypass never calls ProcessBlockDouble, since mFrames stays empty, and the output equals the
// input.
TEST(Bypass, UsesTheDefaultCopyNotTheEffect)
{
  MarkingPlug plug("1-1");
  plug.ChangeBlockSize(4);
  plug.SetBypassed(true);
  double in[4] = {1, 2, 3, 4}, out[4] = {};
  double* ins[] = {in};
  double* outs[] = {out};
  plug.ProcessDouble(ins, outs, 4);
  EXPECT_TRUE(plug.mFrames.empty());
  EXPECT_EQ(out[3], 4.0);
}

// With latency 2, output 0 becomes 0, 0, 1, 2. Output 1 has no matching input and keeps its 8s.
TEST(Bypass, LatencyChangeRestartsTheLineAndDelayLeavesExtraOutputs)
{
  auto plug = MakeTestPlug(0, "1-2", 0, 2);
  plug->ChangeBlockSize(4);
  plug->SetBypassed(true);
  double in[4] = {1, 2, 3, 4}, o0[4] = {}, o1[4] = {8, 8, 8, 8};
  double* ins[] = {in};
  double* outs[] = {o0, o1};
  plug->ProcessDouble(ins, outs, 4);
  EXPECT_EQ(o0[0], 0.0);
  EXPECT_EQ(o0[2], 1.0);
  EXPECT_EQ(o1[0], 8.0); // no input for output 1: the line leaves it alone

  // The new length-1 line starts from zero, so the second block gives 0, 1, 2, 3.
  plug->ChangeLatency(1);
  ASSERT_EQ(plug->GetLatencyDelayLine()->Length(), 1);
  plug->ProcessDouble(ins, outs, 4);
  EXPECT_EQ(o0[0], 0.0); // zeroed, not the 3 and 4 still held before
  EXPECT_EQ(o0[1], 1.0);
}

// Block size 4 with 16 frames passed processes only 4 frames. out[3] holds the marker and out[4]
// keeps its 0.
TEST(BlockLimit, EntriesNeverProcessBeyondTheBlockSize)
{
  MarkingPlug plug("1-1");
  plug.ChangeBlockSize(4);
  std::vector<double> in(16, 1.0), out(16, 0.0);
  double* ins[] = {in.data()};
  double* outs[] = {out.data()};
  plug.ProcessDouble(ins, outs, 16);
  ASSERT_EQ(plug.mFrames.size(), 1u);
  EXPECT_EQ(plug.mFrames[0], 4);
  EXPECT_EQ(out[3], 7.0);
  EXPECT_EQ(out[4], 0.0);
  // A negative count still reaches the effect, but as 0 frames.
  plug.RunProcessing(-3);
  EXPECT_EQ(plug.mFrames.back(), 0);

  // Bypass with and without latency.
  for (int latency : {0, 2})
  {
    auto bypass = MakeTestPlug(0, "1-1", 0, latency);
    bypass->ChangeBlockSize(4);
    bypass->SetBypassed(true);
    std::vector<double> o(16, -1.0);
    double* bo[] = {o.data()};
    bypass->ProcessDouble(ins, bo, 16);
    EXPECT_NE(o[3], -1.0) << "latency " << latency;
    EXPECT_EQ(o[4], -1.0) << "latency " << latency;
  }
}

TEST(BlockLimit, FloatEntriesStayInsideTheScratch)
{
  // Scratch buffers hold block-size samples: a longer float call must not
  // convert beyond them (the sanitizer build catches an overrun here).
  for (bool bypassed : {false, true})
  {
    // In the bypassed run, latency 3 puts zeros in the first three samples. o1[7] still holds a
    // delayed 0.25 because the input is constant.
    auto plug = MakeTestPlug(0, "2-2", 0, bypassed ? 3 : 0);
    plug->ChangeBlockSize(8);
    plug->SetBypassed(bypassed);
    std::vector<float> i0(4096, 0.5f), i1(4096, 0.25f), o0(4096, -1.f), o1(4096, -1.f);
    float* ins[] = {i0.data(), i1.data()};
    float* outs[] = {o0.data(), o1.data()};
    plug->ProcessFloat(ins, outs, 4096);
    EXPECT_EQ(o0[8], -1.f);
    EXPECT_EQ(o1[4095], -1.f);
    EXPECT_EQ(o1[7], 0.25f);
  }
}

TEST(FloatPath, ConvertsConnectedOutputsOnly)
{
  auto plug = MakeTestPlug(0, "2-2");
  plug->ChangeBlockSize(4);
  float i0[4] = {0.5f, -0.5f, 0.25f, 1.f}, i1[4] = {1, 1, 1, 1};
  float o0[4] = {}, o1[4] = {3, 3, 3, 3};
  float* ins[] = {i0, i1};
  float* outs[] = {o0, o1};
  plug->ConnectInputs(0, 2, true);
  plug->ConnectOutputs(0, 2, true);
  plug->BindInputBuffersFloat(0, 2, ins, 4);
  plug->BindOutputBuffersFloat(0, 2, outs);
  // Output 1 is disconnected after binding, so only output 0 is converted back. Output 1's host
  // buffer keeps its 3s.
  plug->ConnectOutputs(1, 1, false);
  plug->RunProcessingFloat(4);
  EXPECT_EQ(o0[1], -0.5f);
  EXPECT_EQ(o0[3], 1.f);
  EXPECT_EQ(o1[0], 3.f); // unconnected: the host buffer is not written
}

TEST(Channels, ProcessingWithoutBlockSizeTouchesNothing)
{
  // The block size is never set, so the 4 frames are not processed and out keeps its zeros.
  MarkingPlug plug("1-1");
  double in[4] = {1, 2, 3, 4}, out[4] = {};
  double* ins[] = {in};
  double* outs[] = {out};
  plug.ProcessDouble(ins, outs, 4);
  EXPECT_EQ(out[0], 0.0);
}
