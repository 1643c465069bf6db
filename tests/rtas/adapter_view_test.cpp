// The Pro Tools view and the custom editor over the window stand-in:
// geometry, lifetime, window-class counting, failures and resizing.
#include "AdapterFixture.h"

#include "CustomUIWindow.h"
#include "EditorInterface.h"
#include "HeadlessHostWindow.h"
#include "IControl.h"
#include "IPlugCustomUI.h"
#include "IPlugDigiView.h"
#include "IPlugGroup.h"

#include <cstring>

namespace
{
// A control that paints nothing and reports success. Its 300 by 200 rect matches the extent the
// tests below expect of the editor and of its child window.
class BlankControl : public IControl
{
public:
  explicit BlankControl(IPlugBase* plug) : IControl(plug, IRECT(0, 0, 300, 200)) {}
  bool Paint(IGraphics&) override { return true; }
};

// A fixture over RtasAdapter. SetUp runs the base setup before registering the Digi view type.
// TearDown clears the registry only after the base teardown, so each test starts with just the
// type this SetUp registers.
class RtasView : public RtasAdapter
{
protected:
  void SetUp() override
  {
    RtasAdapter::SetUp();
    ViewTypeRegistry::Register(kDigiViewTypeName, &NewDigiView);
    // A control whose repaints the redraw tests can see.
    IGraphics::Of(plug)->AddControl(new BlankControl(plug));
  }
  void TearDown() override
  {
    RtasAdapter::TearDown();
    ViewTypeRegistry::Clear();
  }
  FicViewPort Port(HeadlessHostWindow* w) { return FicViewPort{kFicViewPortMagic, w}; }
  // The host's window outlives the process, as in a host.
  HeadlessHostWindow window;
  // Null until the process has an editor. The casts assume the editor is an IPlugCustomUI and its
  // child a HeadlessChildWindow, as the adapter creates them under the headless hooks.
  HeadlessChildWindow* Child()
  {
    auto* ui = static_cast<IPlugCustomUI*>(process->Editor());
    return ui ? static_cast<HeadlessChildWindow*>(ui->ChildWindow()) : nullptr;
  }
  // Opens the process's host view (which makes the editor) and leaves every
  // control clean, so that a redraw's repaints show.
  IGraphics* OpenHostViewWithCleanControls()
  {
    IGraphics* g = IGraphics::Of(plug);
    process->OpenHostView();
    // Draining the dirty rect and then marking each control clean leaves no repaint pending. Any
    // NeedsRepaint seen afterwards therefore comes from the redraw under test.
    IRECT dirty;
    g->CollectDirtyRect(dirty);
    for (int i = 0; i < g->NControls(); ++i)
      g->GetControl(i)->MarkClean();
    return g;
  }
};
} // namespace

