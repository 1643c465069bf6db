// IPlugBase: channel connection, buffer binding, the processing entries,
// bypass with latency compensation and block-size and latency changes.

#include "IPlugBase.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// The channel indices first .. min(first + count, total) - 1, as [begin, end).
void ChannelRange(int first, int count, int total, int* begin, int* end)
{
  *begin = first < 0 ? 0 : first;
  // Done in long long so that first + count cannot overflow int. A negative count counts as zero.
  // For example, first 2, count 4 and total 5 give [2, 5).
  long long last = static_cast<long long>(first) + (count > 0 ? count : 0);
  *end = last < total ? static_cast<int>(last) : total;
  // Keeps the range empty when first is past total. For example, first 7 with total 5 gives [7,
  // 7), so no loop runs.
  if (*end < *begin) *end = *begin;
}

// Aims the record's slot at its own scratch, so processing still gets a valid buffer for a channel
// the host does not supply.
template <class Record> void PointAtScratch(Record* record)
{
  *record->mDataSlot = record->mScratch.Get();
}
} // namespace

// Limits a host frame count to [0, mBlockSize], the length every scratch buffer is sized to. With
// a block of 512, a count of 600 gives 512 and -3 gives 0.
int IPlugBase::ClampFrames(int nFrames) const
{
  if (nFrames < 0) return 0;
  return nFrames > mBlockSize ? mBlockSize : nFrames;
}

// Negative or unchanged sizes are ignored. Each scratch buffer is resized and zeroed, and
// unconnected channels are re-pointed because a resize can move the buffer. mBlockSize changes
// only after all the buffers do.
void IPlugBase::ChangeBlockSize(int nFrames)
{
  if (nFrames < 0 || nFrames == mBlockSize) return;
  for (int i = 0, n = NInChannels(); i < n; ++i)
  {
    InputChannelRecord* in = mInChannels.Get(i);
    in->mScratch.Resize(nFrames);
    in->mScratch.Zero();
    if (!in->mConnected) PointAtScratch(in);
  }
  for (int i = 0, n = NOutChannels(); i < n; ++i)
  {
    OutputChannelRecord* out = mOutChannels.Get(i);
    out->mScratch.Resize(nFrames);
    out->mScratch.Zero();
    if (!out->mConnected) PointAtScratch(out);
  }
  mBlockSize = nFrames;
}

// Negative latency becomes zero. The delay line's length follows, so PassThrough delays bypassed
// audio by exactly the reported latency.
void IPlugBase::ChangeLatency(int nFrames)
{
  if (nFrames < 0) nFrames = 0;
  mLatency = nFrames;
  if (mDelay) mDelay->SetLength(nFrames);
}

// A channel that is disconnected falls back to its scratch, so its slot never keeps pointing at a
// host buffer from an earlier block.
void IPlugBase::ConnectInputs(int first, int count, bool connected)
{
  int begin, end;
  ChannelRange(first, count, NInChannels(), &begin, &end);
  for (int i = begin; i < end; ++i)
  {
    InputChannelRecord* in = mInChannels.Get(i);
    in->mConnected = connected;
    if (!connected) PointAtScratch(in);
  }
}

void IPlugBase::ConnectOutputs(int first, int count, bool connected)
{
  int begin, end;
  ChannelRange(first, count, NOutChannels(), &begin, &end);
  for (int i = begin; i < end; ++i)
  {
    OutputChannelRecord* out = mOutChannels.Get(i);
    out->mConnected = connected;
    if (!connected) PointAtScratch(out);
  }
}

// buffers holds one pointer per connected channel in the range, used in order; unconnected
// channels take none. For range 0..2 with channel 1 unconnected, channel 0 gets buffers[0] and
// channel 2 gets buffers[1].
void IPlugBase::BindInputBuffers(int first, int count, double** buffers)
{
  if (!buffers) return;
  int begin, end;
  ChannelRange(first, count, NInChannels(), &begin, &end);
  for (int i = begin; i < end; ++i)
  {
    InputChannelRecord* in = mInChannels.Get(i);
    if (in->mConnected) *in->mDataSlot = *buffers++;
  }
}

// Copies up to the clamped frame count of host floats into the channel's double scratch and points
// the slot there. A null host pointer leaves the old scratch contents in place.
void IPlugBase::BindInputBuffersFloat(int first, int count, float** buffers, int nFrames)
{
  if (!buffers) return;
  nFrames = ClampFrames(nFrames);
  int begin, end;
  ChannelRange(first, count, NInChannels(), &begin, &end);
  for (int i = begin; i < end; ++i)
  {
    InputChannelRecord* in = mInChannels.Get(i);
    if (!in->mConnected) continue;
    const float* src = *buffers++;
    double* scratch = in->mScratch.Get();
    if (src && scratch)
      for (int s = 0; s < nFrames; ++s)
        scratch[s] = src[s];
    *in->mDataSlot = scratch;
  }
}

