// IPlugVST3View: creation by name, the plug-in's list of views, sizes,
// resize requests, the host's parameter menu and the platform types of a
// build without a window layer.
#include "TestPlug.h"

#include "IPlugVST3View.h"

#include <gtest/gtest.h>

using namespace qvtest;

namespace
{
IPlugVST3View* MakeView(PlugHandle& h, const char* name = "editor")
{
  // The static_cast keeps null for refused names.
  return static_cast<IPlugVST3View*>(h.Controller()->createView(name));
}
} // namespace

TEST(Vst3View, OnlyTheNameEditorMakesAView)
{
  PlugHandle h;
  // The name must match exactly and case-sensitively, and null and empty names are refused.
  for (const char* name : {static_cast<const char*>(nullptr), "Editor", "edit", "editor2", ""})
    EXPECT_EQ(h.Controller()->createView(name), nullptr) << (name ? name : "null");
  // Refused names leave no entry in the plug-in's view list.
  EXPECT_EQ(h.plug->NViews(), 0);
}

TEST(Vst3View, ViewsListInCreationOrderAndLeaveOnRelease)
{
  PlugHandle h;
  IPlugVST3View* first = MakeView(h);
  IPlugVST3View* second = MakeView(h);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(h.plug->NViews(), 2);
  EXPECT_EQ(h.plug->GetView(0), first);
  // A return of 0 means that was the last reference, and the view drops out of the list. The
  // remaining view then moves to index 0.
  EXPECT_EQ(first->release(), 0u);
  EXPECT_EQ(h.plug->NViews(), 1);
  EXPECT_EQ(h.plug->GetView(0), second);
  second->release();
  EXPECT_EQ(h.plug->NViews(), 0);
}

TEST(Vst3View, ThePlugInOutlivesItsViews)
{
  // sLiveInstances counts TestEffect objects, so the test compares against the count on entry.
  const int live = TestEffect::sLiveInstances;
  auto* plug = new TestEffect;
  auto* view = static_cast<IPlugVST3View*>(plug->createView("editor"));
  ASSERT_NE(view, nullptr);
  plug->release(); // the host drops the plug-in first
  // The view keeps the plug-in alive after the host's release, and the count only drops back once
  // the view is released.
  EXPECT_EQ(TestEffect::sLiveInstances, live + 1);
  ViewRect rect{};
  EXPECT_EQ(view->getSize(&rect), kResultOk);
  view->release();
  EXPECT_EQ(TestEffect::sLiveInstances, live);
}

TEST(Vst3View, SizeIsTheEditorSurfaces)
{
  PlugHandle h;
  IPlugVST3View* view = MakeView(h);
  // The -1 fields show that getSize overwrote every member.
  ViewRect rect{-1, -1, -1, -1};
  ASSERT_EQ(view->getSize(&rect), kResultOk);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 1024);
  EXPECT_EQ(rect.bottom, 480);
  EXPECT_EQ(view->getSize(nullptr), kResultFalse);
  view->release();

  TestEffectConfig noEditor;
  noEditor.editor = false;
  PlugHandle bare(noEditor);
  // Without an editor a view is still created. It refuses sizes, platform types and attaching,
  // accepts removed, and never opens or closes an editor.
  view = MakeView(bare);
  EXPECT_EQ(view->getSize(&rect), kResultFalse);
  EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, "HWND"), kResultFalse);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(bare.plug->editorOpened + bare.plug->editorClosed, 0);
  view->release();
}

TEST(Vst3View, AttachOpensTheSurfaceAndRemoveClosesIt)
{
  PlugHandle h;
  RecordingGraphics* graphics = h.plug->Graphics();
  IPlugVST3View* view = MakeView(h);
  // The address of a local int serves as the host's parent handle; only its identity is checked.
  int parent = 0;
  // Types this platform does not support open nothing and tell nobody.
  for (FIDString type : {kPlatformTypeHWND, kPlatformTypeNSView, kPlatformTypeHIView,
                         kPlatformTypeX11EmbedWindowID, static_cast<FIDString>(nullptr)})
  {
    EXPECT_EQ(view->isPlatformTypeSupported(type), kResultFalse);
    EXPECT_EQ(view->attached(&parent, type), kResultFalse);
  }
  EXPECT_EQ(graphics->opens, 0);
  EXPECT_EQ(h.plug->editorOpened, 0);

  EXPECT_EQ(view->isPlatformTypeSupported("QvTestWindow"), kResultOk);
  EXPECT_EQ(view->attached(nullptr, "QvTestWindow"), kResultFalse); // the window failed
  EXPECT_EQ(h.plug->editorOpened, 0);
  ASSERT_EQ(view->attached(&parent, "QvTestWindow"), kResultOk);
  // The surface keeps the exact parent pointer passed to attached.
  EXPECT_EQ(graphics->NativeView(), &parent);
  EXPECT_EQ(h.plug->editorOpened, 1);

  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(h.plug->editorClosed, 1);
  EXPECT_EQ(graphics->closes, 1);
  // A second removed is harmless but does not count again.
  EXPECT_EQ(view->removed(), kResultOk); // a second removed closes nothing more
  EXPECT_EQ(h.plug->editorClosed, 1);
  view->release();
}

