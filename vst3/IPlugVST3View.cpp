/*
 * Gives the host a view that opens or closes the plug-in's editor surface through the platform
 * hooks. The view holds a counted reference to the plug-in for its whole life. attached opens the
 * surface, then sets mEditorOpen and tells the core. removed, or the destructor if removed was
 * never called, tells the core first and then closes the surface. onSize reports EditorResized
 * only when the plug-in has flagged a resize request with SetExpectingNewSize.
 */
#include "IPlugVST3View.h"

#include "IGraphics.h"
#include "IPlugVST3.h"

using namespace Steinberg;

IPlugVST3View::IPlugVST3View(IPlugVST3* plug) : CPluginView(nullptr), mPlug(plug)
{
  // The reference taken here is released in the destructor.
  if (mPlug != nullptr) mPlug->addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  if (mPlug != nullptr)
  {
    // Covers hosts that destroy the view without calling removed, so the editor is still closed.
    if (mEditorOpen)
    {
      mPlug->EditorClosed();
      IPlugVST3ViewCloseEditor(IGraphics::Of(mPlug));
    }
    // The view unregisters itself before its reference is released.
    mPlug->RemoveView(this);
    mPlug->release();
  }
}

tresult IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  if (mPlug == nullptr || mPlug->GetEditorSurface() == nullptr || type == nullptr)
    return kResultFalse;
  return IPlugVST3ViewSupportsPlatformType(type) ? kResultOk : kResultFalse;
}

tresult IPlugVST3View::attached(void* parent, FIDString type)
{
  IGraphics* graphics = IGraphics::Of(mPlug);
  if (graphics == nullptr || type == nullptr || !IPlugVST3ViewSupportsPlatformType(type))
    return kResultFalse;
  if (!IPlugVST3ViewOpenEditor(graphics, parent, type)) return kResultFalse;
  mEditorOpen = true;
  mPlug->EditorOpened();
  return kResultOk;
}

tresult IPlugVST3View::removed()
{
  if (mEditorOpen)
  {
    mEditorOpen = false;
    mPlug->EditorClosed();
    IPlugVST3ViewCloseEditor(IGraphics::Of(mPlug));
  }
  return CPluginView::removed();
}

tresult IPlugVST3View::getSize(ViewRect* size)
{
  IGraphics* graphics = IGraphics::Of(mPlug);
  if (graphics == nullptr || size == nullptr) return kResultFalse;
  *size = ViewRect{0, 0, graphics->Width(), graphics->Height()};
  return kResultOk;
}

tresult IPlugVST3View::onSize(ViewRect* newSize)
{
  // A null size is accepted and has no effect.
  if (newSize == nullptr) return kResultOk;
  CPluginView::onSize(newSize);
  // Only a resize the plug-in asked for is reported; the flag is cleared so the next host resize
  // is not reported.
  if (mExpectingNewSize)
  {
    mExpectingNewSize = false;
    if (mPlug != nullptr) mPlug->EditorResized();
  }
  return kResultOk;
}
