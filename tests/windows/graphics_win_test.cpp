// The Windows editor window, driven as a host drives it: a top-level host
// window as parent, real Win32 messages, the redraw timer pumped for real.
// Needs a display (the Windows test stage runs wine inside Xvfb).
#include "IControl.h"
#include "IGraphicsWin.h"
#include "IParam.h"
#include "TestPlug.h"
#include "lice/lice.h"

#include <commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Runs the message loop (timers, paints, posted messages) until done()
// holds or timeoutMs have passed; true when it holds. What a timer tick
// brings about is awaited this way: a loaded machine may take many periods
// to deliver a tick, and a fixed pump would then look at it too early.
template <class Done> bool PumpUntil(Done done, DWORD timeoutMs = 10000)
{
  const DWORD start = GetTickCount();
  MSG msg;
  for (;;)
  {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(5);
  }
}

// Runs the message loop for a while.
void Pump(int ms)
{
  PumpUntil([] { return false; }, static_cast<DWORD>(ms));
}

// Runs the message loop through the given number of ticks of a timer of our
// own with the editor's redraw period: by then every timer set before it
// with that period has had as many chances to fire. Shows that something
// does not happen at the editor's ticks, however slowly they come.
int sTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD)
{
  ++sTicks;
}
void PumpTicks(int ticks)
{
  sTicks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, IGraphicsWin::TimerPeriod(0), CountTick);
  ASSERT_NE(timer, 0u);
  const bool ticked = PumpUntil([&] { return sTicks >= ticks; });
  KillTimer(nullptr, timer);
  EXPECT_TRUE(ticked) << "the reference timer did not tick " << ticks << " times";
}

// A control that fills its rectangle with one colour and records its input.
class Probe : public IControl
{
public:
  Probe(IPlugBase* plug, const IRECT& r, int paramIdx = -1, LICE_pixel color = LICE_RGB(0, 0, 0))
      : IControl(plug, r, paramIdx), mColor(color)
  {
  }
  bool Paint(IGraphics& g) override
  {
    ++paints;
    const IRECT& r = GetRECT();
    LICE_FillRect(g.GetDrawBitmap(), r.L, r.T, r.W(), r.H(), mColor, 1.0f, LICE_BLIT_MODE_COPY);
    return true;
  }
  void HandleMouseDown(int x, int y, IMouseState* m) override
  {
    log.push_back("down");
    IControl::HandleMouseDown(x, y, m);
  }
  void HandleMouseUp(int, int, IMouseState*) override { log.push_back("up"); }
  void HandleMouseDrag(int, int, int, int, IMouseState*) override { log.push_back("drag"); }
  void HandleWheel(int, int, IMouseState*, int notches) override
  {
    log.push_back("wheel " + std::to_string(notches));
  }
  bool HandleKeyDown(int, int, GuiKey key) override
  {
    log.push_back("key " + std::to_string(static_cast<int>(key)));
    return true;
  }
  void AcceptEnteredText(const char* text) override { log.push_back(std::string("text ") + text); }

  int paints = 0;
  std::vector<std::string> log;

private:
  LICE_pixel mColor;
};

