/*
 * Implements the host-facing side of a plug-in process. Controls live in an owned list and are
 * reached by 1-based index. A control write either goes through an attached control host (touch,
 * set, release) or is stored directly; after a store the bypass flag and the change hook are
 * updated. Chunk calls report no chunks, and latency, view rect and hit tests report zero. A
 * file-wide resource file number is swapped and restored through UsePlugInResFile and UseResFile.
 * The effect variants store rate and channel counts before BuildControls, silence outputs when
 * rendering throws, or keep growable per-index port tables.
 */
#include "rtaslib/CProcess.h"

#include "rtaslib/DAE.h"

#include <cstring>

namespace
{
int16_t gCurrentResFile = 0;
}

CProcess::CProcess()
{
  // If the reservation fails, the token name is reset to 0 rather than left holding whatever the
  // call wrote.
  if (_FicSDSReserveName(&mTokenName) != kFicNoErr) mTokenName = 0;
}

CProcess::~CProcess() = default;

void CProcess::HostIdle()
{
  IdleStep(0);
}

void CProcess::ReportViewRect(FicRect* rect)
{
  // A null rect is ignored; otherwise the reported rectangle is empty, with all four coordinates
  // 0.
  if (rect) *rect = FicRect{0, 0, 0, 0};
}

void CProcess::AttachHostPort(FicViewPort* port)
{
  SetViewPort(port);
}

ComponentResult CProcess::ReportAutomatable(int32_t controlIndex, int16_t* automatable)
{
  CPluginControl* c = GetControl(controlIndex);
  // A null out-pointer and an invalid index both give kFicParamErr, and nothing is written.
  if (!c || !automatable) return kFicParamErr;
  *automatable = c->IsAutomatable() ? 1 : 0;
  return kFicNoErr;
}

ComponentResult CProcess::ReadControlValue(int32_t controlIndex, int32_t* value)
{
  CPluginControl* c = GetControl(controlIndex);
  if (!c || !value) return kFicParamErr;
  *value = c->GetValue();
  return kFicNoErr;
}

ComponentResult CProcess::ReadControlDefault(int32_t controlIndex, int32_t* value)
{
  CPluginControl* c = GetControl(controlIndex);
  if (!c || !value) return kFicParamErr;
  *value = c->GetDefaultValue();
  return kFicNoErr;
}

ComponentResult CProcess::PushControlValue(int32_t controlIndex, int32_t value)
{
  CPluginControl* c = GetControl(controlIndex);
  if (!c) return kFicParamErr;
  // With a host attached, nothing is stored locally on this path.
  if (mControlHost)
  {
    // The host owns the value now; it answers with SetControlValueFromHost
    // when it applies it.
    mControlHost->TouchControl(controlIndex);
    // The set is bracketed between a touch and a release of the same index.
    mControlHost->SetControlValue(controlIndex, value);
    mControlHost->ReleaseControl(controlIndex);
    return kFicNoErr;
  }
  // Without a host, the value is stored and gets the same follow-up as a host-driven change.
  c->SetValue(value);
  AfterControlStored(controlIndex);
  return kFicNoErr;
}

ComponentResult CProcess::SetControlValueFromHost(int32_t controlIndex, int32_t value)
{
  CPluginControl* c = GetControl(controlIndex);
  if (!c) return kFicParamErr;
  c->SetValue(value);
  AfterControlStored(controlIndex);
  return kFicNoErr;
}

void CProcess::AfterControlStored(int32_t controlIndex)
{
  // A non-positive bypass index never matches any control. When it does match, a value above 0
  // means bypassed: 1 gives true and 0 gives false.
  if (controlIndex == mMasterBypass && mMasterBypass > 0)
    mBypassed.store(GetControl(controlIndex)->GetValue() > 0, std::memory_order_release);
  OnHostControlChange(controlIndex);
}

ComponentResult CProcess::ChunkCount(int32_t* count)
{
  // Zero chunks is why every chunk call below answers kFicChunkRangeErr.
  if (count) *count = 0;
  return kFicNoErr;
}

ComponentResult CProcess::ChunkIdAtIndex(int32_t, OSType*)
{
  return kFicChunkRangeErr;
}

ComponentResult CProcess::MeasureChunk(OSType, int32_t*)
{
  return kFicChunkRangeErr;
}

ComponentResult CProcess::WriteChunk(OSType, SFicPlugInChunk*)
{
  return kFicChunkRangeErr;
}

ComponentResult CProcess::ReadChunk(OSType, SFicPlugInChunk*)
{
  return kFicChunkRangeErr;
}

ComponentResult CProcess::ChunkMatches(SFicPlugInChunk*, bool*)
{
  return kFicChunkRangeErr;
}

ComponentResult CProcess::ReportLatency(int32_t* samples)
{
  if (samples) *samples = 0;
  return kFicNoErr;
}

ComponentResult CProcess::HighlightControl(int32_t, int16_t, int16_t)
{
  return kFicNoErr;
}

ComponentResult CProcess::ControlIndexAt(FicPoint, int32_t* controlIndex)
{
  // Every point maps to index 0, which GetControl rejects.
  if (controlIndex) *controlIndex = 0;
  return kFicNoErr;
}

