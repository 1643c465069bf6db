// Value prompts: a popup of a parameter's display texts or an in-place text
// field, and turning the typed text back into a value.

#include "IGraphics.h"

#include "IControl.h"
#include "IParam.h"
#include "IPlugBase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

bool IsSwitchLike(const IParam& p)
{
  return p.mType == kParamEnum || p.mType == kParamBool;
}

// Reads the longest leading decimal number of text; false when there is
// none or it is not finite.
bool ParseNumber(const char* text, double& out)
{
  if (!text) return false;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  out = v;
  return true;
}

} // namespace

void IGraphics::PromptParamValue(IControl* control, IParam* param, const IRECT* rect)
{
  if (!control || !param || !rect) return;

  const int nTexts = param->DisplayTextCount();
  if (param->mType == kParamEnum || (param->mType == kParamBool && nTexts > 0))
  {
    char current[IParam::kFormatSize];
    std::vector<int> values;
    IPopupMenu menu;
    {
      WDL_MutexLock lock(mPlug ? &mPlug->GetMutex() : nullptr);
      param->FormatCurrent(current, sizeof(current));
      // One item per distinct value, in the order the texts were added; the
      // item chosen stands for its display text's value, whatever its place.
      const IParam::DisplayText* texts = param->mDisplayTexts.Get();
      for (int i = 0; i < nTexts; ++i)
      {
        bool seen = false;
        for (int v : values)
          seen = seen || v == texts[i].mValue;
        if (seen) continue;
        values.push_back(texts[i].mValue);
        const bool checked = std::strcmp(texts[i].mText, current) == 0;
        menu.InsertItem(new IPopupMenuItem(texts[i].mText, checked ? kItemChecked : 0));
      }
    }
    IPopupMenu* chosen = RunPopupMenu(menu, *rect);
    if (chosen == &menu)
    {
      const int i = chosen->GetChosenItemIdx();
      if (i >= 0 && i < static_cast<int>(values.size()))
      {
        const double normalized = param->NormalizeValue(double(values[static_cast<size_t>(i)]));
        AsEditGesture(control->ParamIdx(), [&] { control->SetValueFromEntry(normalized); });
      }
    }
    return;
  }

  char initial[64];
  {
    WDL_MutexLock lock(mPlug ? &mPlug->GetMutex() : nullptr);
    double v = param->mValue;
    if (param->mNegateDisplay) v = -v;
    if (param->mDisplayPrecision > 0)
      std::snprintf(initial, sizeof(initial), "%.*f", param->mDisplayPrecision, v);
    else
      std::snprintf(initial, sizeof(initial), "%d", static_cast<int>(v));
  }
  OpenTextEntry(control, control->GetText(), *rect, initial, param);
}

void IGraphics::ApplyEnteredText(IControl* control, IParam* param, const char* text)
{
  if (!control || !param || !text) return;
  double v = 0.0;
  if (IsSwitchLike(*param))
  {
    int found = 0;
    if (!param->ValueOfDisplayText(text, &found)) return;
    v = found;
  }
  else
  {
    if (!ParseNumber(text, v)) return;
    if (param->mNegateDisplay) v = -v;
  }
  const double normalized = param->NormalizeValue(v);
  AsEditGesture(control->ParamIdx(), [&] { control->SetValueFromEntry(normalized); });
}