// The host's window: a top-level window that records the keys it receives
// and, when asked, sends them straight back to the editor.
struct HostWindow
{
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
  {
    if (msg == WM_KEYDOWN || msg == WM_KEYUP)
    {
      ++keys;
      if (echoTo) SendMessageA(echoTo, msg, wp, lp);
      return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  static HWND Create(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND parent = nullptr)
  {
    static bool registered = false;
    if (!registered)
    {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "QvTestHost";
      registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "QvTestHost", "Host", style, 0, 0, 400, 300, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  static int keys;
  static HWND echoTo;
};
int HostWindow::keys = 0;
HWND HostWindow::echoTo = nullptr;

BOOL CALLBACK CountWindow(HWND, LPARAM count)
{
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

bool ClassRegistered()
{
  WNDCLASSA wc;
  return GetClassInfoA(GetModuleHandleA(nullptr), IGraphicsWin::kWindowClassName, &wc) != 0;
}

// A plug-in with an attached 200 x 100 Windows surface: a background probe
// (index 0), a probe on the gain parameter at (10, 10, 60, 40) and a free
// probe at (100, 10, 150, 40).
class WinEditorTest : public ::testing::Test
{
protected:
  explicit WinEditorTest(int api = 1) : plug(api) {}
  void SetUp() override
  {
    host = HostWindow::Create();
    ASSERT_NE(host, nullptr);
    HostWindow::keys = 0;
    HostWindow::echoTo = nullptr;
    g = new IGraphicsWin(&plug, 200, 100);
    g->SetHInstance(GetModuleHandleA(nullptr));
    bg = Add(new Probe(&plug, IRECT(0, 0, 200, 100), -1, LICE_RGB(0x20, 0x40, 0x60)));
    knob =
        Add(new Probe(&plug, IRECT(10, 10, 60, 40), TestPlug::kGain, LICE_RGB(0xf0, 0x10, 0x80)));
    free = Add(new Probe(&plug, IRECT(100, 10, 150, 40)));
    plug.AttachEditorSurface(g);
    plug.TakeHostCallLog();
  }
  void TearDown() override
  {
    g->CloseView();
    DestroyWindow(host);
  }
  template <class C> C* Add(C* c)
  {
    g->AddControl(c);
    return c;
  }
  // Opens the editor and lets the host window settle (activation, focus).
  HWND Open()
  {
    HWND w = static_cast<HWND>(g->OpenView(host));
    Pump(60);
    return w;
  }
  // Screen coordinates of an editor point (wheel messages carry them).
  LPARAM ScreenPoint(int x, int y)
  {
    RECT r;
    GetWindowRect(static_cast<HWND>(g->NativeView()), &r);
    return MAKELPARAM(r.left + x, r.top + y);
  }

  TestPlug plug;
  IGraphicsWin* g = nullptr; // owned by plug
  Probe* bg = nullptr;
  Probe* knob = nullptr;
  Probe* free = nullptr;
  HWND host = nullptr;
};

// ---- The window ---------------------------------------------------------------------

TEST_F(WinEditorTest, OpensAChildOfTheEditorSizeAndReleasesTheClassWithTheLastWindow)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(g->IsViewOpen());
  EXPECT_EQ(GetParent(w), host);
  char cls[64] = {};
  GetClassNameA(w, cls, sizeof cls);
  EXPECT_STREQ(cls, "IPlugWndClass");
  RECT cr;
  GetClientRect(w, &cr);
  EXPECT_EQ(cr.right, 200);
  EXPECT_EQ(cr.bottom, 100);
  EXPECT_STREQ(g->GraphicsApiName(), "Windows GDI");

  // A second editor of the module shares the class; it stays registered
  // until the last window closes.
  TestPlug other;
  auto* g2 = new IGraphicsWin(&other, 50, 50);
  g2->SetHInstance(GetModuleHandleA(nullptr));
  other.AttachEditorSurface(g2);
  ASSERT_NE(g2->OpenView(host), nullptr);
  g->CloseView();
  EXPECT_FALSE(g->IsViewOpen());
  EXPECT_FALSE(IsWindow(w));
  EXPECT_TRUE(ClassRegistered());
  g2->CloseView();
  EXPECT_FALSE(ClassRegistered());
}

TEST_F(WinEditorTest, ReopeningWithoutACloseKeepsOneWindowWithItsPlaceAndSize)
{
  HWND first = Open();
  ASSERT_NE(first, nullptr);
  SetWindowPos(first, nullptr, 10, 20, 150, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  HWND second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(first));
  RECT pr, r;
  GetWindowRect(host, &pr);
  GetWindowRect(second, &r);
  POINT origin = {0, 0};
  ClientToScreen(host, &origin);
  EXPECT_EQ(r.left - origin.x, 10);
  EXPECT_EQ(r.top - origin.y, 20);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 80);
  int children = 0;
  EnumChildWindows(host, CountWindow, reinterpret_cast<LPARAM>(&children));
  EXPECT_EQ(children, 1);
}

TEST_F(WinEditorTest, WindowRectLessFrameAndWindowText)
{
  IRECT r(1, 2, 3, 4);
  g->WindowRectLessFrame(&r);
  EXPECT_TRUE(r.Empty());         // no window yet
  g->SetPlugWindowText("closed"); // nothing to name, nothing happens
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  RECT wr;
  GetWindowRect(w, &wr);
  g->WindowRectLessFrame(&r);
  EXPECT_EQ(r.L, wr.left);
  EXPECT_EQ(r.T, wr.top);
  EXPECT_EQ(r.R, wr.right - 6);
  EXPECT_EQ(r.B, wr.bottom - 23);
  g->SetPlugWindowText("QuabelVexmira");
  char text[32] = {};
  GetWindowTextA(w, text, sizeof text);
  EXPECT_STREQ(text, "QuabelVexmira");
}

// A host may destroy its window (and with it the editor's) before it closes
// the view: the surface forgets the window, and opens again later.
TEST_F(WinEditorTest, HostDestroyingItsWindowFirstLeavesNothingDangling)
{
  ASSERT_NE(Open(), nullptr);
  g->OpenTextEntry(free, IText(), free->GetRECT(), "x", nullptr);
  ASSERT_NE(g->GetEditWindow(), nullptr);
  DestroyWindow(host);
  EXPECT_FALSE(g->IsViewOpen());
  EXPECT_EQ(g->NativeView(), nullptr);
  EXPECT_EQ(g->GetEditWindow(), nullptr);
  g->CloseView(); // the host's close comes late: nothing to do
  PumpTicks(3);   // no timer of a dead window fires into the surface

  host = HostWindow::Create();
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetParent(w), host);
  g->CloseView();
  EXPECT_FALSE(ClassRegistered());
}

TEST(WinEditorTiming, TimerPeriodFollowsTheFrameRate)
{
  struct Case
  {
    int fps;
    UINT period;
  } const cases[] = {{25, 40}, {30, 33}, {0, 40}, {-5, 40}, {60, 16}};
  for (const Case& c : cases)
    EXPECT_EQ(IGraphicsWin::TimerPeriod(c.fps), c.period) << c.fps;
}

// ---- Painting ---------------------------------------------------------------------

TEST_F(WinEditorTest, PaintBlitsTheDrawBitmapAndAlwaysValidates)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  RECT r;
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  HDC dc = GetDC(w);
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0xf0, 0x10, 0x80));
  EXPECT_EQ(GetPixel(dc, 5, 70), RGB(0x20, 0x40, 0x60));
  ReleaseDC(w, dc);

  // A surface without controls paints nothing, but its window must not be
  // left invalid (it would get WM_PAINT again and again).
  TestPlug empty;
  auto* bare = new IGraphicsWin(&empty, 50, 50);
  empty.AttachEditorSurface(bare);
  HWND bw = static_cast<HWND>(bare->OpenView(host));
  ASSERT_NE(bw, nullptr);
  InvalidateRect(bw, nullptr, FALSE);
  UpdateWindow(bw);
  EXPECT_FALSE(GetUpdateRect(bw, &r, FALSE));
  bare->CloseView();
}

