#pragma once
// IPlugProcessRTAS: the real-time process, the one the effect types create.
// Renders the host's buffers through the plug-in object (or passes them
// through while the master bypass is on) and answers the transport with
// what a real-time process knows: nothing (tempo 0, position 0).
// Threads: RenderBuffers on the host's audio thread, the rest on its
// user-interface thread.

#include "IPlugProcess.h"

class IPlugProcessRTAS : public IPlugProcess, public CEffectProcessRTAS
{
public:
  explicit IPlugProcessRTAS(int32_t chunkId);
  ~IPlugProcessRTAS() override;

  int MaxBlockSize() override { return GetMaximumRTASQuantum(); }
  double Tempo() override { return 0.0; }
  void TimeSignature(int* numerator, int* denominator) override {}
  int SamplePosition() override { return 0; }
  void FillTimeInfo(double*, double*, double*, double*, int*, int*, double*, double*, bool*,
                    bool*) override
  {
  }

  ComponentResult ReportAutomatable(int32_t controlIndex, int16_t* automatable) override;
  ComponentResult ReportLatency(int32_t* samples) override;
  void RenderBuffers(float** inputs, float** outputs, int32_t frames) override;
};
