// Mouse, wheel and key dispatch, the begin/end edit notifications around
// every gesture, and the value prompts.

#include "GraphicsFixture.h"
#include "IBitmapControl.h"
#include "IKnobControl.h"

namespace
{

using Calls = std::vector<std::string>;

// Paints nothing, so the tests here exercise input handling alone.
struct TestKnob : IKnobControl
{
  using IKnobControl::IKnobControl;
  bool Paint(IGraphics&) override { return true; }
};

class InputTest : public GraphicsTest
{
protected:
  // The default API value is the one under which a right press goes to the host's menu.
  // RtasInputTest passes 3 instead.
  explicit InputTest(int api = 1) : GraphicsTest(api) {}
  void SetUp() override
  {
    GraphicsTest::SetUp();
    // Index order matters: bg 0, under 1, over 2, free 3. over is added after under and overlaps
    // it from (30, 30) to (50, 50). under's parameter shows as 0 in host calls, over's as 1, and
    // free has none.
    bg = Add(new ProbeControl(&plug, IRECT(0, 0, 200, 100)));
    under = Add(new ProbeControl(&plug, IRECT(10, 10, 50, 50), TestPlug::kGain));
    over = Add(new ProbeControl(&plug, IRECT(30, 30, 70, 70), TestPlug::kLevel));
    free = Add(new ProbeControl(&plug, IRECT(100, 10, 120, 30)));
    Attach();
  }

  IMouseState left{true, false, false, false, false};
  IMouseState right{false, true, false, false, false};
  IMouseState none;
  ProbeControl *bg = nullptr, *under = nullptr, *over = nullptr, *free = nullptr;
};

TEST_F(InputTest, PressReachesTheTopmostHittableControl)
{
  // (40, 40) lies in under and over, and the control added later wins.
  g->HandleMouseDown(40, 40, &left);
  EXPECT_EQ(g->GetCaptureIdx(), 2);
  g->HandleMouseUp(40, 40, &left);

  over->SetGrayed(true);
  EXPECT_EQ(g->FindControlAt(40, 40), 1);
  over->SetGrayed(false);
  over->SetHidden(true);
  EXPECT_EQ(g->FindControlAt(40, 40), 1);
  over->SetHidden(false);
  over->SetGrayed(true);
  // A grayed control is skipped even for the hover lookup, unless it is set to hover when grayed.
  EXPECT_EQ(g->FindControlAt(40, 40, true), 1);
  over->SetHoverWhenGrayed(true);
  EXPECT_EQ(g->FindControlAt(40, 40, true), 2);
  EXPECT_EQ(g->FindControlAt(300, 300), -1);
}

TEST_F(InputTest, PressAndReleaseAreOneEditGesture)
{
  g->HandleMouseDown(40, 40, &left);
  g->HandleMouseDrag(43, 36, &left);
  // Drags are reported to the control as deltas from the last position, (3, -4). A drag that does
  // not move is dropped.
  g->HandleMouseDrag(43, 36, &left); // same position: nothing
  g->HandleMouseUp(43, 36, &left);
  // ProbeControl sets no value, so the gesture is only begin and end.
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 1", "end 1"}));
  EXPECT_EQ(over->log, (Calls{"down 40 40", "drag 3 -4", "up"}));
  EXPECT_EQ(g->GetCaptureIdx(), -1);
  // The release clears the capture and resets the stored pointer to -1.
  EXPECT_EQ(g->GetMouseX(), -1);
}

TEST_F(InputTest, CapturedControlKeepsTheMouseWherever)
{
  g->HandleMouseDown(40, 40, &left);
  // Once captured, over gets drags and the wheel even over bg. The move to 190 on release is not
  // reported as a drag.
  g->HandleMouseDrag(150, 90, &left);
  g->HandleWheel(150, 90, &none, 2);
  g->HandleMouseUp(190, 90, &left);
  EXPECT_EQ(over->log, (Calls{"down 40 40", "drag 110 50", "wheel 2", "up"}));
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 1", "end 1"}));
}

TEST_F(InputTest, PressOutsideEveryControlReportsNothing)
{
  g->HandleMouseDown(300, 300, &left);
  g->HandleMouseUp(300, 300, &left);
  EXPECT_EQ(g->GetCaptureIdx(), -1);
  // A press outside every control, or on a control with no parameter, sends the host nothing.
  EXPECT_TRUE(plug.mHostCalls.empty());
  g->HandleMouseDown(110, 20, &left); // a control without a parameter
  g->HandleMouseUp(110, 20, &left);
  EXPECT_TRUE(plug.mHostCalls.empty());
  EXPECT_EQ(free->log, (Calls{"down 110 20", "up"}));
}

TEST_F(InputTest, RightPressInVst3OpensTheHostMenuOnly)
{
  g->HandleMouseDown(20, 20, &right);
  // The menu call carries parameter index 0 and the pointer. The control gets no press and nothing
  // is captured.
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"menu 0 20 20"}));
  EXPECT_TRUE(under->log.empty());
  EXPECT_EQ(g->GetCaptureIdx(), -1);
  // The release that follows began no gesture, so it ends none.
  g->HandleMouseUp(20, 20, &right);
  EXPECT_TRUE(plug.mHostCalls.empty());
  // A control without a parameter still gets the right press.
  g->HandleMouseDown(110, 20, &right);
  EXPECT_EQ(free->log, (Calls{"down 110 20"}));
}

