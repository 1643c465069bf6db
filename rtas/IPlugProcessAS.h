#pragma once
// IPlugProcessAS: the AudioSuite (offline) process. No effect type of the
// module registers it; it renders the library's audio ports through the
// plug-in object and reports a fixed transport (120 bpm, 4/4, position 0).
// Threads: RenderBuffers on the host's offline processing thread, the rest
// on its user-interface thread.

#include "IPlugProcess.h"

#include "WDL_TypedBuf.h"

class IPlugProcessAS : public IPlugProcess, public CEffectProcessAS
{
public:
  static constexpr int kMaxBlockSize = 8192;

  explicit IPlugProcessAS(int32_t chunkId);
  ~IPlugProcessAS() override;

  int MaxBlockSize() override { return kMaxBlockSize; }
  double Tempo() override { return 120.0; }
  void TimeSignature(int* numerator, int* denominator) override;
  int SamplePosition() override { return 0; }
  void FillTimeInfo(double* samplePos, double* tempo, double* ppqPos, double* lastBar,
                    int* numerator, int* denominator, double* cycleStart, double* cycleEnd,
                    bool* running, bool* cycling) override;

  // Renders the ports; answers the frames rendered.
  int32_t RenderBuffers(bool bypass) override;

  int ArraySize() const { return mInputs.GetSize(); }

private:
  // One entry per channel of the larger of the plug-in's input and output
  // counts, made once.
  WDL_TypedBuf<float*> mInputs;
  WDL_TypedBuf<float*> mOutputs;
};
