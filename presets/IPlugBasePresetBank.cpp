// IPlugBase: the preset makers and the preset bank blob.
//
// Preset bank blob, for each preset in list order: the name's length as a
// little-endian int32, the name's bytes, one byte 1 (filled) or 0, and for a
// filled preset its state bytes as its StateBlob holds them, without a
// length (a reader steps over a state by reading it the way ReadState does).

#include "IPlugBase.h"

#include "Base64.h"
#include "IPlugTrace.h"
#include "PluginSnapshot.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Marks a parameter that a named-value maker call did not name.
constexpr double kUnnamedValue = 9.999e-08;
// The longest state a base64 maker accepts.
constexpr int kMaxMadeStateBytes = 64 * 1024 * 1024;
// The longest name a preset holds.
constexpr int kMaxNameLength = PresetSlot::kNameSize - 1;

// The first unfilled preset, or null.
PresetSlot* FreePreset(IPlugBase& plug)
{
  for (int i = 0, n = plug.NPresets(); i < n; ++i)
    if (!plug.GetPreset(i)->mFilled) return plug.GetPreset(i);
  return nullptr;
}

// Gives the preset its name and marks it filled; its state is emptied, so
// that what the maker appends is its one state.
void StartFilling(PresetSlot* slot, const char* name)
{
  slot->mFilled = true;
  slot->SetName(name);
  slot->mState.Clear();
}

// A value as the parameter's kind takes it: int, enum and bool parameters
// take whole numbers (truncated towards zero).
double AsKindValue(const IParam* param, double v)
{
  const int kind = param->mType;
  if (kind == kParamBool || kind == kParamInt || kind == kParamEnum)
  {
    if (v >= 2147483647.0) return 2147483647.0;
    if (v <= -2147483648.0) return -2147483648.0;
    return static_cast<double>(static_cast<int>(v));
  }
  return v;
}
} // namespace

void IPlugBase::MakePresetFromValueList(const char* name, const double* values, int count)
{
  if (!values || count != NParams()) return;
  PresetSlot* slot = FreePreset(*this);
  if (!slot) return;
  StartFilling(slot, name);
  for (int i = 0; i < count; ++i)
  {
    const IParam* param = GetParam(i);
    const double v = std::isfinite(values[i]) ? AsKindValue(param, values[i]) : param->Value();
    slot->mState.PutDouble(v);
  }
}

void IPlugBase::MakePresetFromNamedValueList(const char* name, const NamedParamValue* pairs,
                                             int count)
{
  if (count < 0 || (count > 0 && !pairs)) return;
  PresetSlot* slot = FreePreset(*this);
  if (!slot) return;
  StartFilling(slot, name);
  const int n = NParams();
  std::vector<double> values(static_cast<size_t>(n), kUnnamedValue);
  for (int k = 0; k < count; ++k)
  {
    const int idx = pairs[k].mParamIdx;
    const double v = pairs[k].mValue;
    if (idx < 0 || idx >= n || !std::isfinite(v)) continue;
    values[static_cast<size_t>(idx)] = AsKindValue(GetParam(idx), v);
  }
  for (int i = 0; i < n; ++i)
  {
    const double v = values[static_cast<size_t>(i)];
    slot->mState.PutDouble(v == kUnnamedValue ? GetParam(i)->Value() : v);
  }
}

void IPlugBase::MakePresetFromStateBlob(const char* name, const StateBlob* state)
{
  PresetSlot* slot = FreePreset(*this);
  if (!slot) return;
  StartFilling(slot, name);
  if (state) slot->mState.PutBytes(state->Data(), state->Size());
}

void IPlugBase::MakePresetFromBlob(const char* name, const char* base64, int stateSize)
{
  if (stateSize < 0) stateSize = 0;
  if (stateSize > kMaxMadeStateBytes) return;
  std::vector<uint8_t> bytes(static_cast<size_t>(stateSize), 0);
  Base64Decode(base64, bytes.data(), stateSize);
  PresetSlot* slot = FreePreset(*this);
  if (!slot) return;
  StartFilling(slot, name);
  slot->mState.PutBytes(bytes.data(), stateSize);
}