CNoResourceView* CProcess::CreateHostView()
{
  // The base class makes no view, so OpenHostView then holds and returns null.
  return nullptr;
}

CPluginControl* CProcess::GetControl(int32_t controlIndex) const
{
  // With 3 controls, indexes 1 to 3 map to mControls[0] to mControls[2]; 0 and 4 give null.
  if (controlIndex < 1 || controlIndex > NumControls()) return nullptr;
  return mControls[static_cast<size_t>(controlIndex - 1)].get();
}

CNoResourceView* CProcess::OpenHostView()
{
  // The old view is destroyed before a new one is created, so at most one exists.
  CloseHostView();
  mHostView.reset(CreateHostView());
  return mHostView.get();
}

void CProcess::CloseHostView()
{
  mHostView.reset();
}

int32_t CProcess::AddControl(CPluginControl* control)
{
  // Null returns 0, which is never a valid index. Otherwise the list takes the control over and
  // the new count is its index: the first add returns 1.
  if (!control) return 0;
  mControls.emplace_back(control);
  return NumControls();
}

void CProcess::DefineMasterBypassControlIndex(int32_t controlIndex)
{
  mMasterBypass = controlIndex;
  // An invalid index leaves mBypassed unchanged.
  if (CPluginControl* c = GetControl(controlIndex)) mBypassed = c->GetValue() > 0;
}

void CProcess::TouchControlTowardsHost(int32_t controlIndex)
{
  if (mControlHost && GetControl(controlIndex)) mControlHost->TouchControl(controlIndex);
}

void CProcess::ReleaseControlTowardsHost(int32_t controlIndex)
{
  if (mControlHost && GetControl(controlIndex)) mControlHost->ReleaseControl(controlIndex);
}

int16_t CProcess::UsePlugInResFile()
{
  // The previous number is returned so the caller can restore it with UseResFile.
  int16_t previous = gCurrentResFile;
  gCurrentResFile = kPlugInResFile;
  return previous;
}

void CProcess::UseResFile(int16_t file)
{
  gCurrentResFile = file;
}

int16_t CProcess::CurrentResFile()
{
  return gCurrentResFile;
}

// ---- Effect process ----

CEffectProcess::~CEffectProcess() = default;

void CEffectProcess::InitializeEffect(int32_t sampleRate, int32_t inputs, int32_t outputs)
{
  mSampleRate = sampleRate;
  mInputs = inputs;
  mOutputs = outputs;
  // BuildControls runs last, after rate and channel counts are in place.
  BuildControls();
}

// The controls are not rebuilt here.
void CEffectProcess::SetChannelCounts(int32_t inputs, int32_t outputs)
{
  mInputs = inputs;
  mOutputs = outputs;
}

void CEffectProcess::SetSideChain(bool attached)
{
  if (attached)
    OnSideChainAttached();
  else
    OnSideChainDetached();
}

// ---- Real-time variant ----

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

bool CEffectProcessRTAS::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
  try
  {
    // Exceptions never reach the host. On a throw, each non-null output gets frames zero samples
    // and the call returns false.
    RenderBuffers(inputs, outputs, frames);
    return true;
  }
  catch (...)
  {
    for (int32_t c = 0; outputs && c < GetNumOutputs(); ++c)
      if (outputs[c] && frames > 0)
        std::memset(outputs[c], 0, sizeof(float) * static_cast<size_t>(frames));
    return false;
  }
}

int32_t CEffectProcessRTAS::GetMaximumRTASQuantum() const
{
  int32_t frames = 0;
  // kDefaultQuantum is used when the query fails or reports 0 or fewer frames.
  if (_FicGetMaxRTASBlockSize(&frames) != kFicNoErr || frames <= 0) return kDefaultQuantum;
  return frames;
}

// ---- AudioSuite variant ----

CEffectProcessAS::~CEffectProcessAS() = default;

void CEffectProcessAS::SetPort(bool input, int32_t idx, float* buffer, int32_t sampleCount)
{
  if (idx < 0) return;
  std::vector<FicAudioPort>& ports = input ? mInPorts : mOutPorts;
  // Setting idx 2 on an empty table gives 3 entries; entries 0 and 1 hold a null buffer and 0
  // samples.
  if (static_cast<size_t>(idx) >= ports.size())
    ports.resize(static_cast<size_t>(idx) + 1, FicAudioPort{nullptr, 0});
  ports[static_cast<size_t>(idx)] = FicAudioPort{buffer, sampleCount};
}

FicAudioPort* CEffectProcessAS::GetInputPort(int32_t idx)
{
  // Gaps left by SetPort have a null buffer and count as absent.
  if (idx < 0 || static_cast<size_t>(idx) >= mInPorts.size() || !mInPorts[idx].fBuffer)
    return nullptr;
  return &mInPorts[static_cast<size_t>(idx)];
}

FicAudioPort* CEffectProcessAS::GetOutputPort(int32_t idx)
{
  if (idx < 0 || static_cast<size_t>(idx) >= mOutPorts.size() || !mOutPorts[idx].fBuffer)
    return nullptr;
  return &mOutPorts[static_cast<size_t>(idx)];
}
