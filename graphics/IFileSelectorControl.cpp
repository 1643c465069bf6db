/*
 * Turns a click into a file dialog that fills mFile, and drives a three-state flag so the control
 * shows its bitmap while selecting and is repainted once after the dialog closes.
 */
#include "IFileSelectorControl.h"

#include "IGraphics.h"
#include "IPlugBase.h"

IFileSelectorControl::IFileSelectorControl(IPlugBase* plug, const IRECT& rect, int paramIdx,
                                           const IBitmapStrip& bitmap, int action,
                                           const char* folder, const char* extensions)
    : IControl(plug, rect, paramIdx, IChannelBlend(kMixAlpha, 1.0f)), mBitmap(bitmap),
      mDir(folder ? folder : ""), mExtensions(extensions ? extensions : ""), mAction(action)
{
}

void IFileSelectorControl::HandleMouseDown(int x, int y, IMouseState* pMod)
{
  IGraphics* g = IGraphics::Of(mPlug);
  if (!g) return;
  mState = kFileSelectorSelecting;
  MarkDirty();
  g->ChooseFileDialog(mFile, mAction, mDir, mExtensions.GetLength() ? mExtensions.Get() : "");
  const double v = GetValue() + 1.0;
  // 0 becomes 1, and 1 becomes 2 and wraps to 0; any value in between also lands on 0.
  SetValue(v > 1.0 ? 0.0 : v);
  mState = kFileSelectorDone;
  CommitEdit();
}

bool IFileSelectorControl::Paint(IGraphics& graphics)
{
  // Outside the dialog nothing is drawn, so the repaint owed after it shows the control without
  // the bitmap.
  if (mState == kFileSelectorSelecting) graphics.BlitBitmap(mBitmap, mRECT, 0, 0, nullptr);
  return true;
}

bool IFileSelectorControl::NeedsRepaint() const
{
  return IControl::NeedsRepaint() || mState == kFileSelectorDone;
}

void IFileSelectorControl::MarkClean()
{
  IControl::MarkClean();
  if (mState == kFileSelectorDone) mState = kFileSelectorNone;
}
