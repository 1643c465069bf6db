/*
 * Implements the offline test adapter. Every host notification is appended to mHostCalls in order,
 * transport queries read from mTransport, and resize requests and outgoing MIDI are recorded. The
 * two process entry points lock the plug mutex, reconnect all channels, bind the caller's buffers,
 * and then either run processing or pass through according to the bypass state checked for each
 * block.
 */
#include "TestPlugAdapter.h"

TestPlugAdapter::TestPlugAdapter(void* /*instanceInfo*/, int nParams, const char* channelIOStr,
                                 int nPresets, const char* effectName, const char* productName,
                                 const char* mfrName, int vendorVersion, int uniqueID, int mfrID,
                                 int latency, bool plugDoesMidi, bool plugDoesChunks,
                                 bool plugIsInst, int sideChainChannels)
    : IPlugBase(nParams, channelIOStr, nPresets, effectName, productName, mfrName, vendorVersion,
                uniqueID, mfrID, latency, plugDoesMidi, plugDoesChunks, plugIsInst, kAPISA),
      mSideChainChannels(sideChainChannels)
{
  // Connects every input and output channel starting from channel 0, then builds the latency delay
  // line from the latency given to the base.
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  CreateLatencyDelayLine();
}

void TestPlugAdapter::BeginInformHostOfParamChange(int paramIdx)
{
  mHostCalls.push_back({HostCall::kBeginEdit, paramIdx, 0.0});
}

void TestPlugAdapter::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  mHostCalls.push_back({HostCall::kEdit, paramIdx, normalizedValue});
}

void TestPlugAdapter::EndInformHostOfParamChange(int paramIdx)
{
  mHostCalls.push_back({HostCall::kEndEdit, paramIdx, 0.0});
}

void TestPlugAdapter::NotifyHostPresetLoaded()
{
  // A preset load concerns no single parameter, so its index is recorded as -1.
  mHostCalls.push_back({HostCall::kPresetLoaded, -1, 0.0});
}

int TestPlugAdapter::TransportSamplePosition()
{
  // The position is narrowed to int by the cast.
  return static_cast<int>(mTransport.mSamplePos);
}

double TestPlugAdapter::TransportTempo()
{
  return mTransport.mTempo;
}

void TestPlugAdapter::TransportTimeSignature(int* numerator, int* denominator)
{
  // Null out-pointers are skipped, so a caller can ask for just the numerator or just the
  // denominator.
  if (numerator) *numerator = mTransport.mNumerator;
  if (denominator) *denominator = mTransport.mDenominator;
}

void TestPlugAdapter::FillTimeInfo(TransportInfo* info)
{
  if (info) *info = mTransport;
}

void TestPlugAdapter::RequestEditorResize(int width, int height)
{
  mResizeWidth = width;
  mResizeHeight = height;
}

bool TestPlugAdapter::SendMidiToHost(IMidiEvent* msg)
{
  if (msg) mMidiSent.push_back(*msg);
  // Answers false, meaning the message was not sent, even though it was recorded.
  return false;
}

void TestPlugAdapter::ParamValueChanged(int paramIdx, bool restoring)
{
  // Takes the same mutex that the process calls hold, so a change recorded here cannot interleave
  // with a block in progress.
  WDL_MutexLock lock(&mMutex);
  mParamChanges.push_back({paramIdx, restoring});
}

void TestPlugAdapter::ProcessDouble(double** inputs, double** outputs, int nFrames)
{
  WDL_MutexLock lock(&mMutex);
  // Connections are restored on every call, so each block runs with all channels connected
  // whatever happened between calls.
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  BindInputBuffers(0, NInChannels(), inputs);
  BindOutputBuffers(0, NOutChannels(), outputs);
  // Bypass is read once per block and picks between PassThrough and RunProcessing for the whole
  // block.
  if (IsBypassed())
    PassThrough(nFrames);
  else
    RunProcessing(nFrames);
}

void TestPlugAdapter::ProcessFloat(float** inputs, float** outputs, int nFrames)
{
  WDL_MutexLock lock(&mMutex);
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  // The float input binding is given nFrames, unlike the double binding; the output binding is
  // not.
  BindInputBuffersFloat(0, NInChannels(), inputs, nFrames);
  BindOutputBuffersFloat(0, NOutChannels(), outputs);
  if (IsBypassed())
    PassThroughFloat(nFrames);
  else
    RunProcessingFloat(nFrames);
}