bool IPlugBase::SerializePresets(StateBlob* blob)
{
  if (!blob) return false;
  WDL_MutexLock lock(&mMutex);
  // A filled preset whose state is not exactly one state this plug-in
  // reads (a maker given bytes of another size, say) is written unfilled:
  // the reader steps over states by reading them, so one such state would
  // make the whole blob unreadable. Checking a plug-in's own state reader
  // may apply the state, so what it changes is put back.
  const PluginSnapshot snapshot(*this);
  bool applied = false;
  bool ok = true;
  for (int i = 0, n = NPresets(); i < n; ++i)
  {
    const PresetSlot* slot = mPresets.Get(i);
    bool filled = slot->mFilled;
    if (filled)
    {
      bool readApplied = false;
      filled = CheckState(&slot->mState, 0, &readApplied) == slot->mState.Size();
      applied = applied || readApplied;
    }
    const int len = static_cast<int>(strnlen(slot->mName, kMaxNameLength));
    ok = blob->PutInt32(len) && ok;
    ok = blob->PutBytes(slot->mName, len) && ok;
    EmitTrace("IPlugBase::SerializePresets", 0, "%d %s", i, slot->mName);
    const uint8_t flag = filled ? 1 : 0;
    ok = blob->PutBytes(&flag, 1) && ok;
    if (filled) ok = blob->PutBytes(slot->mState.Data(), slot->mState.Size()) && ok;
  }
  if (applied) snapshot.Restore(*this);
  return ok;
}

int IPlugBase::UnserializePresets(const StateBlob* blob, int position)
{
  if (!blob) return -1;
  WDL_MutexLock lock(&mMutex);
  if (position < 0)
  {
    LoadPreset(mCurrentPresetIdx);
    return position;
  }
  const int size = blob->Size();
  if (position > size) return -1;

  // First walk the whole blob and check it; nothing is applied unless every
  // preset in it is whole. A plug-in with its own state reader can only be
  // stepped over by reading into it, so what it changes is put back.
  struct Entry
  {
    int mNameStart;
    int mNameLength;
    bool mFilled;
    int mStateStart;
  };
  std::vector<Entry> entries;
  const PluginSnapshot snapshot(*this);
  bool ok = true;
  bool applied = false;
  int p = position;
  for (int i = 0, n = NPresets(); i < n && p < size && ok; ++i)
  {
    int32_t len = 0;
    const int nameStart = blob->GetInt32(&len, p);
    // A negative length, one longer than a name, or one that runs past the
    // end (including the filled byte) is damage.
    ok = nameStart >= 0 && len >= 0 && len <= kMaxNameLength && len < size - nameStart;
    if (!ok) break;
    const int flagAt = nameStart + len;
    Entry entry{nameStart, len, blob->Data()[flagAt] != 0, flagAt + 1};
    p = entry.mStateStart;
    if (entry.mFilled)
    {
      bool readApplied = false;
      const int next = CheckState(blob, p, &readApplied);
      applied = applied || readApplied;
      ok = next >= p;
      p = next;
    }
    entries.push_back(entry);
  }
  if (!ok)
  {
    if (applied) snapshot.Restore(*this);
    return -1;
  }

  for (size_t i = 0; i < entries.size(); ++i)
  {
    const Entry& entry = entries[i];
    PresetSlot* slot = mPresets.Get(static_cast<int>(i));
    char name[PresetSlot::kNameSize] = {};
    std::memcpy(name, blob->Data() + entry.mNameStart, static_cast<size_t>(entry.mNameLength));
    // A preset marked unfilled holds no state, so that loading it later
    // stores exactly one.
    slot->mState.Clear();
    if (entry.mFilled && ReadState(blob, entry.mStateStart) < 0)
    {
      // The reader refused what it accepted a moment ago.
      snapshot.Restore(*this);
      return -1;
    }
    slot->SetName(name);
    EmitTrace("IPlugBase::UnserializePresets", 0, "%d %s", static_cast<int>(i), slot->mName);
    slot->mFilled = entry.mFilled;
    if (entry.mFilled) WriteState(&slot->mState);
  }
  LoadPreset(mCurrentPresetIdx);
  return p;
}
