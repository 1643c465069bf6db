/*
 * Runs the real-time process: the library calls RenderBuffers with the host's buffers, and bypass
 * is chosen per call from the library's master-bypass state.
 */
#include "IPlugProcessRTAS.h"

#include "IPlugRTAS.h"

IPlugProcessRTAS::IPlugProcessRTAS(int32_t chunkId) : IPlugProcess(chunkId)
{
  BindPlug();
}

IPlugProcessRTAS::~IPlugProcessRTAS() = default;

ComponentResult IPlugProcessRTAS::ReportAutomatable(int32_t controlIndex, int16_t* automatable)
{
  if (!automatable) return 0;
  // The master bypass is always automatable; other controls take their parameter's mCanAutomate
  // flag, or 0 without a parameter.
  if (controlIndex == kMasterBypassControl)
  {
    *automatable = 1;
    return 0;
  }
  const IParam* p = Plug() ? Plug()->GetParam(ParamOfControl(controlIndex)) : nullptr;
  *automatable = p && p->mCanAutomate ? 1 : 0;
  return 0;
}

ComponentResult IPlugProcessRTAS::ReportLatency(int32_t* samples)
{
  if (samples) *samples = Plug() ? Plug()->GetLatency() : 0;
  return 0;
}

void IPlugProcessRTAS::RenderBuffers(float** inputs, float** outputs, int32_t frames)
{
  IPlugRTAS* plug = RtasPlug();
  if (!plug) return;
  // Refreshed before every render, so a side-chain change made on the user-interface thread is
  // applied.
  plug->UpdateConnections(GetNumInputs(), GetNumOutputs());
  if (IsBypassed())
    plug->BypassHostBuffers(inputs, outputs, frames);
  else
    plug->ProcessHostBuffers(inputs, outputs, frames);
}
