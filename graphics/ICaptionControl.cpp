/*
 * Shows its parameter's formatted value as text and opens the value prompt on a button press or a
 * double click.
 */
#include "ICaptionControl.h"

#include "IGraphics.h"
#include "IParam.h"
#include "IPlugBase.h"

ICaptionControl::ICaptionControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                                 const IText& text, bool showLabel)
    : ITextControl(plug, rect, text, ""), mShowLabel(showLabel)
{
  // The base control starts with prompting disabled; a caption exists to prompt, so it turns it
  // on.
  mDisablePrompt = false;
  mParamIdx = paramIdx;
}

void ICaptionControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  if (pMod && (pMod->L || pMod->R)) PromptForValue();
}

void ICaptionControl::HandleDoubleClick(int x, int y, IMouseState* pMod)
{
  PromptForValue();
}

bool ICaptionControl::Paint(IGraphics& graphics)
{
  IParam* param = GetParam();
  if (!param)
  {
    mStr.Set("");
    return true;
  }
  char value[IParam::kFormatSize];
  {
    // Value and label are read under the plug-in's lock, since the parameter can change on the
    // audio thread.
    WDL_MutexLock lock(&mPlug->GetMutex());
    param->FormatForHost(param->Value(), false, value, true);
    mStr.Set(value);
    if (mShowLabel)
    {
      mStr.Append(" ");
      mStr.Append(param->LabelText());
    }
  }
  if (!mStr.GetLength()) return true;
  IRECT r = mRECT;
  return graphics.PaintText(mText, mStr.Get(), r);
}