TEST_F(WinEditorTest, TimerRepaintsDirtyControls)
{
  ASSERT_NE(Open(), nullptr);
  PumpUntil([&] { return !knob->NeedsRepaint(); }); // the first paint
  const int before = knob->paints;
  EXPECT_FALSE(knob->NeedsRepaint());
  knob->MarkDirty();
  PumpUntil([&] { return knob->paints > before && !knob->NeedsRepaint(); });
  EXPECT_GT(knob->paints, before);
  EXPECT_FALSE(knob->NeedsRepaint());
}

// ---- Input ----------------------------------------------------------------------------

TEST_F(WinEditorTest, ButtonsReachTheControlUnderThePointerAsEditGestures)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  struct Case
  {
    UINT down, up;
    WPARAM held;
  } const cases[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
                     {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON}};
  for (const Case& c : cases)
  {
    knob->log.clear();
    plug.TakeHostCallLog();
    SendMessageA(w, c.down, c.held, MAKELPARAM(20, 20));
    if (c.down == WM_LBUTTONDOWN)
    {
      EXPECT_EQ(GetCapture(), w);
      SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 25));
    }
    SendMessageA(w, c.up, 0, MAKELPARAM(20, 20));
    const std::vector<std::string> expected = c.down == WM_LBUTTONDOWN
                                                  ? std::vector<std::string>{"down", "drag", "up"}
                                                  : std::vector<std::string>{"down", "up"};
    EXPECT_EQ(knob->log, expected) << c.down;
    const std::vector<std::string> calls = plug.TakeHostCallLog();
    ASSERT_FALSE(calls.empty()) << c.down;
    EXPECT_EQ(calls.front(), "begin 0") << c.down;
    EXPECT_EQ(calls.back(), "end 0") << c.down;
  }
}