TEST(Vst3View, ReleasingAnAttachedViewClosesTheSurface)
{
  PlugHandle h;
  IPlugVST3View* view = MakeView(h);
  int parent = 0;
  ASSERT_EQ(view->attached(&parent, "QvTestWindow"), kResultOk);
  // Releasing an attached view must close the editor itself and clear the surface's native view.
  view->release(); // a host that never called removed
  EXPECT_EQ(h.plug->editorClosed, 1);
  EXPECT_EQ(h.plug->Graphics()->NativeView(), nullptr);
}

TEST(Vst3View, ResizeRequestsComeBackThroughOnSize)
{
  PlugHandle h;
  IPlugVST3View* view = MakeView(h);
  // ResizingFrame records each resizeView request it receives.
  auto* frame = new ResizingFrame;
  view->setFrame(frame);

  ViewRect hostSize{0, 0, 800, 400};
  EXPECT_EQ(view->onSize(&hostSize), kResultOk); // host-initiated: only stored
  EXPECT_EQ(h.plug->editorResized, 0);
  EXPECT_EQ(view->getRect().right, 800);
  // A null size is accepted and returns kResultOk.
  EXPECT_EQ(view->onSize(nullptr), kResultOk);

  // A plug-in-initiated resize goes to the frame as a request and counts as one editor resize.
  // Afterwards the view no longer expects a new size.
  h.plug->RequestEditorResize(640, 300);
  ASSERT_EQ(frame->requests.size(), 1u);
  EXPECT_EQ(frame->requests[0].right, 640);
  EXPECT_EQ(frame->requests[0].bottom, 300);
  EXPECT_EQ(h.plug->editorResized, 1);
  EXPECT_FALSE(view->IsExpectingNewSize());

  // After the frame is cleared, requests are dropped.
  view->setFrame(nullptr);
  h.plug->RequestEditorResize(10, 10); // no frame: nothing sent
  EXPECT_EQ(frame->requests.size(), 1u);
  frame->release();
  view->release();
  // With every view released, the request must be a no-op.
  h.plug->RequestEditorResize(10, 10); // no view: nothing at all
}

TEST(Vst3View, HostParameterMenuOpensOnTheFirstView)
{
  PlugHandle h;
  // With no view, the handler is never asked for a menu.
  h.plug->ShowHostParamMenu(2, 5, 6); // no view yet
  EXPECT_EQ(h.handler->menu, nullptr);

  IPlugVST3View* view = MakeView(h);
  h.plug->ShowHostParamMenu(2, 15, 25);
  ASSERT_NE(h.handler->menu, nullptr);
  EXPECT_EQ(h.handler->menuParam, 2u);
  EXPECT_EQ(h.handler->menuView, static_cast<IPlugView*>(view));
  ASSERT_EQ(h.handler->menu->popups.size(), 1u);
  EXPECT_EQ(h.handler->menu->popups[0].x, 15);
  EXPECT_EQ(h.handler->menu->popups[0].y, 25);
  // Only the handler's own reference remains after the popup.
  EXPECT_EQ(h.handler->menu->ReferenceCount(), 1u); // the plug-in released its reference

  // RecordingHandler(false) offers no menus, so nothing is recorded.
  auto* plainHandler = new RecordingHandler(false);
  h.Controller()->setComponentHandler(plainHandler);
  h.plug->ShowHostParamMenu(2, 1, 1); // the handler offers no menus
  EXPECT_EQ(plainHandler->menu, nullptr);
  h.Controller()->setComponentHandler(nullptr);
  plainHandler->release();
  view->release();
}

TEST(Vst3View, TerminateEmptiesTheListWithoutDeletingViews)
{
  PlugHandle h;
  IPlugVST3View* view = MakeView(h);
  // terminate clears the list, but the view stays usable until its own release.
  h.plug->terminate();
  EXPECT_EQ(h.plug->NViews(), 0);
  ViewRect rect{};
  EXPECT_EQ(view->getSize(&rect), kResultOk);
  view->release();
}