class RtasInputTest : public InputTest
{
protected:
  RtasInputTest() : InputTest(3) {}
};

TEST_F(RtasInputTest, RightPressBeginsAnEditAndPrompts)
{
  // Prompting is on for under, so a right press here also opens a text entry.
  under->DisablePrompt(false);
  g->HandleMouseDown(20, 20, &right);
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 0"}));
  EXPECT_EQ(under->log, (Calls{"down 20 20"}));
  ASSERT_TRUE(g->TextEntryOpen());
  EXPECT_EQ(g->LastTextEntry().control, under);
  g->HandleMouseUp(20, 20, &right);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 0", "end 0"}));
  // Typing later is a gesture of its own.
  g->CommitTextEntry("75");
  // 75 on gain's 0 to 100 range sends 0.75.
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 0", "value 0 0.75", "end 0"}));
}

TEST_F(InputTest, WheelTurnIsAWholeGesture)
{
  auto* knob = Add(new TestKnob(&plug, IRECT(150, 50, 170, 70), TestPlug::kGain));
  knob->SetValueFromParam(0.5);
  // Three notches at 0.01 each take 0.5 to 0.53, all inside one begin, value and end.
  g->HandleWheel(160, 60, &none, 3);
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 0", "value 0 0.53", "end 0"}));
  EXPECT_TRUE(plug.GesturesBalanced());
  EXPECT_NEAR(knob->GetValue(), 0.53, 1e-12);
  plug.TakeHostCallLog();
  g->HandleWheel(300, 300, &none, 3); // over nothing
  EXPECT_TRUE(plug.mHostCalls.empty());
}