TEST_F(WinEditorTest, WheelDeltasAccumulateToWholeNotches)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  struct Case
  {
    std::vector<int> deltas;
    std::vector<std::string> log;
  } const cases[] = {
      {{120}, {"wheel 1"}},
      {{-240}, {"wheel -2"}},
      {{100}, {}},                 // less than a notch: nothing yet ...
      {{20}, {"wheel 1"}},         // ... until the rest arrives
      {{40, 40, 40}, {"wheel 1"}}, // a fine-grained wheel
      {{-60, 60}, {}},
  };
  for (const Case& c : cases)
  {
    knob->log.clear();
    for (int d : c.deltas)
      SendMessageA(w, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(d))),
                   ScreenPoint(20, 20));
    EXPECT_EQ(knob->log, c.log) << c.deltas.front();
  }
}

TEST_F(WinEditorTest, MappedKeysGoToControlsAndTheRestToTheHostOnce)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  auto* catcher = new Probe(&plug, IRECT());
  g->SetKeyCatcher(catcher);
  SetCursorPos(1000, 700); // over no control: keys go to the key catcher

  SendMessageA(w, WM_KEYDOWN, 'A', 0);
  SendMessageA(w, WM_KEYDOWN, '7', 0);
  SendMessageA(w, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(catcher->log, (std::vector<std::string>{"key " + std::to_string(kKeyA),
                                                    "key " + std::to_string(kKey7),
                                                    "key " + std::to_string(kKeyLeft)}));
  EXPECT_EQ(HostWindow::keys, 0);

  // Function keys, the number pad and key releases are the host's.
  for (WPARAM vk : {WPARAM(VK_F1), WPARAM(VK_NUMPAD5), WPARAM(VK_RETURN)})
    SendMessageA(w, WM_KEYDOWN, vk, 0);
  SendMessageA(w, WM_KEYUP, 'A', 0);
  EXPECT_EQ(HostWindow::keys, 4);
  EXPECT_EQ(catcher->log.size(), 3u);

  // A host that hands the key straight back does not start an endless
  // exchange: the key reaches it once.
  HostWindow::keys = 0;
  HostWindow::echoTo = w;
  SendMessageA(w, WM_KEYDOWN, VK_F2, 0);
  HostWindow::echoTo = nullptr;
  EXPECT_EQ(HostWindow::keys, 1);
}

// ---- Text entry -------------------------------------------------------------------------

std::string EditText(HWND edit)
{
  char buf[64] = {};
  GetWindowTextA(edit, buf, sizeof buf);
  return buf;
}

TEST_F(WinEditorTest, TypedCharactersAreFilteredByTheParameterKind)
{
  ASSERT_NE(Open(), nullptr);
  struct Case
  {
    int param; // -1: free text
    const char* expected;
  } const cases[] = {
      {TestPlug::kMode, "15"},   // enumerated: digits and signs only
      {TestPlug::kSwitch, "15"}, // boolean: the same
      {TestPlug::kGain, "1.5"},  // double: also the point
      {-1, "1a.5"},              // no parameter: anything
  };
  for (const Case& c : cases)
  {
    IParam* param = c.param >= 0 ? plug.GetParam(c.param) : nullptr;
    g->OpenTextEntry(free, IText(), free->GetRECT(), "", param);
    HWND edit = g->GetEditWindow();
    ASSERT_NE(edit, nullptr);
    for (char ch : std::string("1a.5"))
      SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(ch), 0);
    EXPECT_EQ(EditText(edit), c.expected) << c.param;
    g->CancelTextEntry();
    PumpUntil([&] { return g->GetEditWindow() == nullptr; });
    EXPECT_EQ(g->GetEditWindow(), nullptr);
  }
}

