#pragma once
// PluginSnapshot: a copy of what a preset bank or program file may change in
// a plug-in object: every parameter's value, every preset's name, filled
// flag and state bytes, and the current preset index. The readers take one
// before they apply anything and put it back when they refuse an input, so
// a refusal changes nothing; tests compare snapshots. Used under the plug-in
// object's lock, by the thread that applies the input.

#include <string>
#include <vector>

class IPlugBase;

class PluginSnapshot
{
public:
  explicit PluginSnapshot(const IPlugBase& plug);

  // Puts back the parameter values and the presets; parameters whose value
  // it changed are notified with restoring set, and the editor's controls
  // are shown the values put back. The preset list must still
  // have the length it had.
  void Restore(IPlugBase& plug) const;
  // Whether the plug-in holds exactly what the snapshot holds (values
  // compared bit for bit).
  bool Matches(const IPlugBase& plug) const;

  int CurrentPresetIdx() const { return mCurrentPresetIdx; }

private:
  struct Preset
  {
    bool mFilled;
    std::string mName;
    std::vector<unsigned char> mState;
  };
  std::vector<double> mValues;
  std::vector<Preset> mPresets;
  int mCurrentPresetIdx;
};
