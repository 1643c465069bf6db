/*
 * Framework helpers for the RTAS adapter. Preset pruning and the sample rate go straight to the
 * plug-in object. Display texts are looked up by position. A per-surface record of the last
 * clicked parameter is written by RtasParamUnderMouse and read once by RtasTakeLastClickedParam. A
 * null argument is ignored, or answers null or -1.
 */
#include "RtasFrameworkHelpers.h"

#include "IControl.h"
#include "IGraphics.h"
#include "IParam.h"
#include "IPlugBase.h"

#include <map>

namespace
{
// Stands in for the presets and control-library helpers of the framework
// until they are part of it: derived access to the preset list.
class PresetListAccess : public IPlugBase
{
public:
  static void DropEmpty(IPlugBase* plug)
  {
    // Member pointers taken through the derived class reach IPlugBase's protected preset list and
    // index on any IPlugBase object.
    auto& presets = plug->*(&PresetListAccess::mPresets);
    int& current = plug->*(&PresetListAccess::mCurrentPresetIdx);
    // Walking backwards keeps the indices not yet visited valid while entries are deleted.
    for (int i = presets.GetSize() - 1; i >= 0; --i)
      if (!presets.Get(i)->mFilled) presets.Delete(i, true);
    // Example: with 5 presets, current 4 and 2 dropped, current becomes 2; if none are left it
    // becomes 0.
    if (current >= presets.GetSize()) current = presets.GetSize() > 0 ? presets.GetSize() - 1 : 0;
  }
};

std::map<const IGraphics*, int>& LastClicked()
{
  static std::map<const IGraphics*, int> last;
  return last;
}
} // namespace

void RtasDropEmptyPresets(IPlugBase* plug)
{
  if (plug) PresetListAccess::DropEmpty(plug);
}

void RtasChangeSampleRate(IPlugBase* plug, double rate)
{
  if (plug) plug->SetSampleRate(rate);
}

const char* RtasDisplayTextAt(const IParam* param, int idx, int* value)
{
  if (!param || idx < 0 || idx >= param->DisplayTextCount()) return nullptr;
  const IParam::DisplayText& t = param->mDisplayTexts.Get()[idx];
  if (value) *value = t.mValue;
  return t.mText;
}

int RtasParamUnderMouse(IGraphics* graphics, int x, int y)
{
  if (!graphics) return -1;
  const int c = graphics->FindControlAt(x, y);
  IControl* control = graphics->GetControl(c);
  const int param = control ? control->ParamIdx() : -1;
  // A miss records -1 too, so an empty click replaces an earlier record.
  LastClicked()[graphics] = param;
  return param;
}

int RtasTakeLastClickedParam(IGraphics* graphics)
{
  auto it = LastClicked().find(graphics);
  if (it == LastClicked().end()) return -1;
  const int param = it->second;
  // The entry is erased, so a second take answers -1.
  LastClicked().erase(it);
  return param;
}
