/*
 * Implements the process behaviour shared by the real-time and AudioSuite variants. The
 * constructor makes the plug-in object. BuildControls publishes the master bypass and one host
 * control per parameter, and fills the two index maps. The control, chunk and side-chain callbacks
 * then translate between host controls and parameters through those maps. MeasureChunk must run
 * before WriteChunk, which never writes past the measured size. ReadChunk restores the parameters
 * and then pushes every control value back to the host.
 */
#include "IPlugProcess.h"

#include "EditorInterface.h"
#include "IGraphics.h"
#include "IPlugRTAS.h"
#include "ParamValueChunk.h"

#include "rtaslib/CProcessGroup.h"
#include "rtaslib/DAE.h"
#include "rtaslib/RtasModule.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The factory installed by SetPluginFactory, read only in the constructor; null means
// NewRtasPluginObject is used, so a change affects later processes only.
IPlugRTAS* (*gPluginFactory)() = nullptr;
}

void IPlugProcess::SetPluginFactory(IPlugRTAS* (*factory)())
{
  gPluginFactory = factory;
}

IPlugProcess::IPlugProcess(int32_t chunkId)
    : mModuleInstance(RtasModuleInstance()), mChunkId(chunkId)
{
  // The process owns the object made here, and the destructor deletes it.
  mPlug = gPluginFactory ? gPluginFactory() : NewRtasPluginObject();
}

IPlugProcess::~IPlugProcess()
{
  // The editor is torn down before the plug-in object is deleted, so the object outlives it; the
  // direct-MIDI client is unregistered in between.
  DeleteEditor();
  mHostView = nullptr;
  _FicUnRegisterDirectMIDIClient(mDirectMidiClient);
  delete mPlug;
  mPlug = nullptr;
}

void IPlugProcess::BindPlug()
{
  // A null plug-in object is skipped, and AttachProcess itself ignores a second process.
  if (IPlugRTAS* plug = RtasPlug()) plug->AttachProcess(this);
}

IPlugRTAS* IPlugProcess::RtasPlug() const
{
  // Both the factory and NewRtasPluginObject return an IPlugRTAS, so this downcast matches what
  // mPlug holds.
  return static_cast<IPlugRTAS*>(mPlug);
}

IGraphics* IPlugProcess::Graphics()
{
  return IGraphics::Of(mPlug);
}

void IPlugProcess::BumpChangeCount()
{
  BumpControlChangeCount();
}

int IPlugProcess::HostVersion()
{
  const int v = _FicGetVersion();
  // Example: v = 0x0102 gives (0x0100 * 10 + 0x02) * 16 = (2560 + 2) * 16 = 40992.
  return ((v & 0xFF00) * 10 + (v & 0xFF)) * 16;
}

// ---- ProcessInterface ----

int32_t IPlugProcess::PushControlValue(int32_t controlIndex, int32_t value)
{
  // The local control takes the value first, so it already holds it when the library forwards it
  // to the host.
  if (CPluginControl* c = GetControl(controlIndex)) c->SetValue(value);
  return CEffectProcess::PushControlValue(controlIndex, value);
}

int32_t IPlugProcess::ReadControlValue(int32_t controlIndex, int32_t* value)
{
  return CEffectProcess::ReadControlValue(controlIndex, value);
}

int32_t IPlugProcess::ReadControlDefault(int32_t controlIndex, int32_t* value)
{
  return CEffectProcess::ReadControlDefault(controlIndex, value);
}

void IPlugProcess::SetEditor(EditorInterface* editor)
{
  mEditor = editor;
}

void IPlugProcess::BeginControlEdit(int32_t controlIndex)
{
  TouchControlTowardsHost(controlIndex);
}

void IPlugProcess::EndControlEdit(int32_t controlIndex)
{
  ReleaseControlTowardsHost(controlIndex);
}

void IPlugProcess::ServiceHostIdle()
{
  // The library's idle step runs first, then the idle pump of the current group, when there is
  // one.
  IdleStep(0);
  if (CDSPProcessGroup* group = CurrentPlugInGroup()) group->PumpIdle();
}

int16_t IPlugProcess::UsePlugInResources()
{
  return UsePlugInResFile();
}

