// The panel and the switch family of the control library, driven through the
// headless surface: clicks, double-clicks, releases, wheel and keys, with the
// host's begin and end of each edit balanced.

#include "GraphicsFixture.h"
#include "IPanelControl.h"
#include "ISwitchControls.h"

#include <climits>

namespace
{

using Calls = std::vector<std::string>;
const IColor kBlack(255, 0, 0, 0);

// On an RTAS surface a right click reaches the control (VST3 hosts show
// their own parameter menu instead).
class SwitchControlsTest : public GraphicsTest
{
protected:
  SwitchControlsTest() : GraphicsTest(3) {}
  void SetUp() override
  {
    GraphicsTest::SetUp();
    g->AddPanelBackground(&kBlack);
    left.L = true;
    right.R = true;
  }
  void Click(int x, int y, IMouseState* m)
  {
    g->HandleMouseDown(x, y, m);
    g->HandleMouseUp(x, y, m);
  }
  // The grey level (the frame number of MakeStripImage) painted at (x, y).
  int Frame(int x, int y) { return g->ReadPixel(x, y).R; }

  IMouseState left, right, none;
};

TEST_F(SwitchControlsTest, PanelFillsItsRectangleWithItsBlend)
{
  const IColor half(255, 200, 0, 0);
  auto* p = Add(new IPanelControl(&plug, IRECT(10, 10, 20, 20), half));
  p->SetGrayed(true); // weight 0.25: 200 / 4 over black
  Attach();
  g->PaintAll();
  EXPECT_EQ(g->ReadPixel(15, 15), IColor(255, 50, 0, 0));
  EXPECT_EQ(g->ReadPixel(20, 20), kBlack);
  Click(15, 15, &left); // grayed: not hit, nothing pushed
  EXPECT_TRUE(plug.HostCallLog().empty());
}

TEST_F(SwitchControlsTest, FramesSwitchSelectsTheClickedFrame)
{
  auto img = MakeStripImage(100, 10, 4);
  const IBitmapStrip strip(img.get(), 100, 40, 4);
  auto* c = Add(new ISwitchFramesControl(&plug, 10, 10, TestPlug::kMode, strip, true));
  Attach();
  plug.TakeHostCallLog();
  ASSERT_EQ(c->NHitRects(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(c->HitRect(i), IRECT(10 + 25 * i, 10, 35 + 25 * i, 20)) << i;
  Click(70, 12, &left);
  EXPECT_DOUBLE_EQ(c->GetValue(), 2.0 / 3.0);
  EXPECT_TRUE(plug.GesturesBalanced());
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 3", "value 3 0.666667", "end 3"}));
  // Right click selects like a left one; a double-click selects, not steps.
  Click(12, 12, &right);
  EXPECT_EQ(c->GetValue(), 0.0);
  g->HandleDoubleClick(100, 15, &left);
  EXPECT_EQ(c->GetValue(), 1.0);
  EXPECT_TRUE(plug.GesturesBalanced());
  // Moved, the hit rectangles follow.
  c->MoveTo(0, 50);
  EXPECT_EQ(c->HitRect(1), IRECT(25, 50, 50, 60));
  // Stacked hit rectangles when the flag is off.
  auto* stacked = Add(new ISwitchFramesControl(&plug, 0, 70, TestPlug::kMode, strip, false));
  EXPECT_EQ(stacked->HitRect(3), IRECT(0, 76, 100, 78)); // 10 / 4 = 2 per frame
}

TEST_F(SwitchControlsTest, FramesSwitchOfOneFrameGivesZeroAndSideBySideStripsStayInside)
{
  auto img = MakeStripImage(20, 10, 1);
  auto* one = Add(
      new ISwitchFramesControl(&plug, 0, 0, TestPlug::kGain, IBitmapStrip(img.get(), 20, 10, 1)));
  // A strip whose own frames run side by side: the draw rectangle is one
  // frame, 10 wide.
  LICE_MemBitmap wide(30, 10);
  for (int f = 0; f < 3; ++f)
    LICE_FillRect(&wide, f * 10, 0, 10, 10, LICE_RGBA(f + 1, f + 1, f + 1, 255), 1.0f, 0);
  auto* side = Add(new ISwitchFramesControl(&plug, 50, 0, TestPlug::kMode,
                                            IBitmapStrip(&wide, 30, 10, 3, true)));
  Attach();
  one->SetValue(0.7);
  Click(5, 5, &left);
  EXPECT_EQ(one->GetValue(), 0.0);
  EXPECT_EQ(side->GetRECT(), IRECT(50, 0, 60, 10));
  Click(55, 7, &left); // the third of three stacked hit rectangles (3 px each)
  EXPECT_EQ(side->GetValue(), 1.0);
  g->PaintAll();
  EXPECT_EQ(Frame(55, 5), 3);
  EXPECT_EQ(Frame(61, 5), 0); // nothing drawn past the frame
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(SwitchControlsTest, FrameCountOfZeroCountsAsOne)
{
  auto img = MakeStripImage(20, 10, 1);
  IBitmapStrip strip(img.get(), 20, 10, 1);
  strip.N = 0; // a strip record filled in by hand
  auto* c = Add(new ISwitchFramesControl(&plug, 0, 0, TestPlug::kGain, strip));
  Attach();
  EXPECT_EQ(c->NHitRects(), 1);
  EXPECT_EQ(c->HitRect(0), IRECT(0, 0, 20, 10));
  c->SetValue(0.3);
  Click(5, 5, &left);
  EXPECT_EQ(c->GetValue(), 0.0);
  g->HandleDoubleClick(5, 5, &left);
  EXPECT_EQ(c->GetValue(), 0.0);
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(SwitchControlsTest, PopUpSwitchPromptsAndPushesTheChoice)
{
  auto img = MakeStripImage(20, 20, 3);
  auto* c = Add(
      new ISwitchPopUpControl(&plug, 0, 0, TestPlug::kMode, IBitmapStrip(img.get(), 20, 60, 3)));
  Attach();
  plug.TakeHostCallLog();
  g->SetNextPopupChoice(2);
  Click(5, 5, &none); // the buttons do not matter
  ASSERT_EQ(g->Popups().size(), 1u);
  EXPECT_EQ(g->Popups()[0].texts, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(c->GetValue(), 1.0);
  EXPECT_TRUE(plug.GesturesBalanced());
  EXPECT_EQ(plug.GetParam(TestPlug::kMode)->Value(), 2.0);
  // The double-click prompts too (the switch's own press).
  g->SetNextPopupChoice(0);
  g->HandleDoubleClick(5, 5, &left);
  EXPECT_EQ(g->Popups().size(), 2u);
  EXPECT_EQ(c->GetValue(), 0.0);
  // Dismissed: the value stays.
  Click(5, 5, &left);
  EXPECT_EQ(c->GetValue(), 0.0);
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(SwitchControlsTest, InvisibleSwitchTogglesAroundOneHalfAndPaintsNothing)
{
  auto* c = Add(new IInvisibleSwitchControl(&plug, IRECT(0, 0, 30, 30), TestPlug::kSwitch));
  Attach();
  for (auto step : {std::make_pair(0.4, 1.0), std::make_pair(0.5, 0.0), std::make_pair(0.0, 1.0)})
  {
    c->SetValue(step.first);
    Click(10, 10, &right);
    EXPECT_EQ(c->GetValue(), step.second) << step.first;
  }
  g->PaintAll();
  EXPECT_EQ(g->ReadPixel(10, 10), kBlack);
  EXPECT_EQ(c->GetBlend().mMethod, kMixOverwrite);
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(SwitchControlsTest, RadioButtonsLayOutInRowsAndColumnsEitherWay)
{
  auto img = MakeStripImage(20, 20, 2);
  const IBitmapStrip strip(img.get(), 20, 40, 2);
  struct Case
  {
    IRECT rect;
    int direction;
    bool reverse;
    std::vector<IRECT> want;
  } const cases[] = {
      {IRECT(0, 0, 100, 20),
       1,
       false,
       {IRECT(0, 0, 20, 20), IRECT(40, 0, 60, 20), IRECT(80, 0, 100, 20)}},
      {IRECT(0, 0, 100, 20),
       1,
       true,
       {IRECT(80, 0, 100, 20), IRECT(40, 0, 60, 20), IRECT(0, 0, 20, 20)}},
      {IRECT(0, 0, 20, 100),
       0,
       false,
       {IRECT(0, 0, 20, 20), IRECT(0, 40, 20, 60), IRECT(0, 80, 20, 100)}},
      {IRECT(0, 0, 20, 100),
       0,
       true,
       {IRECT(0, 80, 20, 100), IRECT(0, 40, 20, 60), IRECT(0, 0, 20, 20)}},
  };
  for (const Case& c : cases)
  {
    IRadioButtonsControl radio(&plug, c.rect, TestPlug::kMode, 3, strip, c.direction, c.reverse);
    ASSERT_EQ(radio.NButtons(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(radio.ButtonRect(i), c.want[i]) << i;
  }
  // One button: gap 0 and value 0; none for a count below one; a huge count
  // is capped and its geometry saturates.
  IRadioButtonsControl single(&plug, IRECT(0, 0, 100, 20), TestPlug::kMode, 1, strip, 1);
  EXPECT_EQ(single.ButtonRect(0), IRECT(0, 0, 20, 20));
  IRadioButtonsControl empty(&plug, IRECT(0, 0, 100, 20), TestPlug::kMode, 0, strip, 1);
  EXPECT_EQ(empty.NButtons(), 0);
  IRadioButtonsControl many(&plug, IRECT(INT_MIN, INT_MIN, INT_MAX, INT_MAX), TestPlug::kMode,
                            INT_MAX, strip, 1, true);
  EXPECT_EQ(many.NButtons(), IRadioButtonsControl::kMaxButtons);
}

TEST_F(SwitchControlsTest, RadioButtonsTakeClicksAndShowTheActiveButton)
{
  auto img = MakeStripImage(20, 20, 2);
  const IBitmapStrip strip(img.get(), 20, 40, 2);
  auto* c =
      Add(new IRadioButtonsControl(&plug, IRECT(0, 0, 100, 20), TestPlug::kMode, 3, strip, 1));
  auto* one =
      Add(new IRadioButtonsControl(&plug, IRECT(0, 50, 100, 70), TestPlug::kGain, 1, strip, 1));
  Attach();
  plug.TakeHostCallLog();
  const int centres[] = {10, 50, 90};
  for (int i : {2, 0, 1})
  {
    Click(centres[i], 10, &left);
    EXPECT_EQ(c->GetValue(), i / 2.0) << i;
  }
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 3", "value 3 1", "end 3", "begin 3", "value 3 0",
                                           "end 3", "begin 3", "value 3 0.5", "end 3"}));
  // A click in a gap pushes the value unchanged.
  Click(30, 10, &left);
  EXPECT_EQ(c->GetValue(), 0.5);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 3", "value 3 0.5", "end 3"}));
  // A right click only prompts, and prompting is disabled: nothing pushed.
  Click(90, 10, &right);
  EXPECT_EQ(c->GetValue(), 0.5);
  EXPECT_TRUE(g->Popups().empty());
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 3", "end 3"}));
  one->SetValue(0.8);
  Click(10, 60, &left);
  EXPECT_EQ(one->GetValue(), 0.0);

  struct Shown
  {
    double value;
    int active;
  } const shown[] = {{0.5, 1}, {0.74, 1}, {0.75, 2}, {0.0, 0}};
  for (const Shown& s : shown)
  {
    c->SetValue(s.value);
    g->PaintAll();
    EXPECT_EQ(c->ActiveButton(), s.active);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Frame(centres[i], 10), i == s.active ? 2 : 1) << s.value << " button " << i;
  }
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(SwitchControlsTest, ContactReadsOneWhileHeldAndZeroAfterwards)
{
  auto img = MakeStripImage(20, 20, 2);
  auto* c =
      Add(new IContactControl(&plug, 0, 0, TestPlug::kSwitch, IBitmapStrip(img.get(), 20, 40, 2)));
  Attach();
  plug.TakeHostCallLog();
  g->HandleMouseDown(5, 5, &left);
  EXPECT_EQ(c->GetValue(), 1.0);
  g->PaintAll();
  EXPECT_EQ(Frame(5, 5), 2);
  g->HandleMouseUp(5, 5, &left);
  EXPECT_EQ(c->GetValue(), 0.0);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 2", "value 2 1", "value 2 0", "end 2"}));
}

TEST_F(SwitchControlsTest, OverlayTakesClicksInItsTargetAreaWhileOff)
{
  auto img = MakeStripImage(60, 60, 2);
  auto* c = Add(new IBitmapOverlayControl(
      &plug, 0, 0, TestPlug::kSwitch, IBitmapStrip(img.get(), 60, 120, 2), IRECT(0, 0, 10, 10)));
  Attach();
  EXPECT_FALSE(c->HitTest(30, 30));
  EXPECT_TRUE(c->HitTest(5, 5));
  Click(5, 5, &left); // steps to 1
  EXPECT_EQ(c->GetValue(), 1.0);
  EXPECT_FALSE(c->HitTest(30, 30)); // until painted
  g->Tick();
  EXPECT_TRUE(c->HitTest(30, 30));
  EXPECT_EQ(Frame(30, 30), 2);
  Click(30, 30, &left); // anywhere on the overlay steps it back off
  EXPECT_EQ(c->GetValue(), 0.0);
  g->Tick();
  EXPECT_FALSE(c->HitTest(30, 30));
  EXPECT_EQ(Frame(30, 30), 0);
  EXPECT_TRUE(plug.GesturesBalanced());
}

// None of the switches takes keys: they go on to the key catcher.
TEST_F(SwitchControlsTest, KeysPassToTheKeyCatcher)
{
  auto img = MakeStripImage(20, 20, 2);
  const IBitmapStrip strip(img.get(), 20, 40, 2);
  Add(new ISwitchFramesControl(&plug, 0, 0, TestPlug::kMode, strip));
  Add(new ISwitchPopUpControl(&plug, 20, 0, TestPlug::kMode, strip));
  Add(new IInvisibleSwitchControl(&plug, IRECT(40, 0, 60, 20), TestPlug::kSwitch));
  Add(new IRadioButtonsControl(&plug, IRECT(60, 0, 80, 40), TestPlug::kMode, 2, strip));
  Add(new IContactControl(&plug, 80, 0, TestPlug::kSwitch, strip));
  Add(new IBitmapOverlayControl(&plug, 100, 0, TestPlug::kSwitch, strip, IRECT(100, 0, 120, 20)));
  Add(new IPanelControl(&plug, IRECT(120, 0, 140, 20), kBlack));
  Attach();
  for (int x = 5; x < 140; x += 20)
    EXPECT_FALSE(g->HandleKeyDown(x, 5, kKeySpace)) << x;
  auto* catcher = new ProbeControl(&plug, IRECT());
  g->SetFallbackKeyControl(catcher);
  EXPECT_TRUE(g->HandleKeyDown(5, 150, kKeyA));
  EXPECT_TRUE(plug.HostCallLog().empty() || plug.GesturesBalanced());
}

} // namespace
