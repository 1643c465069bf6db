// IPlugBase: operations on the preset list as a whole (filling, pruning,
// finding and rewriting presets), stepping over a state without applying it,
// and the loops that pass every parameter to a hook or to the host.
//
// Every preset that is filled holds exactly one state and every unfilled
// preset holds none, so that a later LoadPreset replaces rather than appends.

#include "IPlugBase.h"

#include "IPlugTrace.h"

#include <cstring>

void IPlugBase::FillEmptyPresets()
{
  for (int i = 0, n = NPresets(); i < n; ++i)
  {
    PresetSlot* slot = mPresets.Get(i);
    if (slot->mFilled) continue;
    slot->mFilled = true;
    slot->SetName("Empty");
    slot->mState.Clear();
    WriteState(&slot->mState);
  }
}

void IPlugBase::DropEmptyPresets()
{
  for (int i = NPresets() - 1; i >= 0; --i)
    if (!mPresets.Get(i)->mFilled) mPresets.Delete(i, true);
  const int n = NPresets();
  if (mCurrentPresetIdx >= n) mCurrentPresetIdx = n > 0 ? n - 1 : 0;
}

bool IPlugBase::LoadPresetByName(const char* name)
{
  if (!name || !name[0]) return false;
  for (int i = 0, n = NPresets(); i < n; ++i)
    if (std::strcmp(mPresets.Get(i)->mName, name) == 0) return LoadPreset(i);
  return false;
}

void IPlugBase::ModifyCurrentPreset(const char* newName)
{
  PresetSlot* slot = GetPreset(mCurrentPresetIdx);
  if (!slot) return;
  slot->mState.Clear();
  EmitTrace("IPlugBase::ModifyCurrentPreset", 0, "%d %s", mCurrentPresetIdx, slot->mName);
  WriteState(&slot->mState);
  // The preset now holds a state: an unfilled one would be given a second
  // state (and a new name) by the next LoadPreset.
  slot->mFilled = true;
  if (newName && newName[0]) slot->SetName(newName);
}

void IPlugBase::NotifyParamsChanged(bool restoring)
{
  for (int i = 0, n = NParams(); i < n; ++i)
    ParamValueChanged(i, restoring);
}

void IPlugBase::InformHostOfEveryParam()
{
  WDL_MutexLock lock(&mMutex);
  for (int i = 0, n = NParams(); i < n; ++i)
    InformHostOfParamChange(i, GetParam(i)->NormalizedValue());
}

int IPlugBase::CheckState(const StateBlob* blob, int position, bool* applied)
{
  WDL_MutexLock lock(&mMutex);
  const bool wasChecking = mStateCheckOnly;
  mStateCheckOnly = true;
  mStateCheckAnswered = false;
  const int next = ReadState(blob, position);
  // When the default reader answered, nothing was applied. A plug-in's own
  // reader may have applied the state (or part of it) whatever it answered.
  const bool stepped = mStateCheckAnswered;
  mStateCheckOnly = wasChecking;
  mStateCheckAnswered = false;
  if (applied) *applied = !stepped;
  return next;
}
