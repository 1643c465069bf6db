/*
 * Runs the AudioSuite process. The constructor binds the plug-in object and sizes two pointer
 * arrays to the larger of its channel counts. On each call, RenderBuffers refills those arrays
 * from the library's ports before rendering, so the arrays are never resized.
 */
#include "IPlugProcessAS.h"

#include "IPlugRTAS.h"

IPlugProcessAS::IPlugProcessAS(int32_t chunkId) : IPlugProcess(chunkId)
{
  BindPlug();
  IPlugBase* plug = Plug();
  // Example: 2 inputs and 1 output give arrays of 2 entries; without a plug-in object they are
  // empty.
  const int nIn = plug ? plug->NInChannels() : 0;
  const int nOut = plug ? plug->NOutChannels() : 0;
  const int n = nIn > nOut ? nIn : nOut;
  mInputs.Resize(n);
  mOutputs.Resize(n);
  for (int i = 0; i < n; ++i)
    mInputs.Get()[i] = mOutputs.Get()[i] = nullptr;
}

IPlugProcessAS::~IPlugProcessAS() = default;

void IPlugProcessAS::TimeSignature(int* numerator, int* denominator)
{
  if (numerator) *numerator = 4;
  if (denominator) *denominator = 4;
}

void IPlugProcessAS::FillTimeInfo(double* samplePos, double* tempo, double* ppqPos, double* lastBar,
                                  int* numerator, int* denominator, double* cycleStart,
                                  double* cycleEnd, bool* running, bool* cycling)
{
  *samplePos = 0.0;
  *tempo = 120.0;
  *ppqPos = 0.0;
  *lastBar = 0.0;
  *numerator = 4;
  *denominator = 4;
  *cycleStart = 0.0;
  *cycleEnd = 0.0;
  *running = false;
  *cycling = false;
}

int32_t IPlugProcessAS::RenderBuffers(bool bypass)
{
  IPlugRTAS* plug = RtasPlug();
  if (!plug) return 0;
  FicAudioPort* first = GetInputPort(0);
  // The frame count is input port 0's; without that port it is 0, and the plug-in object renders
  // nothing.
  const int32_t frames = first ? first->fSampleCount : 0;
  const int n = mOutputs.GetSize();
  int nIn = 0, nOut = 0;
  for (int i = 0; i < n; ++i)
  {
    // Entries are cleared first, so a port missing on this call leaves null rather than an earlier
    // buffer; an input is taken only at an index that also has an output port.
    mInputs.Get()[i] = mOutputs.Get()[i] = nullptr;
    FicAudioPort* out = GetOutputPort(i);
    if (!out) continue;
    mOutputs.Get()[i] = out->fBuffer;
    out->fSampleCount = frames;
    ++nOut;
    if (FicAudioPort* in = GetInputPort(i))
    {
      mInputs.Get()[i] = in->fBuffer;
      in->fSampleCount = 0;
      ++nIn;
    }
  }
  (void)nIn;
  (void)nOut;
  plug->UpdateConnections(GetNumInputs(), GetNumOutputs());
  if (bypass)
    plug->BypassHostBuffers(mInputs.Get(), mOutputs.Get(), frames);
  else
    plug->ProcessHostBuffers(mInputs.Get(), mOutputs.Get(), frames);
  return frames;
}
