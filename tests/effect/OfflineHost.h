#pragma once

#include <memory>
#include <vector>

#include "QuabelVexmira.h"

// Planar stereo audio for the tests.
struct StereoBuffer
{
  std::vector<double> left, right;
  explicit StereoBuffer(int frames = 0) : left(frames, 0.0), right(frames, 0.0) {}
  int Frames() const { return static_cast<int>(left.size()); }
};

// Drives one effect instance the way a host does: sample rate and maximum
// block size, reset, parameter changes under the lock, and blocks through the
// core's processing entry.
class OfflineHost
{
public:
  OfflineHost(double sampleRate, int maxBlock) : mPlug(MakePluginObject())
  {
    mPlug->SetSampleRate(sampleRate);
    mPlug->ChangeBlockSize(maxBlock);
    mPlug->ResetProcessing();
  }

  QuabelVexmira& Plug() { return *mPlug; }

  // A plain value, set as a host would set it.
  void SetParam(int index, double value) { mPlug->SetParameterValueFromHost(index, value); }

  void Reset(double sampleRate)
  {
    mPlug->SetSampleRate(sampleRate);
    mPlug->ResetProcessing();
  }

  // Stereo in, stereo out, in blocks of the given sizes (cycled).
  StereoBuffer Run(StereoBuffer in, const std::vector<int>& blocks)
  {
    StereoBuffer out(in.Frames());
    size_t k = 0;
    for (int start = 0; start < in.Frames();)
    {
      const int n = std::min(blocks[k++ % blocks.size()], in.Frames() - start);
      double* ins[2] = {in.left.data() + start, in.right.data() + start};
      double* outs[2] = {out.left.data() + start, out.right.data() + start};
      WDL_MutexLock lock(&mPlug->GetMutex());
      mPlug->ConnectInputs(0, 2, true);
      mPlug->ConnectOutputs(0, 2, true);
      mPlug->BindInputBuffers(0, 2, ins);
      mPlug->BindOutputBuffers(0, 2, outs);
      mPlug->RunProcessing(n);
      start += n;
    }
    return out;
  }

  // Mono in, mono out: only the first channel of each side is connected.
  std::vector<double> RunMono(std::vector<double> in, int block)
  {
    std::vector<double> out(in.size(), 0.0);
    for (int start = 0; start < static_cast<int>(in.size()); start += block)
    {
      const int n = std::min(block, static_cast<int>(in.size()) - start);
      double* ins[1] = {in.data() + start};
      double* outs[1] = {out.data() + start};
      WDL_MutexLock lock(&mPlug->GetMutex());
      mPlug->ConnectInputs(0, 1, true);
      mPlug->ConnectInputs(1, 1, false);
      mPlug->ConnectOutputs(0, 1, true);
      mPlug->ConnectOutputs(1, 1, false);
      mPlug->BindInputBuffers(0, 2, ins);
      mPlug->BindOutputBuffers(0, 2, outs);
      mPlug->RunProcessing(n);
    }
    return out;
  }

private:
  std::unique_ptr<QuabelVexmira> mPlug;
};
