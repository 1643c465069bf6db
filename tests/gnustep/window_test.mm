// Tests of the macOS window layer (IGraphicsMac and its Cocoa classes) built
// against GNUstep, in an NSWindow under Xvfb: synthetic AppKit events for the
// exact mappings, the real X mouse and keyboard (xdotool) for keys, popup
// menus and the save panel, and the platform stand-ins' test controls for
// alerts, the colour picker, the display scale and the pointer.
#import <AppKit/AppKit.h>

#include "GraphicsFixture.h"
#include "IGraphicsCocoa.h"
#include "IGraphicsMac.h"
#include "qv_macos/StandInControl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kW = 200, kH = 100;

void Pump(double seconds)
{
  NSDate* until = [NSDate dateWithTimeIntervalSinceNow:seconds];
  while ([until timeIntervalSinceNow] > 0)
  {
    NSEvent* e = [NSApp nextEventMatchingMask:NSAnyEventMask
                                    untilDate:[NSDate dateWithTimeIntervalSinceNow:0.01]
                                       inMode:NSDefaultRunLoopMode
                                      dequeue:YES];
    if (e) [NSApp sendEvent:e];
  }
}

// Runs a shell command (xdotool steps) in the background: it acts while the
// test blocks in a modal panel or menu.
void InBackground(const std::string& script)
{
  const std::string line = "( " + script + " ) >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(line.c_str()), 0);
}

NSEvent* MouseEvent(NSEventType type, NSWindow* window, double x, double y, NSUInteger mods = 0,
                    int clicks = 1)
{
  return [NSEvent mouseEventWithType:type
                            location:NSMakePoint(x, y)
                       modifierFlags:mods
                           timestamp:0
                        windowNumber:[window windowNumber]
                             context:nil
                         eventNumber:0
                          clickCount:clicks
                            pressure:1.0];
}

NSEvent* WheelEvent(NSWindow* window, double x, double y, double deltaY)
{
  return [NSEvent mouseEventWithType:NSScrollWheel
                            location:NSMakePoint(x, y)
                       modifierFlags:0
                           timestamp:0
                        windowNumber:[window windowNumber]
                             context:nil
                         eventNumber:0
                          clickCount:0
                            pressure:0
                        buttonNumber:0
                              deltaX:0
                              deltaY:deltaY
                              deltaZ:0];
}

NSEvent* KeyEvent(NSWindow* window, unsigned short keyCode, unichar c)
{
  NSString* s = [NSString stringWithCharacters:&c length:1];
  return [NSEvent keyEventWithType:NSKeyDown
                          location:NSMakePoint(0, 0)
                     modifierFlags:0
                         timestamp:0
                      windowNumber:[window windowNumber]
                           context:nil
                        characters:s
       charactersIgnoringModifiers:s
                         isARepeat:NO
                           keyCode:keyCode];
}

// A parent view that records the keys passed on to it (the host's view).
} // namespace

@interface KeyRecordingView : NSView
{
@public
  std::vector<int>* mKeys;
}
@end

@implementation KeyRecordingView
- (void)keyDown:(NSEvent*)event
{
  if (mKeys)
    mKeys->push_back([[event characters] length] ? [[event characters] characterAtIndex:0] : -1);
}
@end

namespace
{
// A plug-in with an IGraphicsMac of 200 x 100 pixels, opened in a window.
class MacWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    g = new IGraphicsMac(&plug, kW, kH, 0);
    full = new ProbeControl(&plug, IRECT(0, 0, kW, kH));
    g->AddControl(full);
    knob = new ProbeControl(&plug, IRECT(100, 10, 150, 60), TestPlug::kGain);
    g->AddControl(knob);
    plug.AttachEditorSurface(g);
    plug.TakeHostCallLog();
    window = [[NSWindow alloc] initWithContentRect:NSMakeRect(60, 200, kW, kH)
                                         styleMask:NSTitledWindowMask
                                           backing:NSBackingStoreBuffered
                                             defer:NO];
    [window setReleasedWhenClosed:NO];
    [window setTitle:@"qv window test"];
    parent = [[KeyRecordingView alloc] initWithFrame:NSMakeRect(0, 0, kW, kH)];
    parent->mKeys = &hostKeys;
    [window setContentView:parent];
    [window makeKeyAndOrderFront:nil];
    view = (IGraphicsCocoa*)g->OpenView(parent);
    Pump(0.15);
    full->log.clear();
    knob->log.clear();
  }
  void TearDown() override
  {
    g->CloseView();
    [window orderOut:nil];
    [window close];
    [window release];
    [parent release];
  }
  // The window's content origin on the X screen (top-left based).
  void ScreenOrigin(int& x, int& y)
  {
    const NSRect frame = [window contentRectForFrameRect:[window frame]];
    const NSRect screen = [[NSScreen mainScreen] frame];
    x = (int)frame.origin.x;
    y = (int)(screen.size.height - frame.origin.y - frame.size.height);
  }

  TestPlug plug;
  IGraphicsMac* g = nullptr; // owned by plug
  ProbeControl* full = nullptr;
  ProbeControl* knob = nullptr;
  NSWindow* window = nil;
  KeyRecordingView* parent = nil;
  IGraphicsCocoa* view = nil;
  std::vector<int> hostKeys;
};

// ---- Opening, timer, lifecycle -------------------------------------------------------

