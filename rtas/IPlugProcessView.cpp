// The process's view operations: the editor's size, the host view, the
// host's view port and resize requests. Window-system errors (thrown as
// unsigned codes by the custom editor) stop here: the host library never
// sees them.
#include "IPlugProcess.h"

#include "EditorInterface.h"
#include "IGraphics.h"
#include "IPlugBase.h"
#include "IPlugCustomUI.h"
#include "IPlugDigiView.h"

#include "rtaslib/DAE.h"
#include "rtaslib/DigiExt.h"

#include <cstring>

bool IPlugProcess::EnsureEditor()
{
  if (mEditor) return true;
  try
  {
    mEditor = NewCustomUIEditor(this);
  }
  catch (...)
  {
    mEditor = nullptr;
  }
  return mEditor != nullptr;
}

void IPlugProcess::DeleteEditor()
{
  if (mHostView) mHostView->SetEditor(nullptr);
  if (mEditor)
  {
    mEditor->HideFromHostWindow();
    delete mEditor;
    mEditor = nullptr;
  }
}

void IPlugProcess::ReportViewRect(FicRect* rect)
{
  if (!mPlug) return;
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  if (EnsureEditor())
  {
    mEditor->ReportExtent(&left, &top, &right, &bottom);
  }
  else if (IGraphics* g = Graphics())
  {
    // No editor could be made: the size is still the surface's.
    right = static_cast<int16_t>(g->Width());
    bottom = static_cast<int16_t>(g->Height());
  }
  mViewRect = FicRect{top, left, bottom, right};
  if (rect) *rect = mViewRect;
}

CNoResourceView* IPlugProcess::CreateHostView()
{
  // Whatever the library held before is gone: no stale view.
  mHostView = nullptr;
  if (!mPlug) return nullptr;
  CNoResourceView* view = nullptr;
  try
  {
    if (!mEditor)
    {
      mEditor = NewCustomUIEditor(this);
      int16_t left = 0, top = 0, right = 0, bottom = 0;
      mEditor->ReportExtent(&left, &top, &right, &bottom);
      mViewRect = FicRect{top, left, bottom, right};
    }
    view = new CNoResourceView;
    view->SetSize(mViewRect.right, mViewRect.bottom);
    CCustomView* sub =
        view->AddSubViewFromLayout(kDigiViewLayout, 0, 0, mViewRect.right, mViewRect.bottom);
    mHostView = dynamic_cast<IPlugDigiView*>(sub);
    if (mHostView) mHostView->SetEditor(mEditor);
    return view;
  }
  catch (...)
  {
    mHostView = nullptr;
    DeleteEditor();
    delete view;
    return nullptr;
  }
}

void IPlugProcess::CloseHostView()
{
  if (mHostView) mHostView->SetEditor(nullptr);
  mHostView = nullptr;
  CEffectProcess::CloseHostView();
}

void IPlugProcess::AttachHostPort(FicViewPort* port)
{
  mHostPort = port;
  SetViewPort(port);
  if (port)
  {
    if (!mEditor) return;
    try
    {
      mEditor->ShowInHostWindow(DigiExtNativeWindowFromPort(port),
                                static_cast<uint16_t>(mShowArgs[0]),
                                static_cast<uint16_t>(mShowArgs[1]));
      mEditor->RepaintArea(mViewRect.left, mViewRect.top, mViewRect.right, mViewRect.bottom);
    }
    catch (...)
    {
      // The editor could not be shown: the port stays unattached and the
      // editor closed.
      mEditor->HideFromHostWindow();
      mHostPort = nullptr;
      SetViewPort(nullptr);
    }
    return;
  }
  if (mEditor) mEditor->HideFromHostWindow();
  if (mHostView) mHostView->SetVisibleFlag(false);
}

void IPlugProcess::RequestHostResize(int, int)
{
  if (mEditor) mEditor->HideFromHostWindow();
  if (mPlug) mPlug->EditorResized();
  unsigned char token[kHostResizeTokenSize] = {};
  const int32_t name = TokenServiceName();
  const int32_t fields[] = {
      name, FicFourCC("SETV"), FicFourCC("WNRS"), FicFourCC("DGDN"), FicFourCC("Proc"), name};
  std::memcpy(token, fields, sizeof fields);
  const int16_t size = kHostResizeTokenSize;
  std::memcpy(token + 36, &size, sizeof size);
  _FicSDSDispatchToken(token);
}