TEST_F(WinEditorTest, EnterAppliesAtTheNextTickAndFreesTheEntry)
{
  ASSERT_NE(Open(), nullptr);
  g->OpenTextEntry(knob, knob->GetText(), knob->GetRECT(), "50", plug.GetParam(TestPlug::kGain));
  HWND edit = g->GetEditWindow();
  ASSERT_NE(edit, nullptr);
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  SetWindowTextA(edit, "42");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(g->GetTextEntryState(), IGraphicsWin::kEntryCommit);
  EXPECT_EQ(plug.GetParam(TestPlug::kGain)->Value(), 50.0); // not before the tick
  PumpUntil([&] { return g->GetEditWindow() == nullptr; });
  EXPECT_EQ(g->GetEditWindow(), nullptr);
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(GetObjectType(font), 0u); // the entry's font went with it
  EXPECT_DOUBLE_EQ(plug.GetParam(TestPlug::kGain)->Value(), 42.0);
  EXPECT_TRUE(plug.GesturesBalanced());
}

// A fresh entry takes the focus but is not in the focused state: the editor
// keeps repainting around it while the user types, a press anywhere in the
// editor applies the typed text and a wheel turn discards it.
TEST_F(WinEditorTest, AFreshEntryLetsTheTimerRepaintAroundIt)
{
  ASSERT_NE(Open(), nullptr);
  g->OpenTextEntry(free, IText(), free->GetRECT(), "abc", nullptr);
  HWND edit = g->GetEditWindow();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(g->GetTextEntryState(), IGraphicsWin::kEntryIdle);
  PumpUntil([&] { return !knob->NeedsRepaint(); }); // the first paint
  const int before = knob->paints;
  plug.SetParameterFromHost(TestPlug::kGain, 0.25); // automation while the entry is open
  PumpUntil([&] { return knob->paints > before && !knob->NeedsRepaint(); });
  PumpTicks(3); // and the entry stays through the ticks after the repaint
  EXPECT_GT(knob->paints, before);
  EXPECT_FALSE(knob->NeedsRepaint());
  EXPECT_EQ(g->GetEditWindow(), edit); // still open, nothing applied
  EXPECT_TRUE(free->log.empty());
}

TEST_F(WinEditorTest, APressAppliesAFreshEntryAndAWheelTurnDiscardsIt)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  struct Case
  {
    UINT msg;
    WPARAM wParam;
    double gain;
  } const cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, 42.0},
      {WM_RBUTTONDOWN, MK_RBUTTON, 42.0},
      {WM_MBUTTONDOWN, MK_MBUTTON, 42.0},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 50.0},
  };
  for (const Case& c : cases)
  {
    plug.SetParameterValueFromHost(TestPlug::kGain, 50.0);
    g->OpenTextEntry(knob, knob->GetText(), knob->GetRECT(), "50", plug.GetParam(TestPlug::kGain));
    HWND edit = g->GetEditWindow();
    ASSERT_NE(edit, nullptr) << c.msg;
    for (char ch : std::string("42")) // replaces the selected text
      SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(ch), 0);
    ASSERT_EQ(EditText(edit), "42") << c.msg;
    // Over the background only: the press or turn closes the entry and
    // reaches no control.
    SendMessageA(w, c.msg, c.wParam,
                 c.msg == WM_MOUSEWHEEL ? ScreenPoint(120, 70) : MAKELPARAM(120, 70));
    PumpUntil([&] { return g->GetEditWindow() == nullptr; });
    EXPECT_EQ(g->GetEditWindow(), nullptr) << c.msg;
    EXPECT_DOUBLE_EQ(plug.GetParam(TestPlug::kGain)->Value(), c.gain) << c.msg;
    EXPECT_TRUE(bg->log.empty()) << c.msg;
    EXPECT_TRUE(plug.GesturesBalanced()) << c.msg;
  }
}

TEST_F(WinEditorTest, EscapeWheelAndClosingTheViewDiscardTheEntry)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  enum How
  {
    kEscape,
    kWheel,
    kCloseView
  };
  for (How how : {kEscape, kWheel, kCloseView})
  {
    g->OpenTextEntry(knob, knob->GetText(), knob->GetRECT(), "50", plug.GetParam(TestPlug::kGain));
    HWND edit = g->GetEditWindow();
    ASSERT_NE(edit, nullptr) << how;
    SetWindowTextA(edit, "99");
    if (how == kEscape)
    {
      SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
      SendMessageA(edit, WM_KILLFOCUS, 0, 0); // focus lost after Escape: still cancelled
    }
    else if (how == kWheel)
    {
      SendMessageA(edit, WM_KILLFOCUS, 0, 0); // focus lost, commit pending: the wheel still cancels
      SendMessageA(w, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), ScreenPoint(20, 20));
    }
    else
    {
      g->CloseView();
      w = Open();
    }
    PumpUntil([&] { return g->GetEditWindow() == nullptr; });
    EXPECT_EQ(g->GetEditWindow(), nullptr) << how;
    EXPECT_EQ(plug.GetParam(TestPlug::kGain)->Value(), 50.0) << how;
  }
}

