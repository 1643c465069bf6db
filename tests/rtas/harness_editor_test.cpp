// The editor as Pro Tools opens it: view rectangle, host view, ports.
// Without a window system the host window is a HeadlessHostWindow record.
#include "HarnessFixture.h"

#include "HeadlessHostWindow.h"

TEST_F(RtasHarness, ViewRectangleAndHostViewOfTheEditor)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  FicRect r = instance->ViewRect();
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 480);
  EXPECT_EQ(r.right, 1024);
  CNoResourceView* view = instance->OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Width(), 1024);
  EXPECT_EQ(view->Height(), 480);
  ASSERT_EQ(view->NumSubViews(), 1) << "\"IPlugDigiView\" is registered";
  EXPECT_EQ(view->SubView(0)->GetFrame().right, 1024);
  EXPECT_EQ(view->SubView(0)->GetFrame().bottom, 480);
}

TEST_F(RtasHarness, EditorFollowsTheHostPortWithOneChildWindow)
{
  auto a = harness.CreateInstance(kStereoType, 44100);
  auto b = harness.CreateInstance(kMonoType, 44100);
  HeadlessHostWindow window;
  window.clientWidth = 1100;
  window.clientHeight = 600;
  for (auto* instance : {a.get(), b.get()})
  {
    instance->ViewRect();
    instance->OpenView();
  }
  for (int round = 0; round < 2; ++round)
  {
    a->AttachPort(&window);
    a->AttachPort(&window); // a second port replaces the child
    EXPECT_EQ(window.children, 1);
    b->AttachPort(&window);
    EXPECT_EQ(window.children, 2);
    a->DetachPort();
    b->DetachPort();
    EXPECT_EQ(window.children, 0);
  }
  // A redraw from the host view shows no editor without a port, and makes
  // no second child window with one.
  CCustomView* view = a->Process()->GetHostView()->SubView(0);
  view->RedrawRect(FicRect{1, 2, 3, 4});
  EXPECT_EQ(window.children, 0);
  a->AttachPort(&window);
  view->RedrawRect(FicRect{1, 2, 3, 4});
  EXPECT_EQ(window.children, 1);
  a->DetachPort();
}

TEST_F(RtasHarness, ClickedControlIsNoneWithoutAShortcutClick)
{
  auto instance = harness.CreateInstance(kMonoType, 44100);
  EXPECT_EQ(instance->ClickedControl(), 0);
}
