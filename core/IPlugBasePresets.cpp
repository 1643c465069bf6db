// IPlugBase: the parameter state chunk, state comparison and presets.

#include "IPlugBase.h"

#include "IPlugTrace.h"
#include "ParamValueChunk.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Forwards to SerializeParamValues. FillEmptyPresets, AddDefaultPresets, LoadPreset and
// ModifyCurrentPreset all fill a preset's state through this call.
bool IPlugBase::WriteState(StateBlob* blob)
{
  return SerializeParamValues(blob);
}

// Returns the position just after the chunk, or -1 when the blob is null or cannot be read.
int IPlugBase::ReadState(const StateBlob* blob, int position)
{
  return UnserializeParams(blob, position);
}

// Under the lock, appends each parameter's current value as one double, in index order. It stops
// at the first failed put and returns false. With no parameters it writes nothing and returns
// true.
bool IPlugBase::SerializeParamValues(StateBlob* blob)
{
  if (!blob) return false;
  WDL_MutexLock lock(&mMutex);
  bool ok = true;
  for (int i = 0, n = NParams(); i < n && ok; ++i)
    ok = blob->PutDouble(GetParam(i)->Value()) && blob->Size() > 0;
  return ok;
}

int IPlugBase::UnserializeParams(const StateBlob* blob, int position)
{
  if (!blob) return -1;
  WDL_MutexLock lock(&mMutex);
  const int n = NParams();
  // Check the whole chunk first: a short or damaged chunk changes nothing.
  if (!ParamValueChunk::IsReadable(*blob, position, n)) return -1;
  // Only CheckState sets mStateCheckOnly. Setting mStateCheckAnswered tells it that this default
  // reader stepped over the chunk instead of applying it.
  if (mStateCheckOnly)
  {
    // CheckState: step over the chunk without applying it.
    mStateCheckAnswered = true;
    // This is the position after n values, so a caller can go on to read whatever follows the
    // chunk.
    return position + ParamValueChunk::Size(n);
  }
  for (int i = 0; i < n; ++i)
  {
    IParam* param = GetParam(i);
    EmitTrace("IPlugBase::UnserializeParams", __LINE__, "%d %s %f", i, param->NameText(),
              param->Value());
    double v = 0.0;
    // GetDouble returns the next read position. Each value is clamped into [mMin, mMax]; for
    // example, 1.5 for a 0..1 parameter is stored as 1.
    position = blob->GetDouble(&v, position);
    param->mValue = v < param->mMin ? param->mMin : (v > param->mMax ? param->mMax : v);
  }
  // Notifications start only after every value is stored, so a hook that reads another parameter
  // already sees the new state.
  for (int i = 0; i < n; ++i)
    ParamValueChanged(i, true);
  return position;
}

bool IPlugBase::StateEquals(const double* values, int startIdx)
{
  if (!values || startIdx < 0) return NParams() == 0;
  for (int i = 0, n = NParams(); i < n; ++i)
  {
    const float a = static_cast<float>(GetParam(i)->Value());
    const float b = static_cast<float>(values[startIdx + i]);
    // Because the test is written as a negated less-than, a NaN on either side counts as a
    // mismatch.
    if (!(std::fabs(a - b) < 0.00001f)) return false;
  }
  return true;
}

void IPlugBase::RefreshParamControls()
{
  if (!mGraphics) return;
  for (int i = 0, n = NParams(); i < n; ++i)
    mGraphics->SetControlsFromParam(i, GetParam(i)->Value(), false);
}

// Each round takes the first unfilled preset, marks it filled, names it (a null name becomes
// "Empty") and stores the current values. When no unfilled preset is left it returns, so a count
// above the free slots does no harm.
void IPlugBase::AddDefaultPresets(const char* name, int count)
{
  for (int round = 0; round < count; ++round)
  {
    PresetSlot* slot = nullptr;
    for (int i = 0, n = NPresets(); i < n && !slot; ++i)
      if (!mPresets.Get(i)->mFilled) slot = mPresets.Get(i);
    if (!slot) return;
    slot->mFilled = true;
    slot->SetName(name ? name : "Empty");
    WriteState(&slot->mState);
  }
}

// A filled preset is applied. An unfilled one instead captures the current values as "user preset
// N", where N is one more than the number of names containing that text; with two such names it
// becomes "user preset 3". Only on success does the index become current, PresetLoaded fire and
// the controls refresh.
bool IPlugBase::LoadPreset(int idx)
{
  PresetSlot* slot = GetPreset(idx);
  if (!slot) return false;

  bool ok;
  if (slot->mFilled)
  {
    // A failed read comes back as -1, so only a positive end position counts as loaded.
    ok = ReadState(&slot->mState, 0) > 0;
  }
  else
  {
    int userPresets = 0;
    for (int i = 0, n = NPresets(); i < n; ++i)
      if (std::strstr(mPresets.Get(i)->mName, "user preset")) ++userPresets;
    char name[PresetSlot::kNameSize];
    std::snprintf(name, sizeof(name), "%s %d", "user preset", userPresets + 1);
    slot->SetName(name);
    slot->mFilled = true;
    ok = WriteState(&slot->mState);
  }

  if (ok)
  {
    mCurrentPresetIdx = idx;
    PresetLoaded();
    RefreshParamControls();
  }
  return ok;
}

const char* IPlugBase::PresetName(int idx) const
{
  const PresetSlot* slot = GetPreset(idx);
  // An out-of-range index gives an empty string, never null.
  return slot ? slot->mName : "";
}