TEST_F(WinEditorTest, AFreeEntryHandsItsTextToTheControl)
{
  HWND w = Open();
  ASSERT_NE(w, nullptr);
  g->OpenTextEntry(free, IText(), free->GetRECT(), "abc", nullptr);
  ASSERT_NE(g->GetEditWindow(), nullptr);
  SendMessageA(g->GetEditWindow(), WM_KILLFOCUS, 0, 0);          // focus lost: commit
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); // a press keeps the commit
  PumpUntil([&] { return g->GetEditWindow() == nullptr; });
  EXPECT_EQ(free->log, std::vector<std::string>{"text abc"});
}

// ---- Menus ----------------------------------------------------------------------------------

void AddItem(IPopupMenu& menu, const char* text, int flags = 0)
{
  menu.InsertItem(new IPopupMenuItem(text, flags));
}

std::string MenuText(HMENU menu, UINT pos)
{
  char buf[64] = {};
  GetMenuStringA(menu, pos, buf, sizeof buf, MF_BYPOSITION);
  return buf;
}

TEST_F(WinEditorTest, MenuIdsRunDepthFirstAndLeadBackToTheirItem)
{
  IPopupMenu sub;
  AddItem(sub, "x");
  AddItem(sub, "y");
  IPopupMenu menu;
  AddItem(menu, "A", kItemChecked | kItemDisabled);
  AddItem(menu, "", kItemSeparator);
  menu.InsertItem(new IPopupMenuItem("B", 0, &sub));
  AddItem(menu, "C", kItemTitle);
  int next = 0;
  HMENU native = g->BuildNativeMenu(menu, next);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(next, 6);
  EXPECT_EQ(GetMenuItemID(native, 0), 0u);
  EXPECT_EQ(GetMenuItemID(native, 3), 3u);
  HMENU nativeSub = GetSubMenu(native, 2);
  ASSERT_NE(nativeSub, nullptr);
  EXPECT_EQ(GetMenuItemID(nativeSub, 0), 4u);
  EXPECT_EQ(GetMenuItemID(nativeSub, 1), 5u);
  EXPECT_EQ(MenuText(native, 2), "B");
  const UINT a = GetMenuState(native, 0, MF_BYPOSITION), c = GetMenuState(native, 3, MF_BYPOSITION);
  EXPECT_TRUE(a & MF_CHECKED);
  EXPECT_TRUE(a & MF_GRAYED);
  EXPECT_TRUE(c & MF_DISABLED);
  EXPECT_FALSE(c & MF_GRAYED);
  DestroyMenu(native);

  struct Case
  {
    int id;
    IPopupMenu* menu;
    int index;
  } const cases[] = {{0, &menu, 0}, {2, &menu, 2}, {3, &menu, 3},
                     {4, &sub, 0},  {5, &sub, 1},  {6, nullptr, -1}};
  for (const Case& k : cases)
  {
    int idx = -1;
    next = 0;
    EXPECT_EQ(g->FindMenuOfItemId(k.id, idx, next, menu), k.menu) << k.id;
    if (k.menu)
    {
      EXPECT_EQ(idx, k.index) << k.id;
    }
  }
}

TEST_F(WinEditorTest, MenuTextsCarryTheirNumberPrefix)
{
  IPopupMenu menu;
  menu.SetNumberPrefix(1);
  AddItem(menu, "off");
  AddItem(menu, "on");
  int next = 0;
  HMENU native = g->BuildNativeMenu(menu, next);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(MenuText(native, 0), "1: off");
  EXPECT_EQ(MenuText(native, 1), "2: on");
  DestroyMenu(native);
}

