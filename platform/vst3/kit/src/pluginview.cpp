/*
 * Provides a basic plug-in editor view that records its size, its parent window handle and a
 * counted reference to the host's frame, and turns down the optional features. attached and
 * removed set and clear the parent handle, getSize and onSize share one stored rectangle, and
 * setFrame swaps the frame reference. isPlatformTypeSupported returns kResultFalse for every type.
 */
#include "vst3kit/pluginview.h"

namespace Steinberg
{

CPluginView::CPluginView(const ViewRect* rect)
{
  if (rect != nullptr) mRect = *rect;
}

CPluginView::~CPluginView()
{
  if (mPlugFrame != nullptr) mPlugFrame->release();
}

tresult CPluginView::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  // FUnknown is reached through IPlugView so that the cast picks a single base.
  if (UidEquals(_iid, FUnknown::iid))
  {
    addRef();
    *obj = static_cast<FUnknown*>(static_cast<IPlugView*>(this));
    return kResultOk;
  }
  if (QueryAs<IPlugView>(this, _iid, obj)) return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult CPluginView::isPlatformTypeSupported(FIDString)
{
  return kResultFalse;
}

tresult CPluginView::attached(void* parent, FIDString)
{
  mSystemWindow = parent;
  return kResultOk;
}

tresult CPluginView::removed()
{
  mSystemWindow = nullptr;
  return kResultOk;
}

tresult CPluginView::onWheel(float)
{
  return kResultFalse;
}

tresult CPluginView::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult CPluginView::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult CPluginView::getSize(ViewRect* size)
{
  if (size == nullptr) return kInvalidArgument;
  *size = mRect;
  return kResultOk;
}

tresult CPluginView::onSize(ViewRect* newSize)
{
  if (newSize != nullptr) mRect = *newSize;
  return kResultOk;
}

tresult CPluginView::onFocus(TBool)
{
  return kResultFalse;
}

tresult CPluginView::setFrame(IPlugFrame* frame)
{
  // Setting the same frame again returns early with no change in reference counts; otherwise the
  // new frame is referenced before the old one is released.
  if (frame == mPlugFrame) return kResultOk;
  if (frame != nullptr) frame->addRef();
  if (mPlugFrame != nullptr) mPlugFrame->release();
  mPlugFrame = frame;
  return kResultOk;
}

tresult CPluginView::canResize()
{
  return kResultFalse;
}

tresult CPluginView::checkSizeConstraint(ViewRect*)
{
  return kResultFalse;
}

} // namespace Steinberg
