#pragma once
// PresetSlot: one preset of the plug-in object: whether it holds a state,
// its name (cut to 255 characters) and the state captured into it (normally
// a parameter state chunk). Owned by IPlugBase; used under its rules.

#include "IPlugText.h"
#include "StateBlob.h"

struct PresetSlot
{
  static constexpr int kNameSize = 256;

  PresetSlot() { CopyTextField(mName, "empty"); }
  void SetName(const char* name) { CopyTextField(mName, name); }

  bool mFilled = false;
  char mName[kNameSize] = {};
  StateBlob mState;
};