TEST_F(InputTest, DoubleClickKeepsGesturesBalanced)
{
  ASSERT_EQ(under->GetDefaultValue(), 0.5); // the parameter's value when attached
  plug.GetParam(TestPlug::kGain)->Set(90.0);
  under->SetValueFromParam(0.9);
  // The host's order: press, release, double-click, release.
  g->HandleMouseDown(20, 20, &left);
  g->HandleMouseUp(20, 20, &left);
  g->HandleDoubleClick(20, 20, &left);
  g->HandleMouseUp(20, 20, &left);
  EXPECT_EQ(under->GetValue(), 0.5);
  // The first press and release only open and close a gesture. The double-click resets to the
  // default in a gesture of its own, and the trailing release ends nothing.
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 0", "end 0", "begin 0", "value 0 0.5", "end 0"}));
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(InputTest, DoubleClickAsSingleClickHoldsTheMouse)
{
  under->SetDblAsSingleClick(true);
  // A double-click on a control set to treat it as a single click acts as a press: it captures the
  // mouse and logs down. Over nothing it returns false.
  EXPECT_TRUE(g->HandleDoubleClick(20, 20, &left));
  EXPECT_EQ(g->GetCaptureIdx(), 1);
  EXPECT_EQ(under->log, (Calls{"down 20 20"}));
  g->HandleMouseUp(20, 20, &left);
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 0", "end 0"}));
  EXPECT_FALSE(g->HandleDoubleClick(300, 300, &left));
}

TEST_F(InputTest, KeysGoToTheControlOrTheKeyCatcher)
{
  EXPECT_FALSE(g->HandleKeyDown(150, 80, kKeyA)); // background, no catcher
  auto* catcher = new ProbeControl(&plug, IRECT());
  g->SetKeyCatcher(catcher);
  // The catcher gets keys that no control under the pointer takes, even from outside the surface.
  EXPECT_TRUE(g->HandleKeyDown(150, 80, kKeyA));
  EXPECT_TRUE(g->HandleKeyDown(300, 300, kKeySpace));
  EXPECT_EQ(catcher->log, (Calls{"key 15", "key 0"}));
  over->takesKeys = false;
  // A control that refuses a key still receives it. The result is false, and bg beneath it is not
  // tried.
  EXPECT_FALSE(g->HandleKeyDown(40, 40, kKeyUp));
  EXPECT_EQ(over->log, (Calls{"key 1"}));
  EXPECT_TRUE(bg->log.empty());
}

TEST_F(InputTest, HoverOnlyWhenHandledAndLeaveClearsIt)
{
  // Hover is ignored until the mouse is reported over the surface.
  EXPECT_FALSE(g->HandleMouseHover(20, 20, &none));
  EXPECT_TRUE(under->log.empty());
  g->HandleMouseOver(true);
  EXPECT_TRUE(g->HandleMouseHover(20, 20, &none));
  EXPECT_TRUE(g->HandleMouseHover(40, 40, &none));
  EXPECT_EQ(under->log, (Calls{"hover", "leave"}));
  EXPECT_EQ(g->GetHoverIdx(), 2);
  // Hovering over nothing returns true but keeps the last hovered index. Only leaving the surface
  // clears it and tells over it was left.
  EXPECT_TRUE(g->HandleMouseHover(300, 300, &none));
  EXPECT_EQ(g->GetHoverIdx(), 2);
  g->HandleMouseLeave();
  EXPECT_EQ(g->GetHoverIdx(), -1);
  EXPECT_EQ(over->log.back(), "leave");
}

// ---- Prompts ---------------------------------------------------------------

TEST_F(InputTest, EnumPopupChecksTheCurrentTextAndSetsTheChoice)
{
  auto* sw = Add(new ProbeControl(&plug, IRECT(150, 10, 160, 20), TestPlug::kMode));
  plug.GetParam(TestPlug::kMode)->Set(1);
  IRECT r = sw->GetRECT();
  g->SetNextPopupChoice(2);
  g->PromptParamValue(sw, plug.GetParam(TestPlug::kMode), &r);
  ASSERT_EQ(g->Popups().size(), 1u);
  EXPECT_EQ(g->Popups()[0].texts, (Calls{"A", "B", "C"}));
  // The current value 1 checks the second entry. Choice 2 sets the parameter to 2, which is 1.0
  // normalised over three entries.
  EXPECT_EQ(g->Popups()[0].flags, (std::vector<int>{0, kItemChecked, 0}));
  EXPECT_EQ(sw->GetValue(), 1.0);
  EXPECT_EQ(plug.GetParam(TestPlug::kMode)->Value(), 2.0);
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 3", "value 3 1", "end 3"}));

  plug.TakeHostCallLog();
  // With no choice set for this prompt the popup counts as dismissed, and nothing is changed or
  // sent.
  g->PromptParamValue(sw, plug.GetParam(TestPlug::kMode), &r); // dismissed
  EXPECT_EQ(sw->GetValue(), 1.0);
  EXPECT_TRUE(plug.mHostCalls.empty());
}

TEST_F(InputTest, PopupHandsBackTheChosenTextsValueNotItsPosition)
{
  auto* sw = Add(new ProbeControl(&plug, IRECT(150, 10, 160, 20), TestPlug::kSparse));
  IParam* p = plug.GetParam(TestPlug::kSparse);
  IRECT r = sw->GetRECT();
  g->SetNextPopupChoice(1);
  g->PromptParamValue(sw, p, &r);
  EXPECT_EQ(g->Popups()[0].texts, (Calls{"one", "five", "ten"}));
  EXPECT_EQ(g->Popups()[0].flags, (std::vector<int>{kItemChecked, 0, 0}));
  // The parameter takes the chosen entry's value, 5. The control's normalised value, 0.5, is the
  // entry's position among three.
  EXPECT_EQ(p->Value(), 5.0);
  EXPECT_DOUBLE_EQ(sw->GetValue(), 0.5);
}

TEST_F(InputTest, TextPromptShowsThePlainValueNegatedWithPrecision)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(150, 10, 160, 20), TestPlug::kNegated));
  IParam* p = plug.GetParam(TestPlug::kNegated);
  IRECT r(1, 2, 3, 4);
  g->PromptParamValue(c, p, &r);
  ASSERT_TRUE(g->TextEntryOpen());
  // The prompt shows the value negated with two decimals, while gain's text below has none.
  EXPECT_EQ(g->LastTextEntry().initialText, "3.50");
  EXPECT_EQ(g->LastTextEntry().rect, r);
  EXPECT_EQ(g->LastTextEntry().param, p);
  c->SetTextEntryLength(10);
  g->CommitTextEntry("-12"); // shown negated: the value becomes 12, clamped to 10
  EXPECT_EQ(p->Value(), 10.0);
  EXPECT_DOUBLE_EQ(c->GetValue(), 1.0);

  auto* gain = Add(new ProbeControl(&plug, IRECT(150, 30, 160, 40), TestPlug::kGain));
  g->PromptParamValue(gain, plug.GetParam(TestPlug::kGain), &r);
  EXPECT_EQ(g->LastTextEntry().initialText, "50");
}