TEST_F(MacWindowTest, OpensInTheParentAndSurvivesGnustepsRemoveAtAttach)
{
  // GNUstep's addSubview: sends removeFromSuperview to the view being added;
  // that must not close the editor.
  ASSERT_NE(view, nil);
  EXPECT_TRUE(g->IsViewOpen());
  EXPECT_EQ([view superview], parent);
  EXPECT_TRUE([view timerRunning]);
  EXPECT_EQ([view graphics], g);
  EXPECT_STREQ(g->GraphicsApiName(), "Cocoa GUI");
  EXPECT_EQ([view frame].size.width, kW);
  EXPECT_EQ([view frame].size.height, kH);
}

TEST(MacEditorTimer, IntervalFollowsTheFrameRate)
{
  for (int fps : {0, 25, 50})
  {
    TestPlug plug;
    IGraphicsMac g(&plug, 10, 10, fps);
    IGraphicsCocoa* view = (IGraphicsCocoa*)g.OpenView(nullptr);
    EXPECT_DOUBLE_EQ([view timerInterval], fps == 50 ? 0.02 : 0.04) << fps;
    g.CloseView();
  }
}

TEST_F(MacWindowTest, TimerPaintsOnlyWhenSomethingIsDirty)
{
  Pump(0.2);
  const int paints = knob->paints;
  Pump(0.3);
  EXPECT_EQ(knob->paints, paints) << "nothing dirty, nothing painted";
  knob->MarkDirty();
  Pump(0.2);
  EXPECT_GT(knob->paints, paints);
}

TEST_F(MacWindowTest, HostRemovingTheViewClosesTheEditorOnce)
{
  [view retain];
  [view removeFromSuperview];
  EXPECT_FALSE(g->IsViewOpen());
  EXPECT_FALSE([view timerRunning]);
  EXPECT_EQ([view graphics], nullptr);
  g->CloseView(); // nothing left to close
  [view release];
  // Reopening works.
  view = (IGraphicsCocoa*)g->OpenView(parent);
  EXPECT_TRUE(g->IsViewOpen());
  EXPECT_TRUE([view timerRunning]);
}

TEST_F(MacWindowTest, CloseViewStopsTheTimerAndLeavesTheWindow)
{
  [view retain];
  g->CloseView();
  EXPECT_FALSE(g->IsViewOpen());
  EXPECT_FALSE([view timerRunning]);
  EXPECT_EQ([view superview], nil);
  const int paints = knob->paints;
  knob->MarkDirty();
  Pump(0.2);
  EXPECT_EQ(knob->paints, paints);
  [view release];
}

// ---- Mouse ---------------------------------------------------------------------------

TEST(MacEditorMapping, FlippedRectangles)
{
  const NSRect r = ToNSRect(480, IRECT(10, 20, 30, 60));
  EXPECT_EQ(r.origin.x, 10);
  EXPECT_EQ(r.origin.y, 480 - 60 - 1);
  EXPECT_EQ(r.size.width, 21);
  EXPECT_EQ(r.size.height, 41);
}

TEST_F(MacWindowTest, ClickLandsWithTheViewsOffsets)
{
  // View point (102, 78) of a 100 high editor is editor point (100, 19).
  [NSApp sendEvent:MouseEvent(NSLeftMouseDown, window, 102, 78)];
  [NSApp sendEvent:MouseEvent(NSLeftMouseUp, window, 102, 78)];
  ASSERT_FALSE(knob->log.empty());
  EXPECT_EQ(knob->log[0], "down 100 19");
}

TEST(MacEditorMapping, ClickInA480HighEditor)
{
  TestPlug plug;
  auto* g = new IGraphicsMac(&plug, 1024, 480, 0);
  auto* probe = new ProbeControl(&plug, IRECT(0, 0, 1024, 480));
  g->AddControl(probe);
  plug.AttachEditorSurface(g);
  NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(0, 0, 1024, 480)
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  [window setReleasedWhenClosed:NO];
  IGraphicsCocoa* view = (IGraphicsCocoa*)g->OpenView([window contentView]);
  [view mouseDown:MouseEvent(NSLeftMouseDown, window, 102, 378)];
  ASSERT_FALSE(probe->log.empty());
  EXPECT_EQ(probe->log[0], "down 100 99");
  g->CloseView();
  [window close];
  [window release];
}

TEST_F(MacWindowTest, ButtonsAndModifiersOfEachEvent)
{
  struct Case
  {
    NSEventType type;
    NSUInteger mods;
    bool l, r, s, c, a;
  } cases[] = {
      {NSLeftMouseDown, 0, true, false, false, false, false},
      {NSLeftMouseDown, NSCommandKeyMask, true, true, false, false, false},
      {NSLeftMouseDown, NSControlKeyMask, true, false, false, true, false},
      {NSLeftMouseDown, NSShiftKeyMask | NSAlternateKeyMask, true, false, true, false, true},
      {NSRightMouseDown, NSCommandKeyMask, false, true, false, false, false},
  };
  for (const Case& c : cases)
  {
    IMouseState seen;
    struct StateProbe : ProbeControl
    {
      using ProbeControl::ProbeControl;
      IMouseState* out = nullptr;
      void HandleMouseDown(int, int, IMouseState* m) override { *out = *m; }
    };
    auto* probe = new StateProbe(&plug, IRECT(0, 70, 50, 100));
    probe->out = &seen;
    g->AddControl(probe);
    NSEvent* down = MouseEvent(c.type, window, 10, 10, c.mods);
    if (c.type == NSRightMouseDown)
      [view rightMouseDown:down];
    else
      [view mouseDown:down];
    [view mouseUp:MouseEvent(NSLeftMouseUp, window, 10, 10)];
    [view rightMouseUp:MouseEvent(NSRightMouseUp, window, 10, 10)];
    EXPECT_EQ(seen.L, c.l);
    EXPECT_EQ(seen.R, c.r);
    EXPECT_EQ(seen.S, c.s);
    EXPECT_EQ(seen.C, c.c);
    EXPECT_EQ(seen.A, c.a);
    g->DropMouseCapture();
  }
}

