/*
 * Runs a plug-in without a host by answering the host side of IPlugBase itself. Host notifications
 * are appended to mHostCalls in call order, parameter changes to mParamChanges and MIDI to
 * mMidiSent, while transport queries answer from mTransport. ProcessDouble and ProcessFloat bind
 * the caller's buffers as an audio callback would. HostCallLog renders the records as text, and
 * GesturesBalanced checks that edit gestures pair up.
 */
#include "EffectOfflineAdapter.h"

#include <cstdio>

EffectOfflineAdapter::EffectOfflineAdapter(const IPlugDescription& description)
    : IPlugBase(description), mSideChainChannels(description.mSideChainChannels)
{
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  CreateLatencyDelayLine();
}

void EffectOfflineAdapter::BeginInformHostOfParamChange(int paramIdx)
{
  mHostCalls.push_back({HostCall::kBeginEdit, paramIdx, 0.0});
}

void EffectOfflineAdapter::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  mHostCalls.push_back({HostCall::kEdit, paramIdx, normalizedValue});
}

void EffectOfflineAdapter::EndInformHostOfParamChange(int paramIdx)
{
  mHostCalls.push_back({HostCall::kEndEdit, paramIdx, 0.0});
}

void EffectOfflineAdapter::NotifyHostPresetLoaded()
{
  mHostCalls.push_back({HostCall::kPresetLoaded, -1, 0.0});
}

void EffectOfflineAdapter::ShowHostParamMenu(int paramIdx, int x, int y)
{
  mHostCalls.push_back({HostCall::kParamMenu, paramIdx, 0.0, x, y});
}

void EffectOfflineAdapter::RequestEditorResize(int width, int height)
{
  mResizeWidth = width;
  mResizeHeight = height;
  // The last requested size is kept in mResizeWidth and mResizeHeight as well as logged, so a test
  // can read it directly.
  mHostCalls.push_back({HostCall::kResize, -1, 0.0, width, height});
}

bool EffectOfflineAdapter::SendMidiToHost(IMidiEvent* msg)
{
  if (msg) mMidiSent.push_back(*msg);
  // Pushes a copy of the event, so the caller keeps its own. Returning false reports that nothing
  // was delivered.
  return false;
}

void EffectOfflineAdapter::ParamValueChanged(int paramIdx, bool restoring)
{
  WDL_MutexLock lock(&mMutex);
  // Takes the plug mutex, so a record is never appended while a block is being processed.
  mParamChanges.push_back({paramIdx, restoring});
}

int EffectOfflineAdapter::TransportSamplePosition()
{
  return static_cast<int>(mTransport.mSamplePos);
}

double EffectOfflineAdapter::TransportTempo()
{
  return mTransport.mTempo;
}

void EffectOfflineAdapter::TransportTimeSignature(int* numerator, int* denominator)
{
  if (numerator) *numerator = mTransport.mNumerator;
  if (denominator) *denominator = mTransport.mDenominator;
}

void EffectOfflineAdapter::FillTimeInfo(TransportInfo* info)
{
  if (info) *info = mTransport;
}

void EffectOfflineAdapter::ProcessDouble(double** inputs, double** outputs, int nFrames)
{
  WDL_MutexLock lock(&mMutex);
  // Connections are remade on every call, so each block runs with every channel connected whatever
  // changed them in between.
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  BindInputBuffers(0, NInChannels(), inputs);
  BindOutputBuffers(0, NOutChannels(), outputs);
  if (IsBypassed())
    PassThrough(nFrames);
  else
    RunProcessing(nFrames);
}

void EffectOfflineAdapter::ProcessFloat(float** inputs, float** outputs, int nFrames)
{
  WDL_MutexLock lock(&mMutex);
  ConnectInputs(0, NInChannels(), true);
  ConnectOutputs(0, NOutChannels(), true);
  BindInputBuffersFloat(0, NInChannels(), inputs, nFrames);
  BindOutputBuffersFloat(0, NOutChannels(), outputs);
  if (IsBypassed())
    PassThroughFloat(nFrames);
  else
    RunProcessingFloat(nFrames);
}

std::vector<std::string> EffectOfflineAdapter::HostCallLog() const
{
  std::vector<std::string> log;
  for (const HostNotification& n : mHostCalls)
  {
    // snprintf cuts any line longer than 95 characters instead of overflowing the buffer; every
    // format here is far shorter.
    char text[96];
    switch (n.mCall)
    {
    case HostCall::kBeginEdit:
      std::snprintf(text, sizeof(text), "begin %d", n.mParamIdx);
      break;
    case HostCall::kEdit:
      std::snprintf(text, sizeof(text), "value %d %g", n.mParamIdx, n.mValue);
      break;
    case HostCall::kEndEdit:
      std::snprintf(text, sizeof(text), "end %d", n.mParamIdx);
      break;
    case HostCall::kPresetLoaded:
      std::snprintf(text, sizeof(text), "preset loaded");
      break;
    case HostCall::kParamMenu:
      std::snprintf(text, sizeof(text), "menu %d %d %d", n.mParamIdx, n.mX, n.mY);
      break;
    case HostCall::kResize:
      std::snprintf(text, sizeof(text), "resize %d %d", n.mX, n.mY);
      break;
    }
    log.push_back(text);
  }
  return log;
}

std::vector<std::string> EffectOfflineAdapter::TakeHostCallLog()
{
  std::vector<std::string> log = HostCallLog();
  // Clears only the host notifications; parameter changes, MIDI events and the preset count are
  // kept.
  mHostCalls.clear();
  return log;
}

bool EffectOfflineAdapter::GesturesBalanced() const
{
  // -1 means no gesture is open. Begin 3, value 3, end 3 is balanced. Begin 3, begin 4 fails as
  // nested, and begin 3, end 5 fails as mismatched. Value notifications are ignored.
  int open = -1;
  for (const HostNotification& n : mHostCalls)
  {
    if (n.mCall == HostCall::kBeginEdit)
    {
      if (open >= 0) return false;
      open = n.mParamIdx;
    }
    else if (n.mCall == HostCall::kEndEdit)
    {
      if (open != n.mParamIdx) return false;
      open = -1;
    }
  }
  // A gesture still open at the end of the records also fails.
  return open < 0;
}