TEST_F(InputTest, TypedTextThatIsNotAValueChangesNothing)
{
  IParam* gain = plug.GetParam(TestPlug::kGain);
  IParam* sw = plug.GetParam(TestPlug::kSwitch);
  auto* swc = Add(new ProbeControl(&plug, IRECT(150, 10, 160, 20), TestPlug::kSwitch));
  under->SetValueFromParam(0.5);
  struct Case
  {
    IControl* c;
    IParam* p;
    const char* text;
    double value;
  };
  // Cases run in order on one parameter, so each value stays for the next case. Bad text keeps 50,
  // "25x" reads its leading 25, "1e9" clamps to 100. The switch accepts "on" and "1" but not "On".
  const Case cases[] = {
      {under, gain, "abc", 50.0}, {under, gain, "", 50.0},    {under, gain, "nan", 50.0},
      {under, gain, "  -", 50.0}, {under, gain, "25x", 25.0}, {under, gain, "1e9", 100.0},
      {swc, sw, "maybe", 0.0},    {swc, sw, "On", 0.0},       {swc, sw, "on", 1.0},
      {swc, sw, "1", 1.0},
  };
  for (const Case& c : cases)
  {
    g->ApplyEnteredText(c.c, c.p, c.text);
    EXPECT_EQ(c.p->Value(), c.value) << c.text;
  }
  EXPECT_TRUE(plug.GesturesBalanced());
  // With no parameter nothing changes, and gain keeps the 100 from the last gain case.
  g->ApplyEnteredText(under, nullptr, "10"); // no parameter: nothing here
  EXPECT_EQ(gain->Value(), 100.0);
}

TEST_F(InputTest, TextEntryWithoutParameterGoesToTheControl)
{
  g->OpenTextEntry(free, free->GetText(), free->GetRECT(), "", nullptr);
  // An entry is already open, so this one is ignored and the commit still goes to free.
  g->OpenTextEntry(under, under->GetText(), under->GetRECT(), "", nullptr); // ignored
  free->SetTextEntryLength(3);
  // With no parameter the text goes to the control, cut to 3 characters. The commit closes the
  // entry, so the next commit returns false.
  EXPECT_TRUE(g->CommitTextEntry("hello"));
  EXPECT_EQ(free->log, (Calls{"text hel"}));
  EXPECT_FALSE(g->CommitTextEntry("again"));
  EXPECT_TRUE(plug.mHostCalls.empty());
}

TEST_F(InputTest, PromptWithoutControlParameterOrRectDoesNothing)
{
  IRECT r(0, 0, 1, 1);
  IParam* p = plug.GetParam(TestPlug::kGain);
  // A missing control, parameter or rectangle each stop the prompt before any entry or popup
  // opens.
  g->PromptParamValue(nullptr, p, &r);
  g->PromptParamValue(under, nullptr, &r);
  g->PromptParamValue(under, p, nullptr);
  EXPECT_FALSE(g->TextEntryOpen());
  EXPECT_TRUE(g->Popups().empty());
}

} // namespace