TEST_F(RtasView, ViewRectIsTheEditorsExtent)
{
  FicRect r{9, 9, 9, 9};
  process->ReportViewRect(&r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(r.right, 300);
  EXPECT_NE(process->Editor(), nullptr);
}

// With the 300 by 200 editor, x is (width - 300) / 2 and y is height - 200. For 376x320 that gives
// 38 and 120. For 276x250 it gives -12 and 50, so a narrower host still centres and lets the child
// hang off both sides.
TEST_F(RtasView, ChildSitsAtTheBottomCentredOrAtZeroWhenAsWide)
{
  struct Row
  {
    int w, h, x, y;
  } rows[] = {{376, 320, 38, 120}, {300, 200, 0, 0}, {276, 250, -12, 50}};
  process->OpenHostView();
  for (const Row& r : rows)
  {
    // Each row uses a fresh host window. Detaching before it leaves scope must destroy the child,
    // so the editor opens and closes once per row: three of each in all.
    HeadlessHostWindow host;
    host.clientWidth = r.w;
    host.clientHeight = r.h;
    FicViewPort port = Port(&host);
    process->AttachHostPort(&port);
    ASSERT_NE(Child(), nullptr);
    EXPECT_EQ(Child()->x, r.x) << r.w;
    EXPECT_EQ(Child()->y, r.y) << r.w;
    EXPECT_EQ(Child()->width, 300);
    EXPECT_EQ(Child()->height, 200);
    process->AttachHostPort(nullptr);
    EXPECT_EQ(host.children, 0);
  }
  EXPECT_EQ(plug->opened, 3);
  EXPECT_EQ(plug->closed, 3);
  EXPECT_FALSE(process->HostView()->GetVisibleFlag());
}

TEST_F(RtasView, HostRedrawMarksEveryControlDirty)
{
  IGraphics* g = OpenHostViewWithCleanControls();
  // Even a 1x1 rectangle marks every control dirty, not only the controls it overlaps.
  process->HostView()->RedrawRect(FicRect{0, 0, 1, 1});
  for (int i = 0; i < g->NControls(); ++i)
    EXPECT_TRUE(g->GetControl(i)->NeedsRepaint()) << i;
}

TEST_F(RtasView, RedrawBeforeAnEditorDoesNothing)
{
  // The process's editor exists, and its own host view has it: a view not
  // given it repaints nothing, then or once it is given it.
  IGraphics* g = OpenHostViewWithCleanControls();
  // A view with no editor drops the redraw. Handing it the editor afterwards does not replay that
  // redraw.
  IPlugDigiView view;
  view.RedrawRect(FicRect{0, 0, 10, 10});
  view.SetEditor(process->Editor());
  for (int i = 0; i < g->NControls(); ++i)
    EXPECT_FALSE(g->GetControl(i)->NeedsRepaint()) << i;
}

TEST_F(RtasView, EditorOpenedAndClosedStayBalancedAcrossPortsAndDeletion)
{
  window.clientWidth = 400;
  window.clientHeight = 300;
  FicViewPort port = Port(&window);
  process->OpenHostView();
  process->AttachHostPort(&port);
  // Attaching a second time closes the first child and editor before opening new ones. That leaves
  // one child, two opens and one close.
  process->AttachHostPort(&port);
  EXPECT_EQ(window.children, 1) << "the second port replaced the child";
  EXPECT_EQ(plug->opened, 2);
  EXPECT_EQ(plug->closed, 1);
  // The process goes with the editor shown: it is closed and its child
  // destroyed first.
  delete process;
  process = nullptr;
  EXPECT_EQ(window.children, 0);
  EXPECT_FALSE(CustomUIWindow::ClassIsRegistered()) << "the last editor is gone";
}

TEST_F(RtasView, WindowClassIsRegisteredOnceAndReleasedWithTheLastEditor)
{
  // Registrations made by earlier tests are counted first, so the check below sees only this
  // test's single registration.
  const int registrations = HeadlessWindowHooks::ClassRegistrations();
  process->OpenHostView();
  IPlugProcess::SetPluginFactory(&NewCountingPlug);
  auto* second = new IPlugProcessRTAS(FicFourCC("CnPl"));
  second->InitializeEffect(44100, 1, 1);
  second->OpenHostView();
  EXPECT_EQ(HeadlessWindowHooks::ClassRegistrations(), registrations + 1);
  EXPECT_EQ(CustomUIWindow::ClassUsers(), 2);
  // Module unload while an editor still uses the class: it stays.
  CustomUIWindow::ReleaseClassAtModuleClose();
  EXPECT_TRUE(CustomUIWindow::ClassIsRegistered());
  delete second;
  EXPECT_TRUE(CustomUIWindow::ClassIsRegistered());
  delete process;
  process = nullptr;
  EXPECT_FALSE(CustomUIWindow::ClassIsRegistered());
  EXPECT_EQ(CustomUIWindow::ClassUsers(), 0);
}

TEST_F(RtasView, FailedClassRegistrationLeavesNoViewAndStillReportsTheSize)
{
  // The hook fails only the next registration. A failed open leaves neither editor nor host view
  // behind.
  HeadlessWindowHooks::FailNextClassRegistration(1407);
  EXPECT_EQ(process->OpenHostView(), nullptr);
  EXPECT_EQ(process->Editor(), nullptr);
  EXPECT_EQ(process->HostView(), nullptr);

  HeadlessWindowHooks::FailNextClassRegistration(1407);
  FicRect r{0, 0, 0, 0};
  // Even when creating the editor fails, the size query still answers 300 by 200 and leaves no
  // editor. The following query creates it.
  process->ReportViewRect(&r);
  EXPECT_EQ(r.right, 300);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(process->Editor(), nullptr);
  // The next query makes the editor.
  process->ReportViewRect(&r);
  EXPECT_NE(process->Editor(), nullptr);
  EXPECT_NE(process->OpenHostView(), nullptr);
  EXPECT_EQ(process->HostView()->Editor(), process->Editor());
}

TEST_F(RtasView, FailedChildCreationLeavesThePortUnattachedAndTheEditorClosed)
{
  process->OpenHostView();
  window.clientWidth = 400;
  window.clientHeight = 300;
  // Child creation fails. The port stays unattached and the editor is never opened, yet the same
  // port works on the next attach.
  window.failCreate = 8;
  FicViewPort port = Port(&window);
  process->AttachHostPort(&port);
  EXPECT_EQ(process->GetViewPort(), nullptr);
  EXPECT_EQ(window.children, 0);
  EXPECT_EQ(plug->opened, 0);
  EXPECT_EQ(Child(), nullptr);
  // A later port works.
  process->AttachHostPort(&port);
  EXPECT_EQ(window.children, 1);
  EXPECT_EQ(plug->opened, 1);
}

TEST_F(RtasView, ResizeHidesTheEditorAndSendsOneTokenWithoutTheSize)
{
  window.clientWidth = 400;
  window.clientHeight = 300;
  FicViewPort port = Port(&window);
  process->OpenHostView();
  process->AttachHostPort(&port);
  // A resize request to 640x480 destroys the child, closes the editor and sends exactly one
  // 38-byte token. The name sits at offsets 0 and 20, a 16-byte tag at 4, zeros at 24 to 35 and
  // the 16-bit length 38 at 36. Neither 640 nor 480 appears in it.
  plug->RequestEditorResize(640, 480);
  EXPECT_EQ(window.children, 0);
  EXPECT_EQ(plug->resized, 1);
  EXPECT_EQ(plug->closed, 1);
  ASSERT_EQ(QvDaeHostTokenCount(), 1);
  unsigned char token[64] = {};
  ASSERT_EQ(QvDaeHostLastToken(token, sizeof token), 38);
  int32_t name = 0, name2 = 0;
  std::memcpy(&name, token, 4);
  std::memcpy(&name2, token + 20, 4);
  EXPECT_EQ(name, process->TokenServiceName());
  EXPECT_EQ(name2, name);
  EXPECT_NE(name, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(token + 4), 16), "VTESSRNWNDGDcorP");
  for (int i = 24; i < 36; ++i)
    EXPECT_EQ(token[i], 0) << i;
  int16_t size = 0;
  std::memcpy(&size, token + 36, 2);
  EXPECT_EQ(size, 38);
  // A later port shows it again.
  process->AttachHostPort(&port);
  EXPECT_EQ(window.children, 1);
}

TEST_F(RtasView, CustomEditorWithoutOwnerHasNoSurface)
{
  // Clearing the remembered instance leaves this editor with no owner. Its extent is then zero,
  // showing and hiding fail, and the spare query writes 0.
  IPlugCustomUI::RememberInstance(nullptr);
  IPlugCustomUI ui(nullptr);
  int16_t l = 1, t = 1, r = 1, b = 1;
  ui.ReportExtent(&l, &t, &r, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(ui.ShowInHostWindow(nullptr, 0, 0));
  EXPECT_FALSE(ui.HideFromHostWindow());
  int32_t q = 5;
  ui.SpareQuery(0, 0, &q);
  EXPECT_EQ(q, 0);
}
