// IPlugVST3: what the editor asks of the host (host's user-interface
// thread): the views that show it, the edit gestures and values of
// parameters, the host's parameter context menu and frame resizing.
#include "IPlugVST3.h"

#include "IPlugTrace.h"
#include "IPlugVST3View.h"

#include <cstring>
#include <new>

using namespace Steinberg;
using namespace Steinberg::Vst;

// ---- Views ----

IPlugView* IPlugVST3::createView(FIDString name)
{
  // Only the name kEditorViewName makes a view, and a null name gives no view.
  if (name == nullptr || std::strcmp(name, kEditorViewName) != 0) return nullptr;
  // Allocation failure gives null to the host instead of an exception.
  auto* view = new (std::nothrow) IPlugVST3View(this);
  if (view == nullptr) return nullptr;
  // Every created view is listed; RemoveView takes it off again.
  mViews.Add(view);
  return view;
}

void IPlugVST3::RemoveView(IPlugVST3View* view)
{
  // Only the first equal entry is dropped; an unknown view changes nothing.
  const int idx = mViews.Find(view);
  if (idx >= 0) mViews.Delete(idx);
}

// ---- Edit gestures and values towards the host ----

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  EmitTrace("IPlugVST3::BeginInformHostOfParamChange", __LINE__, "%d", paramIdx);
  // The host's ParamID is the parameter index itself.
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  EmitTrace("IPlugVST3::InformHostOfParamChange", __LINE__, "%d:%f", paramIdx, normalizedValue);
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  EmitTrace("IPlugVST3::EndInformHostOfParamChange", __LINE__, "%d", paramIdx);
  endEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::ShowHostParamMenu(int paramIdx, int x, int y)
{
  IComponentHandler* handler = getComponentHandler();
  // The menu is tied to the first open view; with no view or no handler, nothing happens.
  IPlugVST3View* view = mViews.Get(0);
  if (handler == nullptr || view == nullptr) return;
  IComponentHandler3* handler3 = nullptr;
  // IComponentHandler3 is optional for hosts; without it no menu is shown. The reference taken
  // here is released at the end.
  if (handler->queryInterface(IComponentHandler3::iid, reinterpret_cast<void**>(&handler3)) !=
          kResultOk ||
      handler3 == nullptr)
    return;
  const ParamID id = static_cast<ParamID>(paramIdx);
  // The menu is released after popup returns.
  if (IContextMenu* menu = handler3->createContextMenu(static_cast<IPlugView*>(view), &id))
  {
    menu->popup(x, y);
    menu->release();
  }
  handler3->release();
}

void IPlugVST3::RequestEditorResize(int width, int height)
{
  // Only the first view's frame is asked to resize, and only while an editor surface exists.
  IPlugVST3View* view = mViews.Get(0);
  if (GetEditorSurface() == nullptr || view == nullptr) return;
  // The flag is set before resizeView, so it is already in place if the frame resizes the view
  // during that call.
  view->SetExpectingNewSize(true);
  if (IPlugFrame* frame = view->getFrame())
  {
    // ViewRect holds left, top, right and bottom, so a rectangle at the origin has right equal to
    // width and bottom equal to height.
    ViewRect rect{0, 0, width, height};
    frame->resizeView(view, &rect);
  }
}
