#pragma once
// IFileSelectorControl: opens the platform's file dialog when clicked and
// remembers the chosen file and folder. Its value flips between 0 and 1 on
// every dialog, chosen or cancelled, so the plug-in sees each one. While the
// dialog is open it shows its bitmap. Part of the control library
// (qv_controls). UI thread.

#include "IControl.h"
#include "WDL_String.h"

enum FileSelectorState
{
  kFileSelectorNone = 0,
  kFileSelectorSelecting = 1, // the dialog is open
  kFileSelectorDone = 2       // a dialog has closed; one repaint is owed
};

enum FileSelectorAction
{
  kFileOpen = 0,
  kFileSave = 1
};

class IFileSelectorControl : public IControl
{
public:
  // extensions: space-separated, e.g. "fxp fxb"; folder: where the dialog
  // starts.
  IFileSelectorControl(IPlugBase* plug, const IRECT& rect, int paramIdx, const IBitmapStrip& bitmap,
                       int action = kFileOpen, const char* folder = "",
                       const char* extensions = "");

  // Without an editor surface nothing happens.
  void HandleMouseDown(int x, int y, IMouseState* pMod) override;
  bool Paint(IGraphics& graphics) override;
  // Also true while a closed dialog still owes its repaint: the request holds
  // until the control is painted (MarkClean), however often the paint loop
  // asks in between.
  bool NeedsRepaint() const override;
  void MarkClean() override;

  void LastFile(WDL_String& out) const { out.Set(mFile.Get()); }
  void SetLastFile(const char* file) { mFile.Set(file ? file : ""); }
  const char* GetFolder() const { return mDir.Get(); }
  int GetState() const { return mState; }

private:
  IBitmapStrip mBitmap;
  WDL_String mDir;
  WDL_String mFile;
  WDL_String mExtensions;
  int mAction;
  int mState = kFileSelectorNone;
};