void IPlugBase::BindOutputBuffers(int first, int count, double** buffers)
{
  if (!buffers) return;
  int begin, end;
  ChannelRange(first, count, NOutChannels(), &begin, &end);
  for (int i = begin; i < end; ++i)
  {
    OutputChannelRecord* out = mOutChannels.Get(i);
    if (out->mConnected) *out->mDataSlot = *buffers++;
  }
}

// Processing writes into the channel's scratch. mFloatDest keeps the host buffer so FloatWriteBack
// or ProcessBlockAccumulate can convert the result afterwards.
void IPlugBase::BindOutputBuffersFloat(int first, int count, float** buffers)
{
  if (!buffers) return;
  int begin, end;
  ChannelRange(first, count, NOutChannels(), &begin, &end);
  for (int i = begin; i < end; ++i)
  {
    OutputChannelRecord* out = mOutChannels.Get(i);
    if (!out->mConnected) continue;
    *out->mDataSlot = out->mScratch.Get();
    out->mFloatDest = *buffers++;
  }
}

// Default processing copies each output from the input with the same index, or zeroes it when
// there is none. memmove allows in-place or overlapping buffers, and outputs beyond the input
// count get silence.
void IPlugBase::ProcessBlockDouble(double** inputs, double** outputs, int nFrames)
{
  if (!outputs || nFrames <= 0) return;
  const int nIn = NInChannels();
  for (int i = 0, n = NOutChannels(); i < n; ++i)
  {
    double* out = outputs[i];
    if (!out) continue;
    const double* in = (inputs && i < nIn) ? inputs[i] : nullptr;
    if (in)
    {
      if (in != out) std::memmove(out, in, sizeof(double) * static_cast<size_t>(nFrames));
    }
    else
    {
      std::memset(out, 0, sizeof(double) * static_cast<size_t>(nFrames));
    }
  }
}

void IPlugBase::RunProcessing(int nFrames)
{
  ProcessBlockDouble(mInData.Get(), mOutData.Get(), ClampFrames(nFrames));
}

void IPlugBase::RunProcessingFloat(int nFrames)
{
  nFrames = ClampFrames(nFrames);
  // The frame count is clamped once and passed down, so processing and write-back cover the same
  // frames.
  RunProcessing(nFrames);
  FloatWriteBack(nFrames);
}

void IPlugBase::PassThrough(int nFrames)
{
  nFrames = ClampFrames(nFrames);
  // With latency and a delay line, the input is delayed so bypassed audio lines up with the
  // reported latency. Otherwise the base copy is called by qualified name, so an override of
  // ProcessBlockDouble is not used.
  if (mLatency != 0 && mDelay)
    mDelay->Process(mInData.Get(), mOutData.Get(), nFrames);
  else
    IPlugBase::ProcessBlockDouble(mInData.Get(), mOutData.Get(), nFrames);
}

void IPlugBase::PassThroughFloat(int nFrames)
{
  nFrames = ClampFrames(nFrames);
  PassThrough(nFrames);
  FloatWriteBack(nFrames);
}

// Overwrites each connected output's host float buffer with its double data. Outputs without a
// float destination or a data pointer are skipped.
void IPlugBase::FloatWriteBack(int nFrames)
{
  for (int i = 0, n = NOutChannels(); i < n; ++i)
  {
    OutputChannelRecord* out = mOutChannels.Get(i);
    const double* src = *out->mDataSlot;
    float* dst = out->mFloatDest;
    if (!out->mConnected || !src || !dst) continue;
    // A value too small for a normal float (a decaying tail, a denormal
    // passed through) leaves as zero: the host never gets a denormal.
    for (int s = 0; s < nFrames; ++s)
      dst[s] = std::fabs(src[s]) < FLT_MIN ? 0.0f : static_cast<float>(src[s]);
  }
}

// Zeroes every scratch buffer without resizing it or re-pointing any slot.
void IPlugBase::ClearScratch()
{
  for (int i = 0, n = NInChannels(); i < n; ++i)
    mInChannels.Get(i)->mScratch.Zero();
  for (int i = 0, n = NOutChannels(); i < n; ++i)
    mOutChannels.Get(i)->mScratch.Zero();
}