TEST_F(WinEditorTest, MenuCyclesAndMoreItemsThanIdsAreRefused)
{
  ASSERT_NE(Open(), nullptr);
  IPopupMenu a, b;
  a.InsertItem(new IPopupMenuItem("to b", 0, &b));
  b.InsertItem(new IPopupMenuItem("back to a", 0, &a));
  int next = 0;
  EXPECT_EQ(g->BuildNativeMenu(a, next), nullptr);
  EXPECT_EQ(g->RunPopupMenu(a, IRECT(0, 0, 10, 10)), nullptr);

  IPopupMenu self;
  self.InsertItem(new IPopupMenuItem("me", 0, &self));
  next = 0;
  EXPECT_EQ(g->BuildNativeMenu(self, next), nullptr);

  IPopupMenu big;
  for (int i = 0; i <= IGraphicsWin::kMaxMenuIds + 1; ++i)
    AddItem(big, "item");
  next = 0;
  EXPECT_EQ(g->BuildNativeMenu(big, next), nullptr);

  // The same submenu under two entries is no cycle.
  IPopupMenu shared, twice;
  AddItem(shared, "s");
  twice.InsertItem(new IPopupMenuItem("one", 0, &shared));
  twice.InsertItem(new IPopupMenuItem("two", 0, &shared));
  next = 0;
  HMENU ok = g->BuildNativeMenu(twice, next);
  EXPECT_NE(ok, nullptr);
  DestroyMenu(ok);
}

// ---- Services -------------------------------------------------------------------------------

TEST_F(WinEditorTest, LaunchUrlOpensOnlyWebAndMailAddresses)
{
  ASSERT_NE(Open(), nullptr);
  for (const char* url : {"file:///C:/windows/notepad.exe", "C:\\windows\\notepad.exe",
                          "notepad.exe", "javascript:alert(1)", "ms-settings:", "\\\\server\\share",
                          "http://", "", static_cast<const char*>(nullptr)})
    EXPECT_FALSE(g->LaunchUrl(url, "caption", nullptr, nullptr)) << (url ? url : "(null)");
}

TEST_F(WinEditorTest, FoldersEndWithABackslash)
{
  WDL_String program, plugin;
  g->HostProgramPath(program);
  g->PluginFolderPath(plugin); // this test program is the module here
  ASSERT_GT(program.GetLength(), 3);
  EXPECT_EQ(program.Get()[program.GetLength() - 1], '\\');
  EXPECT_STREQ(plugin.Get(), program.Get());
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, sizeof exe);
  EXPECT_EQ(std::strncmp(exe, program.Get(), static_cast<size_t>(program.GetLength())), 0);

  WDL_String appData;
  g->AppDataFolderPath(appData, false);
  EXPECT_GT(appData.GetLength(), 3);
  WDL_String content;
  g->UserContentFolderPath(content);
  EXPECT_STREQ(content.Get(), appData.Get());
}

bool PutClipboard(const void* bytes, size_t size)
{
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool ok = true;
  if (bytes)
  {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(mem), bytes, size);
    GlobalUnlock(mem);
    ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
  }
  CloseClipboard();
  return ok;
}

TEST_F(WinEditorTest, ClipboardTextComesAsUtf8BoundedByItsBlock)
{
  ASSERT_NE(Open(), nullptr);
  WDL_String out;
  const wchar_t text[] = L"h\u00e9llo \u20ac";
  ASSERT_TRUE(PutClipboard(text, sizeof text));
  EXPECT_TRUE(g->ReadClipboardText(out));
  EXPECT_STREQ(out.Get(), "h\xc3\xa9llo \xe2\x82\xac");

  // No terminating zero in the block: the read stops at its end.
  const wchar_t unterminated[] = {L'a', L'b', L'c'};
  ASSERT_TRUE(PutClipboard(unterminated, sizeof unterminated));
  EXPECT_TRUE(g->ReadClipboardText(out));
  EXPECT_EQ(std::string("abc").compare(0, static_cast<size_t>(out.GetLength()), out.Get()), 0)
      << out.Get(); // what the block holds, never what lies past it

  ASSERT_TRUE(PutClipboard(nullptr, 0));
  out.Set("stale");
  EXPECT_FALSE(g->ReadClipboardText(out));
  EXPECT_STREQ(out.Get(), "");
}

