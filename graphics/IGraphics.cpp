/*
 * Creates, sizes and tears down the editor surface, keeps its control list and pushes parameter
 * values into the controls. CreateDrawBitmaps has to run before anything draws. ResizeEditor drops
 * the input state, empties the control list and remakes both bitmaps at the new size, so the
 * caller has to add the controls again afterwards. Every change to the control list holds the
 * plug-in's lock, which the plug-in also holds when it calls SetControlsFromParam or the other
 * pushes. Bitmap strips come from the process-wide cache, and the platform loader runs only on a
 * miss.
 */
#include "IGraphics.h"

#include "IBitmapControl.h"
#include "IControl.h"
#include "IGraphicsCaches.h"
#include "IPlugBase.h"
#include "lice/lice.h"

#include <cstdio>

// A frame rate of zero or below, including the default argument, falls back to kDefaultFPS; for
// example, 0 gives 25.
IGraphics::IGraphics(IPlugBase* plug, int width, int height, int frameRate)
    : mPlug(plug), mWidth(width), mHeight(height), mFPS(frameRate > 0 ? frameRate : kDefaultFPS)
{
}

IGraphics* IGraphics::Of(const IPlugBase* plug)
{
  // dynamic_cast gives null when the plug-in's editor surface is some other kind of
  // IEditorSurface.
  return plug ? dynamic_cast<IGraphics*>(plug->GetEditorSurface()) : nullptr;
}

IGraphics::~IGraphics()
{
  delete mKeyCatcher;
  mKeyCatcher = nullptr;
  // Deleting takes the plug-in's lock, so an audio-thread push never walks a control while it is
  // being freed.
  DeleteAllControls();
  delete mDrawBitmap;
  mDrawBitmap = nullptr;
  delete mTmpBitmap;
  mTmpBitmap = nullptr;
}

void IGraphics::CreateDrawBitmaps()
{
  // The old bitmaps are deleted first, so a second call does not leak; the temporary bitmap starts
  // as 0 x 0.
  delete mDrawBitmap;
  delete mTmpBitmap;
  mDrawBitmap = new LICE_SysBitmap(mWidth, mHeight);
  mTmpBitmap = new LICE_MemBitmap(0, 0, 4);
}

void IGraphics::ResizeEditor(int width, int height)
{
  // Nothing may keep pointing at a control that is about to go: close an
  // open text entry, end an open edit gesture, drop capture and hover.
  CancelTextEntry();
  EndEditGesture();
  mWidth = width;
  mHeight = height;
  // The value -1 marks the mouse position as unknown until the next mouse event arrives.
  mMouseX = mMouseY = -1;
  mMouseCapture = -1;
  mMouseOver = -1;
  // The list is left empty, background included, and stored control indices are no longer valid.
  DeleteAllControls();
  delete mDrawBitmap;
  mDrawBitmap = nullptr;
  delete mTmpBitmap;
  mTmpBitmap = nullptr;
  CreateDrawBitmaps();
  // The host is asked for the new frame size last, once the surface already matches it.
  if (mPlug) mPlug->RequestEditorResize(width, height);
}

WDL_Mutex* IGraphics::ControlListMutex() const
{
  // Without a plug-in there is no lock to return, so this gives null.
  return mPlug ? &mPlug->GetMutex() : nullptr;
}

void IGraphics::AddBackground(int resourceId, const char* fileName)
{
  IBitmapStrip bg = LoadBitmapStrip(resourceId, fileName, 1, false);
  // The control sits at (0, 0), is bound to no parameter (-1) and takes the strip's size;
  // kMixOverwrite makes its pixels replace what lies beneath instead of blending with it.
  IControl* c = new IBitmapControl(mPlug, 0, 0, -1, bg, kMixOverwrite);
  WDL_MutexLock lock(ControlListMutex());
  // Inserting at index 0 moves every other control up by one; if the insert fails, the new control
  // is deleted rather than leaked.
  if (!mControls.Insert(0, c)) delete c;
}

int IGraphics::AddControl(IControl* control)
{
  // A null control is refused with -1 and nothing is taken over.
  if (!control) return -1;
  WDL_MutexLock lock(ControlListMutex());
  if (!mControls.Add(control))
  {
    // Ownership passes even on failure, so a caller that gets -1 must not use its pointer again.
    delete control;
    return -1;
  }
  // The index is read while the lock is still held, so it is the slot this call just filled.
  return mControls.GetSize() - 1;
}

void IGraphics::DeleteAllControls()
{
  WDL_MutexLock lock(ControlListMutex());
  mControls.Empty(true);
}

void IGraphics::SetKeyCatcher(IControl* catcher)
{
  // The previous catcher is neither deleted nor returned here; only the catcher held at
  // destruction is deleted.
  mKeyCatcher = catcher;
}

IBitmapStrip IGraphics::LoadBitmapStrip(int resourceId, const char* fileName, int frameCount,
                                        bool sideBySide)
{
  // A frame count of 0 or a negative one becomes 1.
  if (frameCount < 1) frameCount = 1;
  LICE_IBitmap* image = BitmapCache::Find(resourceId);
  if (!image)
  {
    image = LoadPlatformBitmap(resourceId, fileName);
    if (!image)
    {
      // imgResourceFound failed: the strip draws nothing, and the next load
      // of this id tries again.
#ifndef NDEBUG
      std::fprintf(stderr, "IGraphics: image %d (%s) not found\n", resourceId,
                   fileName ? fileName : "");
#endif
      // The missing image is not cached, so the next load of the same id calls the platform loader
      // again.
      return IBitmapStrip(nullptr, 0, 0, frameCount, sideBySide);
    }
    // From here the cache owns the image, and every editor that asks for this id shares it.
    BitmapCache::Add(image, resourceId);
  }
  // The strip's size is the size of the whole image; the strip itself splits it into frames.
  return IBitmapStrip(image, image->getWidth(), image->getHeight(), frameCount, sideBySide);
}

void IGraphics::SetControlsFromParam(int paramIdx, double value, bool normalized)
{
  // A plain value is converted by its parameter; for an unknown parameter nothing changes.
  if (!normalized)
  {
    IParam* param = mPlug ? mPlug->GetParam(paramIdx) : nullptr;
    if (!param) return;
    value = param->NormalizeValue(value);
  }
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
  {
    IControl* c = mControls.Get(i);
    // A control can match both as its main binding and as an auxiliary entry, and then it gets
    // both calls.
    if (c->ParamIdx() == paramIdx) c->SetValueFromParam(value);
    const int aux = c->FindAuxParam(paramIdx);
    if (aux >= 0) c->SetAuxValueFromParam(aux, value);
  }
}

// Only the main binding is checked here; auxiliary entries are not grayed.
void IGraphics::GrayControlsOfParam(int paramIdx, bool gray)
{
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
  {
    IControl* c = mControls.Get(i);
    if (c->ParamIdx() == paramIdx) c->SetGrayed(gray);
  }
}

void IGraphics::MarkAllControlsDirty()
{
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
    mControls.Get(i)->MarkDirty();
}