TEST_F(MacWindowTest, DoubleClickGoesToTheDoubleClickHandler)
{
  [view mouseDown:MouseEvent(NSLeftMouseDown, window, 127, 60, 0, 1)];
  [view mouseUp:MouseEvent(NSLeftMouseUp, window, 127, 60)];
  [view mouseDown:MouseEvent(NSLeftMouseDown, window, 127, 60, 0, 2)];
  [view mouseUp:MouseEvent(NSLeftMouseUp, window, 127, 60)];
  ASSERT_GE(knob->log.size(), 3u);
  EXPECT_EQ(knob->log[0].substr(0, 4), "down");
  EXPECT_EQ(knob->log[2], "dbl");
}

TEST_F(MacWindowTest, WheelNotchesAndFractionsThatAddUp)
{
  const double deltas[] = {2.7, -0.4, 0.4, 0.4, 0.4, -1.0};
  for (double d : deltas)
    [view scrollWheel:WheelEvent(window, 127, 60, d)];
  // 2.7 gives 2 (0.7 kept); -0.4 turns back (0); three 0.4 make one notch on
  // the third; -1 gives -1.
  const std::vector<std::string> want = {"wheel 2", "wheel 0", "wheel 0",
                                         "wheel 0", "wheel 1", "wheel -1"};
  EXPECT_EQ(knob->log, want);
}

TEST_F(MacWindowTest, MovesAndWheelReportTheButtonsHeld)
{
  struct HeldProbe : ProbeControl
  {
    using ProbeControl::ProbeControl;
    std::vector<bool> left;
    void HandleWheel(int, int, IMouseState* m, int) override { left.push_back(m->L); }
  };
  auto* probe = new HeldProbe(&plug, IRECT(0, 0, 50, 30));
  g->AddControl(probe);
  [view scrollWheel:WheelEvent(window, 10, 80, 1)];
  [view mouseDown:MouseEvent(NSLeftMouseDown, window, 10, 80)];
  [view scrollWheel:WheelEvent(window, 10, 80, 1)];
  [view mouseUp:MouseEvent(NSLeftMouseUp, window, 10, 80)];
  [view scrollWheel:WheelEvent(window, 10, 80, 1)];
  EXPECT_EQ(probe->left, (std::vector<bool>{false, true, false}));
}

// ---- Keys ----------------------------------------------------------------------------