void IPlugProcess::RestoreResources(int16_t previous)
{
  UseResFile(previous);
}

void IPlugProcess::HostIdle()
{
  CEffectProcess::HostIdle();
}

// ---- Controls ----

void IPlugProcess::BuildControls()
{
  IPlugRTAS* plug = RtasPlug();
  // Without a plug-in object no controls are built and nothing is reset.
  if (!plug) return;
  // A second initialisation keeps the controls the host already knows.
  if (NumControls() == 0)
  {
    // Added first, so the master bypass is control 1 and parameter controls follow from control 2.
    AddControl(new CPluginControl_OnOff(kMasterBypassId, "Master Bypass\nMastrByp\nMByp\nByp",
                                        false, true));
    DefineMasterBypassControlIndex(kMasterBypassControl);
    // mControlParams is indexed by control index - 1: entry 0 is the bypass (-1) and each added
    // parameter control appends its parameter. mParamControls starts at 0 (no control) for every
    // parameter and receives the index AddControl returns.
    mControlParams.assign(1, -1);
    mParamControls.assign(static_cast<size_t>(plug->NParams()), 0);
    for (int i = 0, n = plug->NParams(); i < n; ++i)
    {
      const IParam* p = plug->GetParam(i);
      // Example: parameter 3 gets identifier ParamControlIdBase + 3, even when earlier parameters
      // got no control.
      const int32_t id = ParamControlIdBase + i;
      CPluginControl* control = nullptr;
      switch (p->mType)
      {
      case kParamDouble:
        control = new CPluginControl_Linear(id, p->NameText(), p->mMin, p->mMax, p->mStep,
                                            p->mDefault, p->mCanAutomate);
        break;
      case kParamInt:
        control = new CPluginControl_Discrete(id, p->NameText(), static_cast<int32_t>(p->mMin),
                                              static_cast<int32_t>(p->mMax),
                                              static_cast<int32_t>(p->mDefault), p->mCanAutomate);
        break;
      case kParamBool:
      case kParamEnum:
        // Bool and enum parameters with display texts become list controls, one entry per text in
        // text order, with the default taken as an entry index.
        if (p->DisplayTextCount() > 0)
        {
          std::vector<std::string> texts;
          for (int t = 0; t < p->DisplayTextCount(); ++t)
            texts.emplace_back(p->DisplayTextAt(t, nullptr));
          control = new CPluginControl_List(id, p->NameText(), texts,
                                            static_cast<int32_t>(p->mDefault), p->mCanAutomate);
        }
        else
        {
          // Without texts a list would have no range; the values are the
          // parameter's integers.
          control = new CPluginControl_Discrete(id, p->NameText(), static_cast<int32_t>(p->mMin),
                                                static_cast<int32_t>(p->mMax),
                                                static_cast<int32_t>(p->mDefault), p->mCanAutomate);
        }
        break;
      // Other parameter types get no control: their mParamControls entry stays 0 and no control
      // maps back to them.
      default:
        break;
      }
      if (!control) continue;
      mParamControls[static_cast<size_t>(i)] = AddControl(control);
      mControlParams.push_back(i);
    }
  }
  // Runs on every build, repeats included, so channel counts, sample rate and processing state
  // follow the library's current settings.
  plug->UpdateConnections(GetNumInputs(), GetNumOutputs());
  plug->ChangeSampleRate(static_cast<double>(GetSampleRate()));
  plug->ResetProcessing();
}

int32_t IPlugProcess::ControlOfParam(int paramIdx) const
{
  // Out-of-range indices and parameters without a control both give 0, which no control uses.
  if (paramIdx < 0 || static_cast<size_t>(paramIdx) >= mParamControls.size()) return 0;
  return mParamControls[static_cast<size_t>(paramIdx)];
}

int IPlugProcess::ParamOfControl(int32_t controlIndex) const
{
  // Example: control 1 reads entry 0 (-1, the bypass), and control 2 reads the first parameter
  // that got a control; 0, negatives and indices past the map give -1.
  if (controlIndex < 1 || static_cast<size_t>(controlIndex) > mControlParams.size()) return -1;
  return mControlParams[static_cast<size_t>(controlIndex - 1)];
}

