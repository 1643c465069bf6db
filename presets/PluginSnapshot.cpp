/*
 * Captures a plug-in's parameter values, preset slots and current preset index. Restore writes the
 * values and presets back, and Matches tests whether anything differs from the capture. Names and
 * state bytes are copied into the snapshot, so later edits to the plug-in do not reach it.
 */
#include "PluginSnapshot.h"

#include "IPlugBase.h"

#include <cstring>

namespace
{
bool SameBits(double a, double b)
{
  // The comparison is bitwise: a NaN equals its own bits, and 0.0 differs from -0.0.
  return std::memcmp(&a, &b, sizeof(double)) == 0;
}

std::vector<unsigned char> BytesOf(const StateBlob& blob)
{
  const unsigned char* data = blob.Data();
  // A blob with no data gives an empty copy.
  return data ? std::vector<unsigned char>(data, data + blob.Size()) : std::vector<unsigned char>();
}
} // namespace

PluginSnapshot::PluginSnapshot(const IPlugBase& plug)
    : mCurrentPresetIdx(plug.GetCurrentPresetIdx())
{
  for (int i = 0, n = plug.NParams(); i < n; ++i)
    mValues.push_back(plug.GetParam(i)->Value());
  for (int i = 0, n = plug.NPresets(); i < n; ++i)
  {
    const PresetSlot* slot = plug.GetPreset(i);
    mPresets.push_back({slot->mFilled, slot->mName, BytesOf(slot->mState)});
  }
}

void PluginSnapshot::Restore(IPlugBase& plug) const
{
  // Only the slots that both the plug-in and the snapshot have are restored.
  for (int i = 0, n = plug.NPresets(); i < n && i < static_cast<int>(mPresets.size()); ++i)
  {
    PresetSlot* slot = plug.GetPreset(i);
    const Preset& saved = mPresets[static_cast<size_t>(i)];
    slot->mFilled = saved.mFilled;
    slot->SetName(saved.mName.c_str());
    slot->mState.Clear();
    slot->mState.PutBytes(saved.mState.data(), static_cast<int>(saved.mState.size()));
  }
  // Every value first, then the hooks, so that each hook sees the whole
  // restored state.
  std::vector<int> changed;
  for (int i = 0, n = plug.NParams(); i < n && i < static_cast<int>(mValues.size()); ++i)
  {
    IParam* param = plug.GetParam(i);
    const double v = mValues[static_cast<size_t>(i)];
    // Values that are unchanged are skipped, so their hooks do not run.
    if (SameBits(param->mValue, v)) continue;
    param->mValue = v;
    changed.push_back(i);
  }
  for (int i : changed)
    plug.ParamValueChanged(i, true);
  if (!changed.empty()) plug.RefreshParamControls();
}

bool PluginSnapshot::Matches(const IPlugBase& plug) const
{
  if (plug.GetCurrentPresetIdx() != mCurrentPresetIdx) return false;
  // The counts must agree before the loops below index both sides by the same number.
  if (plug.NParams() != static_cast<int>(mValues.size())) return false;
  if (plug.NPresets() != static_cast<int>(mPresets.size())) return false;
  for (int i = 0, n = plug.NParams(); i < n; ++i)
    if (!SameBits(plug.GetParam(i)->Value(), mValues[static_cast<size_t>(i)])) return false;
  for (int i = 0, n = plug.NPresets(); i < n; ++i)
  {
    const PresetSlot* slot = plug.GetPreset(i);
    const Preset& saved = mPresets[static_cast<size_t>(i)];
    if (slot->mFilled != saved.mFilled || saved.mName != slot->mName ||
        BytesOf(slot->mState) != saved.mState)
      return false;
  }
  return true;
}