TEST(MacEditorMapping, KeyCodesAndCharacters)
{
  struct Case
  {
    unsigned short code;
    unichar c;
    int key;
  } cases[] = {
      {126, 0xF700, kKeyUp},
      {125, 0xF701, kKeyDown},
      {123, 0xF702, kKeyLeft},
      {124, 0xF703, kKeyRight},
      {49, ' ', kKeySpace},
      {0, 'a', kKeyA},
      {0, 'A', kKeyA},
      {0, '7', 12},
      {0, 'z', 40},
      {36, 0x0D, -1},
      {53, 0x1B, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GuiKeyOfKeyEvent(c.code, c.c), c.key) << c.code << " " << c.c;
  // GNUstep's X11 key codes of the keys mapped by code; any other key code
  // maps to nothing (49 is X11's grave accent, not the space bar).
  EXPECT_EQ(MacKeyCodeOf(111), 126);
  EXPECT_EQ(MacKeyCodeOf(116), 125);
  EXPECT_EQ(MacKeyCodeOf(113), 123);
  EXPECT_EQ(MacKeyCodeOf(114), 124);
  EXPECT_EQ(MacKeyCodeOf(65), 49);
  EXPECT_EQ(GuiKeyOfKeyEvent(MacKeyCodeOf(49), '`'), -1);
}

TEST_F(MacWindowTest, KeysNoControlTakesGoToTheNextResponder)
{
  [view mouseDown:MouseEvent(NSLeftMouseDown, window, 127, 60)];
  [view mouseUp:MouseEvent(NSLeftMouseUp, window, 127, 60)];
  knob->log.clear();
  knob->takesKeys = false;
  [view keyDown:KeyEvent(window, 38, 'a')];
  [view keyDown:KeyEvent(window, 36, 0x0D)];
  EXPECT_EQ(knob->log, (std::vector<std::string>{"key 15"}));
  EXPECT_EQ(hostKeys, (std::vector<int>{'a', 0x0D}));
}

TEST_F(MacWindowTest, RealArrowKeysAndSpaceReachTheControlUnderTheMouse)
{
  int ox, oy;
  ScreenOrigin(ox, oy);
  [NSApp activateIgnoringOtherApps:YES];
  [window makeKeyAndOrderFront:nil];
  // The pointer over the knob, then a click to make it the mouse position.
  char script[512];
  std::snprintf(script, sizeof script,
                "xdotool mousemove %d %d; sleep 0.1; xdotool click 1; sleep 0.3; "
                "xdotool key --delay 50 Up Down Left Right space",
                ox + 127, oy + 40);
  InBackground(script);
  Pump(1.5);
  std::vector<std::string> keys;
  for (const std::string& e : knob->log)
    if (e.rfind("key", 0) == 0) keys.push_back(e);
  EXPECT_EQ(keys, (std::vector<std::string>{"key 1", "key 2", "key 3", "key 4", "key 0"}));
}

// ---- Text entry ----------------------------------------------------------------------

TEST_F(MacWindowTest, TextEntryFilterByParameterKind)
{
  IParam* gain = plug.GetParam(TestPlug::kGain);
  const IText text;
  g->OpenTextEntry(knob, text, IRECT(100, 60, 150, 75), "50", gain);
  NSTextField* field = [view textField];
  ASSERT_NE(field, nil);
  NSFormatter* f = [field formatter];
  ASSERT_NE(f, nil);
  NSString* ignored = nil;
  EXPECT_TRUE([f isPartialStringValid:@"-12.5"
                     newEditingString:&ignored
                     errorDescription:&ignored]);
  EXPECT_FALSE([f isPartialStringValid:@"1e5" newEditingString:&ignored errorDescription:&ignored]);
  EXPECT_TRUE([f isPartialStringValid:@"1234567"
                     newEditingString:&ignored
                     errorDescription:&ignored]);
  EXPECT_FALSE([f isPartialStringValid:@"12345678"
                      newEditingString:&ignored
                      errorDescription:&ignored]);
  g->CancelTextEntry();
  EXPECT_EQ([view textField], nil);

  g->OpenTextEntry(knob, text, IRECT(100, 60, 150, 75), "1", plug.GetParam(TestPlug::kMode));
  f = [[view textField] formatter];
  EXPECT_FALSE([f isPartialStringValid:@"1.5" newEditingString:&ignored errorDescription:&ignored]);
  EXPECT_TRUE([f isPartialStringValid:@"-2" newEditingString:&ignored errorDescription:&ignored]);
  g->CancelTextEntry();

  g->OpenTextEntry(knob, text, IRECT(100, 60, 150, 75), "", nullptr);
  EXPECT_EQ([[view textField] formatter], nil) << "no parameter, no filter";
  g->CancelTextEntry();
}

TEST_F(MacWindowTest, TextEntryCommitAppliesAndCancelDoesNot)
{
  IParam* gain = plug.GetParam(TestPlug::kGain);
  const IText text;
  g->OpenTextEntry(knob, text, IRECT(100, 60, 150, 75), "50", gain);
  g->OpenTextEntry(full, text, IRECT(0, 0, 10, 10), "x", nullptr); // ignored: one at a time
  [[view textField] setStringValue:@"75"];
  [view controlTextDidEndEditing:[NSNotification notificationWithName:@"end" object:nil]];
  EXPECT_EQ([view textField], nil);
  EXPECT_DOUBLE_EQ(knob->GetValue(), gain->NormalizeValue(75));

  g->OpenTextEntry(full, text, IRECT(0, 0, 40, 20), "", nullptr);
  [[view textField] setStringValue:@"free text"];
  [view controlTextDidEndEditing:[NSNotification notificationWithName:@"end" object:nil]];
  EXPECT_EQ(full->log.back(), "text free text");

  g->OpenTextEntry(knob, text, IRECT(100, 60, 150, 75), "50", gain);
  [[view textField] setStringValue:@"10"];
  [view scrollWheel:WheelEvent(window, 10, 10, 0)]; // a wheel turn drops the entry
  EXPECT_EQ([view textField], nil);
  EXPECT_DOUBLE_EQ(knob->GetValue(), gain->NormalizeValue(75));
}

TEST_F(MacWindowTest, ResizeWithAnOpenTextEntryEndsItFirst)
{
  g->OpenTextEntry(knob, IText(), IRECT(100, 60, 150, 75), "50", plug.GetParam(TestPlug::kGain));
  ASSERT_NE([view textField], nil);
  g->ResizeEditor(kW, kH); // the same size: nothing happens
  EXPECT_NE([view textField], nil);
  g->ResizeEditor(300, 120);
  EXPECT_EQ([view textField], nil) << "the entry must not outlive its control";
  EXPECT_EQ([view frame].size.width, 300);
  EXPECT_EQ(g->NControls(), 0);
}

// ---- Popup menus ---------------------------------------------------------------------

TEST(MacEditorMenus, ItemsPrefixesTitlesAndTargets)
{
  IPopupMenu sub;
  sub.InsertItem(new IPopupMenuItem("deep"));
  IPopupMenu menu;
  menu.SetNumberPrefix(2);
  for (int i = 0; i < 9; ++i)
    menu.InsertItem(new IPopupMenuItem(("item" + std::to_string(i)).c_str()));
  menu.InsertItem(new IPopupMenuItem("Heading", kItemTitle));
  menu.InsertItem(new IPopupMenuItem("", kItemSeparator));
  menu.InsertItem(new IPopupMenuItem("more", 0, &sub));
  NSView* receiver = [[IGraphicsMenuRcvr alloc] initWithFrame:NSMakeRect(0, 0, 1, 1)];
  IGraphicsNSMenu* ns = [[IGraphicsNSMenu alloc] initWithIPopupMenuAndReciever:(&menu):(receiver)];
  ASSERT_EQ([ns numberOfItems], 12);
  EXPECT_STREQ([[[ns itemAtIndex:0] title] UTF8String], "01: item0");
  EXPECT_STREQ([[[ns itemAtIndex:9] title] UTF8String], "10: Heading");
  EXPECT_FALSE([[ns itemAtIndex:9] isEnabled]) << "a heading is not a choice";
  EXPECT_TRUE([[ns itemAtIndex:10] isSeparatorItem]);
  EXPECT_STREQ([[[ns itemAtIndex:11] title] UTF8String], "12: more");
  EXPECT_EQ([[ns itemAtIndex:0] target], receiver);
  IGraphicsNSMenu* nsSub = (IGraphicsNSMenu*)[[ns itemAtIndex:11] submenu];
  ASSERT_NE(nsSub, nil);
  EXPECT_EQ([nsSub AssociatedIPopupMenu], &sub);
  [ns release];
  [receiver release];
}

TEST_F(MacWindowTest, PopupMenuChosenWithTheRealMouse)
{
  IPopupMenu menu;
  menu.InsertItem(new IPopupMenuItem("first"));
  menu.InsertItem(new IPopupMenuItem("second"));
  menu.InsertItem(new IPopupMenuItem("third"));
  // Once the menu is up, find its window (the visible window that is neither
  // ours nor the screen) and click its second item: GNUstep's menu window has
  // a title strip above its items, so the items are counted from the bottom
  // (about a quarter of the height each, with the strip).
  InBackground(std::string("sleep 1; ") +
               "for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do "
               "n=$(xdotool getwindowname $w); [ \"$n\" = 'qv window test' ] && continue; "
               "eval $(xdotool getwindowgeometry --shell $w); "
               "[ $WIDTH -gt 20 ] && [ $HEIGHT -gt 40 ] && [ $HEIGHT -lt 200 ] || continue; "
               "xdotool mousemove $((X + 20)) $((Y + HEIGHT - HEIGHT * 3 / 8)) sleep 0.2 click 1; "
               "break; done");
  IPopupMenu* chosen = g->RunPopupMenu(menu, IRECT(20, 20, 60, 40));
  ASSERT_EQ(chosen, &menu);
  EXPECT_EQ(menu.GetChosenItemIdx(), 1);
}

// ---- Panels and dialogs --------------------------------------------------------------

TEST_F(MacWindowTest, SavePanelAnsweredWithTheKeyboard)
{
  char dir[] = "/tmp/qv-save-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  WDL_String file("preset");
  WDL_String folder(dir);
  InBackground("sleep 1.5; xdotool key Return");
  g->ChooseFileDialog(file, 1, folder, "fxp fxb");
  EXPECT_EQ(std::string(file.Get()), std::string(dir) + "/preset.fxp");
  EXPECT_EQ(std::string(folder.Get()), std::string(dir) + "/");
}

TEST_F(MacWindowTest, CancelledPanelLeavesTheFileEmptyAndTheDesktopExpanded)
{
  WDL_String file("x");
  WDL_String folder;
  InBackground("sleep 1.5; xdotool key Escape");
  g->ChooseFileDialog(file, 0, folder, nullptr);
  EXPECT_STREQ(file.Get(), "");
  const std::string desktop = [[@"~/Desktop" stringByExpandingTildeInPath] UTF8String];
  EXPECT_EQ(std::string(folder.Get()), desktop);
  EXPECT_EQ(std::string(folder.Get()).find('~'), std::string::npos);
}

TEST(MacEditorServices, NoViewNoPanel)
{
  TestPlug plug;
  IGraphicsMac g(&plug, 10, 10, 0);
  WDL_String file("keep?"), folder("/tmp");
  g.ChooseFileDialog(file, 1, folder, "a");
  EXPECT_STREQ(file.Get(), "");
  EXPECT_EQ(g.RunPopupMenu(*new IPopupMenu, IRECT(0, 0, 1, 1)), nullptr);
  EXPECT_FALSE(g.BlitToWindow(IRECT(0, 0, 1, 1)));
}

struct AlertAnswer
{
  static int response;
  static std::vector<std::string> buttons;
  static int Respond(const std::string&, const std::string&, const std::string& d,
                     const std::string& a, const std::string& o)
  {
    buttons = {d, a, o};
    return response;
  }
};
int AlertAnswer::response = 0;
std::vector<std::string> AlertAnswer::buttons;

TEST(MacEditorServices, MessageDialogAnswersTheWindowsCodes)
{
  TestPlug plug;
  IGraphicsMac g(&plug, 10, 10, 0);
  QvStandInSetAlertResponder(AlertAnswer::Respond);
  struct Case
  {
    int type, response, answer;
    std::vector<std::string> buttons;
  } cases[] = {
      {0, 0, 1, {"OK", "", ""}},          {1, 0, 1, {"OK", "Cancel", ""}},
      {1, 1, 2, {"OK", "Cancel", ""}},    {3, 0, 6, {"Yes", "No", "Cancel"}},
      {3, 1, 7, {"Yes", "No", "Cancel"}}, {3, 2, 2, {"Yes", "No", "Cancel"}},
      {4, 0, 6, {"Yes", "No", ""}},       {4, 1, 7, {"Yes", "No", ""}},
  };
  // Null texts are shown as empty ones (nothing releases a null string).
  AlertAnswer::response = 0;
  EXPECT_EQ(g.MessageDialog(nullptr, nullptr, 4), 6);
  for (const Case& c : cases)
  {
    AlertAnswer::response = c.response;
    EXPECT_EQ(g.MessageDialog("text", "caption", c.type), c.answer) << c.type << "/" << c.response;
    EXPECT_EQ(AlertAnswer::buttons, c.buttons);
  }
  QvStandInSetAlertResponder(nullptr);
}

struct ColorAnswer
{
  static bool confirm;
  static std::string prompt;
  static unsigned short in[3];
  static bool Respond(const std::string& p, const unsigned short i[3], unsigned short out[3])
  {
    prompt = p;
    for (int k = 0; k < 3; ++k)
      in[k] = i[k];
    out[0] = 0x1234;
    out[1] = 0xAB00;
    out[2] = 0xFFFF;
    return confirm;
  }
};
bool ColorAnswer::confirm = true;
std::string ColorAnswer::prompt;
unsigned short ColorAnswer::in[3];

TEST(MacEditorServices, ColourPickerConfirmedAndCancelled)
{
  TestPlug plug;
  IGraphicsMac g(&plug, 10, 10, 0);
  QvStandInSetColorResponder(ColorAnswer::Respond);
  IColor c(77, 1, 2, 255);
  ColorAnswer::confirm = true;
  EXPECT_TRUE(g.ChooseColorDialog(c, "Pick"));
  EXPECT_EQ(ColorAnswer::prompt, "Pick");
  EXPECT_EQ(ColorAnswer::in[0], 256);
  EXPECT_EQ(ColorAnswer::in[2], 255 * 256);
  EXPECT_EQ(c.A, 77);
  EXPECT_EQ(c.R, 0x12);
  EXPECT_EQ(c.G, 0xAB);
  EXPECT_EQ(c.B, 0xFF);
  ColorAnswer::confirm = false;
  EXPECT_FALSE(g.ChooseColorDialog(c, "Pick"));
  EXPECT_EQ(c.R, 0x12) << "a cancelled picker leaves the colour";
  QvStandInSetColorResponder(nullptr);
}

TEST(MacEditorServices, LaunchUrlOpensOnlyWebAndMailAddresses)
{
  TestPlug plug;
  IGraphicsMac g(&plug, 10, 10, 0);
  for (const char* refused : {"/bin/sh", "file:///etc/passwd", "javascript:alert(1)", "myhttp.sh",
                              "http://", "", "smb://server/share"})
    EXPECT_FALSE(g.LaunchUrl(refused, nullptr, nullptr, nullptr)) << refused;
  EXPECT_FALSE(g.LaunchUrl(nullptr, nullptr, nullptr, nullptr));
}

TEST(MacEditorServices, FoldersAndHostProgram)
{
  TestPlug plug;
  IGraphicsMac g(&plug, 10, 10, 0);
  WDL_String path;
  g.HostProgramPath(path);
  char self[4096] = {0};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  EXPECT_STREQ(path.Get(), self) << "the host application's executable";
  g.DesktopFolderPath(path);
  EXPECT_EQ(std::string(path.Get()).find('~'), std::string::npos);
  EXPECT_GT(path.GetLength(), 0);
  g.UserContentFolderPath(path);
  EXPECT_EQ(std::string(path.Get()), std::string([NSHomeDirectory() UTF8String]) + "/Music");
  WDL_String unchanged("same");
  g.PluginFolderPath(unchanged); // no such bundle: left alone
  EXPECT_STREQ(unchanged.Get(), "same");
}

TEST_F(MacWindowTest, ClipboardText)
{
  NSPasteboard* pb = [NSPasteboard generalPasteboard];
  [pb declareTypes:[NSArray arrayWithObject:NSStringPboardType] owner:nil];
  [pb setString:@"grüße" forType:NSStringPboardType];
  WDL_String text;
  EXPECT_TRUE(g->ReadClipboardText(text));
  EXPECT_STREQ(text.Get(), "grüße");
}

TEST_F(MacWindowTest, TooltipOfTheHoveredControl)
{
  knob->SetTooltip("Gain of the knob");
  g->HandleMouseOver(true);
  g->EnableTooltips(true);
  g->RefreshTooltips();
  NSString* none = [view view:view stringForToolTip:0 point:NSMakePoint(0, 0) userData:NULL];
  EXPECT_EQ([none length], 0u);
  IMouseState ms;
  g->HandleMouseHover(120, 30, &ms);
  NSString* tip = [view view:view stringForToolTip:0 point:NSMakePoint(0, 0) userData:NULL];
  EXPECT_STREQ([tip UTF8String], "Gain of the knob");
}

TEST_F(MacWindowTest, HidingThePointerIsNotNested)
{
  g->HideCursor();
  EXPECT_TRUE(QvStandInCursorHidden());
  const NSPoint first = [NSEvent mouseLocation];
  g->HideCursor();
  g->RevealCursor();
  EXPECT_FALSE(QvStandInCursorHidden());
  double x = 0, y = 0;
  ASSERT_TRUE(QvStandInLastCursorMove(x, y));
  EXPECT_EQ(x, (int)first.x);
  g->RevealCursor(); // nothing hidden: nothing happens
  EXPECT_FALSE(QvStandInCursorHidden());
}

// ---- Stand-in: dispatch_once_f -------------------------------------------------------

std::atomic<int> sOnceRuns{0};
void CountOnce(void* context)
{
  ++sOnceRuns;
  *static_cast<int*>(context) = 42;
  usleep(20000); // the other callers wait meanwhile
}

TEST(MacStandIn, DispatchOnceRunsOnceAcrossThreads)
{
  static dispatch_once_t once;
  int value = 0;
  std::vector<std::thread> threads;
  std::atomic<int> sawValue{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back(
        [&]
        {
          dispatch_once_f(&once, &value, CountOnce);
          if (value == 42) ++sawValue;
        });
  for (std::thread& t : threads)
    t.join();
  dispatch_once_f(&once, &value, CountOnce);
  EXPECT_EQ(sOnceRuns.load(), 1);
  EXPECT_EQ(sawValue.load(), 8) << "every caller returns after the function ran";
}

// ---- Bundle resources ------------------------------------------------------------------

TEST(MacEditorBundle, ImagesFoundThroughTheBundleIdentifier)
{
  EXPECT_EQ(IGraphicsMac::LoadPngFromBundle(kMacBundleIdentifier, "resources/img/knob.png"),
            nullptr)
      << "GNUstep finds a bundle by identifier once it has been opened";
  NSBundle* bundle = [NSBundle bundleWithPath:@QV_TEST_BUNDLE];
  ASSERT_NE(bundle, nil);
  LICE_IBitmap* knob =
      IGraphicsMac::LoadPngFromBundle(kMacBundleIdentifier, "resources/img/knob.png");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->getWidth(), 64);
  EXPECT_EQ(knob->getHeight(), 6464);
  delete knob;
  LICE_IBitmap* caps = IGraphicsMac::LoadPngFromBundle(kMacBundleIdentifier, "img/bkg.PNG");
  ASSERT_NE(caps, nullptr) << "the extension in any case";
  EXPECT_EQ(caps->getWidth(), 1024);
  delete caps;
  EXPECT_EQ(IGraphicsMac::LoadPngFromBundle(kMacBundleIdentifier, "knob.jpg"), nullptr);
  EXPECT_EQ(IGraphicsMac::LoadPngFromBundle(kMacBundleIdentifier, "missing.png"), nullptr);
  EXPECT_EQ(IGraphicsMac::LoadPngFromBundle("com.example.none", "knob.png"), nullptr);
  EXPECT_EQ(IGraphicsMac::LoadPngFromBundle(kMacBundleIdentifier, nullptr), nullptr);

  TestPlug plug;
  IGraphicsMac* g = CreateEditorSurface(&plug, 10, 10, 0);
  EXPECT_STREQ(g->GetBundleIdentifier(), "com.Quabel.vst3.QuabelVexmira");
  LICE_IBitmap* sw = g->LoadPlatformBitmap(12345, "resources/img/switch.png");
  ASSERT_NE(sw, nullptr) << "the resource id plays no part";
  EXPECT_EQ(sw->getHeight(), 80);
  delete sw;
  WDL_String folder;
  g->PluginFolderPath(folder);
  const std::string bundlePath = QV_TEST_BUNDLE;
  EXPECT_EQ(std::string(folder.Get()), bundlePath.substr(0, bundlePath.rfind('/') + 1));
  delete g;
}

// ---- Carbon host window --------------------------------------------------------------

TEST(MacEditorCarbon, EmbeddingNeverClosesTheHostsWindow)
{
  TestPlug plug;
  auto* g = new IGraphicsMac(&plug, 120, 80, 0);
  plug.AttachEditorSurface(g);
  WindowRef host = QvStandInCreateCarbonWindow(NSMakeRect(100, 100, 300, 200));
  g->AttachToHostWindow(host);
  ASSERT_NE(g->CarbonHostWindow(), nullptr);
  EXPECT_TRUE(g->IsViewOpen());
  Pump(0.1);
  g->DetachFromHostWindow();
  EXPECT_FALSE(g->IsViewOpen());
  EXPECT_EQ(g->CarbonHostWindow(), nullptr);
  EXPECT_TRUE(QvStandInCarbonWindowIsOpen(host));

  // A host that took our child window away already: nothing to remove.
  g->AttachToHostWindow(host);
  NSWindow* wrapped = g->CarbonHostWindow();
  NSArray* children = [wrapped childWindows];
  while ([children count])
  {
    [wrapped removeChildWindow:[children objectAtIndex:0]];
    children = [wrapped childWindows];
  }
  g->DetachFromHostWindow();
  EXPECT_TRUE(QvStandInCarbonWindowIsOpen(host));
  QvStandInDisposeCarbonWindow(host);
}

// ---- Blit, colour space, system version ----------------------------------------------

TEST(MacEditorBlit, DoubledRowSpansAndPixels)
{
  EXPECT_EQ(IGraphicsMac::DoubledRowSpan(3), 8);
  EXPECT_EQ(IGraphicsMac::DoubledRowSpan(1024), 2048);
  const unsigned src[] = {1, 2, 3, 9, 4, 5, 6, 9}; // 3 x 2, row span 4
  unsigned dst[8 * 4];
  for (unsigned& d : dst)
    d = 0xDEAD;
  IGraphicsMac::DoublePixels(src, 3, 2, 4, dst, 8);
  const unsigned want[] = {1, 1, 2, 2, 3, 3, 0xDEAD, 0xDEAD, 1, 1, 2, 2, 3, 3, 0xDEAD, 0xDEAD,
                           4, 4, 5, 5, 6, 6, 0xDEAD, 0xDEAD, 4, 4, 5, 5, 6, 6, 0xDEAD, 0xDEAD};
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(dst[i], want[i]) << i;
}

TEST(MacEditorBlit, SystemVersionParse)
{
  struct Case
  {
    const char* text;
    unsigned version;
  } cases[] = {{"10.9.5", 0x1095}, {"10.7", 0x1070}, {"10.6.8", 0x1068}, {"10.10", 0x10100},
               {"11", 0x110},      {"", 0},          {"abc", 0},         {"10.x", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(IGraphicsMac::ParseSystemVersion(c.text), c.version) << c.text;
  // main() pointed the probe at a file that says 10.10.
  EXPECT_EQ(IGraphicsMac::CachedSystemVersion(), 0x10100u);
  EXPECT_EQ(IGraphicsMac::GetUserOSVersion(), 0x10100u);
}

TEST(MacEditorBlit, ColourSpaceOnBothSidesOf107)
{
  for (unsigned v : {0u, 0x1068u, 0x1070u, 0x1095u})
  {
    CGColorSpaceRef s = IGraphicsMac::CreateBlitColorSpace(v);
    EXPECT_EQ(QvStandInColorSpaceKind(s), v >= 0x1070 ? 2 : 1) << std::hex << v;
    CGColorSpaceRelease(s);
  }
}

NSBitmapImageRep* CaptureView(NSView* v)
{
  NSBitmapImageRep* rep = [v bitmapImageRepForCachingDisplayInRect:[v bounds]];
  [v cacheDisplayInRect:[v bounds] toBitmapImageRep:rep];
  return rep;
}

TEST_F(MacWindowTest, RetinaBlitDrawsADoubledImageOfTheSamePicture)
{
  // Paint something with colour, then compare 1x and 2x captures.
  LICE_FillRect(g->GetDrawBitmap(), 0, 0, kW, kH, LICE_RGBA(10, 200, 30, 255), 1.0f,
                LICE_BLIT_MODE_COPY);
  LICE_FillRect(g->GetDrawBitmap(), 20, 10, 40, 30, LICE_RGBA(250, 5, 90, 0), 1.0f,
                LICE_BLIT_MODE_COPY);
  full->SetHidden(true);
  knob->SetHidden(true);
  const int callbacks = QvStandInProviderReleaseCallbacks();
  // GNUstep's cached display copies what the window shows: draw it first.
  [view display];
  NSBitmapImageRep* one = CaptureView(parent);
  QvStandInDrawRecord rec = QvStandInLastDraw();
  EXPECT_EQ(rec.width, (size_t)kW);
  EXPECT_EQ(rec.bytesPerRow, (size_t)g->GetDrawBitmap()->getRowSpan() * 4);
  EXPECT_TRUE(rec.copiedOpaque);

  QvStandInSetDeviceScale(2.0);
  [view display];
  NSBitmapImageRep* two = CaptureView(parent);
  QvStandInSetDeviceScale(0);
  rec = QvStandInLastDraw();
  EXPECT_EQ(rec.width, (size_t)2 * kW);
  EXPECT_EQ(rec.height, (size_t)2 * kH);
  EXPECT_EQ(rec.bytesPerRow, (size_t)IGraphicsMac::DoubledRowSpan(kW) * 4);
  EXPECT_EQ(rec.rectWidth, kW);
  EXPECT_EQ(rec.rectHeight, kH);
  EXPECT_GE(g->DoubledPixels().GetSize(), 8 * kH * IGraphicsMac::DoubledRowSpan(kW) + 32);

  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
    {
      NSColor* a = [one colorAtX:x y:y];
      NSColor* b = [two colorAtX:x y:y];
      if (fabs([a redComponent] - [b redComponent]) > 0.002 ||
          fabs([a greenComponent] - [b greenComponent]) > 0.002 ||
          fabs([a blueComponent] - [b blueComponent]) > 0.002)
        ++differ;
    }
  EXPECT_EQ(differ, 0);
  NSColor* inside = [one colorAtX:30 y:20];
  EXPECT_NEAR([inside redComponent], 250 / 255.0, 0.002) << "drawn opaque whatever the alpha byte";
  EXPECT_NEAR([inside blueComponent], 90 / 255.0, 0.002);
  EXPECT_GE(QvStandInProviderReleaseCallbacks(), callbacks + 2) << "providers are told when done";
  EXPECT_EQ(QvStandInLiveDataProviders(), 0);
}

} // namespace

int main(int argc, char** argv)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [NSApplication sharedApplication];
  // A launched, active application: only then does GNUstep give a window the
  // keyboard (without it key events find no key window).
  [NSApp finishLaunching];
  [NSApp activateIgnoringOtherApps:YES];
  // The system-version probe reads this file once, on first use.
  const std::string plist = "/tmp/qv-system-version-" + std::to_string(getpid()) + ".plist";
  {
    std::ofstream f(plist);
    f << "{ ProductName = \"Mac OS X\"; ProductVersion = \"10.10\"; }\n";
  }
  IGraphicsMac::SetSystemVersionPlistPath(plist.c_str());
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  unlink(plist.c_str());
  [pool release];
  return rc;
}