bool IPlugProcess::ControlValueOfParam(int paramIdx, int32_t* value) const
{
  const IParam* p = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
  CPluginControl* c = GetControl(ControlOfParam(paramIdx));
  if (!p || !c || !value) return false;
  // Discrete controls are tried before continuous ones; a control of neither kind gives false and
  // leaves *value untouched.
  if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(c))
  {
    *value = discrete->DiscreteToControl(static_cast<int32_t>(p->Value()));
    return true;
  }
  if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(c))
  {
    *value = continuous->ContinuousToControl(p->Value());
    return true;
  }
  return false;
}

bool IPlugProcess::ParamValueOfControl(int32_t controlIndex, double* value) const
{
  // Unlike ControlValueOfParam, this reads the control's current host setting and converts it back
  // to parameter units.
  if (ParamOfControl(controlIndex) < 0 || !value) return false;
  CPluginControl* c = GetControl(controlIndex);
  if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(c))
  {
    *value = static_cast<double>(discrete->GetDiscrete());
    return true;
  }
  if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(c))
  {
    *value = continuous->GetContinuous();
    return true;
  }
  return false;
}

void IPlugProcess::OnHostControlChange(int32_t controlIndex)
{
  // The master bypass belongs to no parameter and is never forwarded; unknown indices are ignored.
  if (!GetControl(controlIndex) || controlIndex == GetMasterBypassControl()) return;
  if (IPlugRTAS* plug = RtasPlug()) plug->ParamFromHostControl(controlIndex);
}

ComponentResult IPlugProcess::HighlightControl(int32_t, int16_t, int16_t)
{
  // Every highlight request succeeds and does nothing.
  return 0;
}

ComponentResult IPlugProcess::ControlIndexAt(FicPoint, int32_t* controlIndex)
{
  // The point is not used: the answer is the control of the parameter last clicked in the editor
  // surface, or 0 when there is none or no surface.
  if (!controlIndex) return 0;
  *controlIndex = 0;
  if (IGraphics* g = Graphics())
  {
    const int p = g->TakeLastClickedParam();
    if (p >= 0) *controlIndex = ControlOfParam(p);
  }
  return 0;
}

void IPlugProcess::OnSideChainAttached()
{
  // The library's handling runs first, then the plug-in object's side-chain flag is set, which
  // UpdateConnections reads before the next render.
  CEffectProcess::OnSideChainAttached();
  if (IPlugRTAS* plug = RtasPlug()) plug->SetSideChainConnected(true);
}

void IPlugProcess::OnSideChainDetached()
{
  CEffectProcess::OnSideChainDetached();
  if (IPlugRTAS* plug = RtasPlug()) plug->SetSideChainConnected(false);
}

// ---- Chunks ----

ComponentResult IPlugProcess::ChunkCount(int32_t* count)
{
  // The whole state is one chunk, identified by mChunkId.
  if (count) *count = 1;
  return 0;
}

ComponentResult IPlugProcess::ChunkIdAtIndex(int32_t index, OSType* id)
{
  // The host counts chunks from 1.
  if (index != 1 || !id) return ChunkErrorCode;
  *id = mChunkId;
  return 0;
}

bool IPlugProcess::SerializeState(StateBlob* blob)
{
  // The cap keeps the blob size plus the 56-byte header within int32, so MeasureChunk and
  // WriteChunk cannot overflow when they add the header.
  return mPlug && mPlug->WriteState(blob) && blob->Size() <= 0x7FFFFFFF - kRtasChunkHeaderSize;
}

ComponentResult IPlugProcess::MeasureChunk(OSType id, int32_t* size)
{
  if (id != mChunkId || !size) return ChunkErrorCode;
  // The state is serialised only to learn its size, which is kept in mMeasuredChunkSize. Example:
  // 80 bytes of state measure as 80 + 56 = 136.
  StateBlob blob;
  if (!SerializeState(&blob)) return ChunkErrorCode;
  *size = mMeasuredChunkSize = blob.Size() + kRtasChunkHeaderSize;
  return 0;
}