TEST_F(WinEditorTest, LongTooltipsAreCut)
{
  g->EnableTooltips(true);
  ASSERT_NE(Open(), nullptr);
  HWND tip = g->GetTooltipWindow();
  ASSERT_NE(tip, nullptr);
  HWND w = static_cast<HWND>(g->NativeView());
  auto shown = [&]
  {
    char buf[256] = {};
    TTTOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = w;
    ti.uId = reinterpret_cast<UINT_PTR>(w);
    ti.lpszText = buf;
    SendMessageA(tip, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
    return std::string(buf);
  };
  for (size_t len : {size_t(5), size_t(79), size_t(80), size_t(200)})
  {
    const std::string text(len, 'a');
    g->SetTooltipText(text.c_str());
    EXPECT_EQ(shown(), text.substr(0, 79)) << len;
  }
  g->CloseView();
  EXPECT_EQ(g->GetTooltipWindow(), nullptr);
  EXPECT_FALSE(IsWindow(tip));
}

TEST_F(WinEditorTest, TopLevelWindowIsFoundAndForgottenWithTheView)
{
  HWND mid = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(g->OpenView(mid), nullptr);
  EXPECT_EQ(g->FindTopLevelWindow(), host);
  g->CloseView();

  HWND otherHost = HostWindow::Create();
  ASSERT_NE(g->OpenView(otherHost), nullptr);
  EXPECT_EQ(g->FindTopLevelWindow(), otherHost);
  g->CloseView();
  DestroyWindow(otherHost);
  EXPECT_TRUE(IGraphicsWin::IsEmbeddedChild(mid));
  EXPECT_FALSE(IGraphicsWin::IsEmbeddedChild(host));
  EXPECT_FALSE(IGraphicsWin::IsEmbeddedChild(nullptr));
}

TEST_F(WinEditorTest, PngResourcesLoadByIdWhenTheNameIsAPng)
{
  struct Case
  {
    int id;
    const char* name;
    int width; // 0: no bitmap
  } const cases[] = {
      {103, "resources/img/switch.png", 40},
      {103, "SWITCH.PNG", 40},
      {103, "switch.bmp", 0},
      {103, "png", 0},
      {103, nullptr, 0},
      {999, "missing.png", 0},
      {105, "tiny.png", 0}, // a resource shorter than a PNG signature
  };
  for (const Case& c : cases)
  {
    LICE_IBitmap* bm = g->LoadPlatformBitmap(c.id, c.name);
    EXPECT_EQ(bm ? bm->getWidth() : 0, c.width) << c.id << " " << (c.name ? c.name : "(null)");
    if (bm)
    {
      EXPECT_EQ(bm->getHeight(), 80);
    }
    delete bm;
  }
}

// Resizing grows the editor window; hosts other than VST3 and RTAS also get
// their embedding windows grown.
class WinEditorResizeTest : public WinEditorTest
{
protected:
  WinEditorResizeTest() : WinEditorTest(0) {}
};

TEST_F(WinEditorTest, ResizeGrowsOnlyTheEditorWindowInVst3Hosts)
{
  HWND mid = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  HWND w = static_cast<HWND>(g->OpenView(mid));
  ASSERT_NE(w, nullptr);
  g->ResizeEditor(250, 130);
  RECT r, m;
  GetWindowRect(w, &r);
  GetWindowRect(mid, &m);
  EXPECT_EQ(r.right - r.left, 250);
  EXPECT_EQ(r.bottom - r.top, 130);
  EXPECT_EQ(m.right - m.left, 300);
  EXPECT_EQ(plug.TakeHostCallLog().back(), "resize 250 130");
}

TEST_F(WinEditorResizeTest, ResizeGrowsTheEmbeddingWindowsInOtherHosts)
{
  HWND mid = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  HWND w = static_cast<HWND>(g->OpenView(mid));
  ASSERT_NE(w, nullptr);
  RECT h0;
  GetWindowRect(host, &h0);
  g->ResizeEditor(250, 130);
  RECT m, h1;
  GetWindowRect(mid, &m);
  GetWindowRect(host, &h1);
  EXPECT_EQ(m.right - m.left, 350);
  EXPECT_EQ(m.bottom - m.top, 230);
  EXPECT_EQ(h1.right - h1.left, h0.right - h0.left + 50); // the embedding child's parent too
}

} // namespace
