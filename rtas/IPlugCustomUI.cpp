/*
 * Implements the RTAS custom editor. Construction acquires the shared window class,
 * ShowInHostWindow places a child window at the bottom of the host window and opens the graphics
 * view in it, and HideFromHostWindow undoes this in reverse order. The module instance is
 * remembered process-wide, so an editor built without an owner still registers the class under it.
 * mEditorOpen pairs each EditorOpened with exactly one EditorClosed.
 */
#include "IPlugCustomUI.h"

#include "CustomUIWindow.h"
#include "IGraphics.h"
#include "IPlugBase.h"
#include "IPlugProcess.h"

namespace
{
void* gRememberedInstance = nullptr;
}

void IPlugCustomUI::RememberInstance(void* instance)
{
  gRememberedInstance = instance;
}

void* IPlugCustomUI::RememberedInstance()
{
  return gRememberedInstance;
}

IPlugCustomUI::IPlugCustomUI(IPlugProcess* owner) : mOwner(owner)
{
  if (owner)
  {
    mInstance = owner->ModuleInstance();
    // Kept for editors that are later built without an owner.
    RememberInstance(mInstance);
    mPlug = owner->Plug();
    mGraphics = owner->Graphics();
  }
  else
  {
    mInstance = RememberedInstance();
  }
  RegisterWindowClass();
}

IPlugCustomUI::~IPlugCustomUI()
{
  // Releases only a class this editor counted, so the per-module count stays balanced.
  if (mClassAcquired) CustomUIWindow::ReleaseClass();
  mOwner = nullptr;
  mPlug = nullptr;
  mGraphics = nullptr;
}

bool IPlugCustomUI::RegisterWindowClass()
{
  if (mClassAcquired) return true;
  try
  {
    CustomUIWindow::AcquireClass(mInstance);
  }
  catch (uint32_t)
  {
    mParent = nullptr;
    throw;
  }
  mClassAcquired = true;
  return true;
}

bool IPlugCustomUI::ShowInHostWindow(void* parent, uint16_t, uint16_t)
{
  // A second port replaces the child window of the first.
  if (mChild) HideFromHostWindow();
  mParent = parent;
  if (!parent) return false;
  const int h = mExtent[3] - mExtent[1];
  const int w = mExtent[2] - mExtent[0];
  int left = 0, top = 0, right = 0, bottom = 0;
  // The result is ignored; when the rectangle cannot be read, the zeros stay.
  CustomUIWindow::ParentClientRect(parent, &left, &top, &right, &bottom);
  // Puts the child's bottom at the client bottom: e.g. a 300-high client and a 200-high editor
  // give an offset of 100. The extent comes from the last ReportExtent and is 0 by 0 before that.
  mVerticalOffset = (bottom - top) - h;
  mParentWidth = right - left;
  // Centred unless the widths match exactly, e.g. a 500-wide parent and a 400-wide editor give x =
  // 50.
  const int x = w == mParentWidth ? mExtent[0] : (mParentWidth - w) / 2;
  const int y = top + mVerticalOffset;
  try
  {
    mChild = CustomUIWindow::CreateChild(parent, x, y, w, h);
  }
  catch (uint32_t)
  {
    mParent = nullptr;
    throw;
  }

  int16_t previous = 0;
  // The plug-in's resources are active while the view opens and are restored afterwards.
  if (mOwner) previous = mOwner->UsePlugInResources();
  if (mGraphics)
  {
    mGraphics->OpenView(mChild);
    if (mPlug)
    {
      mPlug->EditorOpened();
      // Marked open only when EditorOpened was really called, so HideFromHostWindow calls
      // EditorClosed only then.
      mEditorOpen = true;
    }
  }
  if (mOwner) mOwner->RestoreResources(previous);
  return true;
}

bool IPlugCustomUI::HideFromHostWindow()
{
  if (!mChild) return false;
  if (mGraphics) mGraphics->CloseView();
  if (mEditorOpen)
  {
    mEditorOpen = false;
    if (mPlug) mPlug->EditorClosed();
  }
  // The view is closed above while its child window still exists; the window is destroyed only
  // after that.
  const bool destroyed = CustomUIWindow::DestroyChild(mChild);
  mChild = nullptr;
  mParent = nullptr;
  return destroyed;
}

void IPlugCustomUI::RepaintArea(int, int, int, int)
{
  if (mGraphics) mGraphics->MarkAllControlsDirty();
}

void IPlugCustomUI::ReportExtent(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom)
{
  mExtent[0] = 0;
  mExtent[1] = 0;
  // The width and height are cut to int16 when reported.
  mExtent[2] = mGraphics ? mGraphics->Width() : 0;
  mExtent[3] = mGraphics ? mGraphics->Height() : 0;
  if (left) *left = static_cast<int16_t>(mExtent[0]);
  if (top) *top = static_cast<int16_t>(mExtent[1]);
  if (right) *right = static_cast<int16_t>(mExtent[2]);
  if (bottom) *bottom = static_cast<int16_t>(mExtent[3]);
}

EditorInterface* NewCustomUIEditor(IPlugProcess* owner)
{
  return new IPlugCustomUI(owner);
}