ComponentResult IPlugProcess::WriteChunk(OSType id, SFicPlugInChunk* chunk)
{
  if (id != mChunkId || !chunk) return ChunkErrorCode;
  StateBlob blob;
  if (!SerializeState(&blob)) return ChunkErrorCode;
  // The state is serialised again, so it must not have grown since MeasureChunk; before any
  // measurement the limit is 0 and every write fails.
  const int32_t size = blob.Size() + kRtasChunkHeaderSize;
  // The host made the record as large as we measured it; never more.
  if (size > mMeasuredChunkSize) return ChunkErrorCode;
  // Copied byte-wise: the size at offset 0, mChunkId at fChunkID's offset, and the state from
  // kRtasChunkHeaderSize; other header bytes stay as the host left them.
  auto* bytes = reinterpret_cast<unsigned char*>(chunk);
  std::memcpy(bytes, &size, sizeof size);
  std::memcpy(bytes + offsetof(SFicPlugInChunk, fChunkID), &mChunkId, sizeof mChunkId);
  if (blob.Size() > 0)
    std::memcpy(bytes + kRtasChunkHeaderSize, blob.Data(), static_cast<size_t>(blob.Size()));
  return 0;
}

ComponentResult IPlugProcess::ReadChunk(OSType id, SFicPlugInChunk* chunk)
{
  IPlugRTAS* plug = RtasPlug();
  if (id != mChunkId || !chunk || !plug) return ChunkErrorCode;
  // The data must hold every parameter; extra bytes are ignored.
  const int need = ParamValueChunk::Size(plug->NParams());
  int32_t size = 0;
  std::memcpy(&size, chunk, sizeof size);
  // The size field counts the header too. Example: 56 + need passes, while 56 + need - 1 fails.
  if (size < kRtasChunkHeaderSize || size - kRtasChunkHeaderSize < need) return ChunkErrorCode;
  StateBlob blob;
  // Only need bytes enter the blob, so trailing bytes never reach ReadState.
  if (need > 0 &&
      !blob.PutBytes(reinterpret_cast<const unsigned char*>(chunk) + kRtasChunkHeaderSize, need))
    return ChunkErrorCode;
  // Checked first: a chunk that cannot be read whole changes nothing.
  if (!ParamValueChunk::IsReadable(blob, 0, plug->NParams()) || plug->ReadState(&blob, 0) < 0)
    return ChunkErrorCode;
  // The editor shows the restored values whether or not the host echoes
  // the controls pushed below.
  plug->RefreshParamControls();
  // Each parameter with a control is pushed in 32-bit control units; parameters without a control
  // are skipped.
  for (int i = 0, n = plug->NParams(); i < n; ++i)
  {
    int32_t value = 0;
    if (ControlValueOfParam(i, &value)) PushControlValue(ControlOfParam(i), value);
  }
  // The counter is raised once after all pushes, not once per control.
  BumpControlChangeCount();
  return 0;
}

ComponentResult IPlugProcess::ChunkMatches(SFicPlugInChunk* chunk, bool* equal)
{
  if (!chunk || !equal) return ChunkErrorCode;
  OSType id = 0;
  int32_t size = 0;
  std::memcpy(&id,
              reinterpret_cast<const unsigned char*>(chunk) + offsetof(SFicPlugInChunk, fChunkID),
              sizeof id);
  std::memcpy(&size, chunk, sizeof size);
  // Another identifier is an error, while a record too short to hold every parameter is a
  // successful answer of not equal.
  if (id != mChunkId) return ChunkErrorCode;
  const int n = mPlug ? mPlug->NParams() : 0;
  const int need = ParamValueChunk::Size(n);
  if (size < kRtasChunkHeaderSize || size - kRtasChunkHeaderSize < need)
  {
    *equal = false;
    return 0;
  }
  // The first need bytes of data are read as n doubles and compared with the current state by the
  // plug-in object.
  std::vector<double> values(static_cast<size_t>(n));
  if (need > 0)
    std::memcpy(values.data(), reinterpret_cast<const unsigned char*>(chunk) + kRtasChunkHeaderSize,
                static_cast<size_t>(need));
  *equal = mPlug->StateEquals(values.data(), 0);
  return 0;
}
