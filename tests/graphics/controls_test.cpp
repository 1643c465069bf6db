// Behaviour of the controls: values from the plug-in and from the user,
// clamping and pushing, switches, knob arithmetic, frames, text placement,
// the value text and its repaint area, hiding and graying.

#include "GraphicsFixture.h"
#include "IBitmapControl.h"
#include "IKnobControl.h"
#include "ITextControl.h"

#include <cmath>
#include <limits>

namespace
{

using Calls = std::vector<std::string>;
// A quiet NaN, fed to the value setters to check that they ignore or refuse it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A knob whose Paint draws nothing and returns true, so its drag and wheel arithmetic can be
// tested on knobs built on the stack.
struct TestKnob : IKnobControl
{
  using IKnobControl::IKnobControl;
  bool Paint(IGraphics&) override { return true; }
};

class ControlsTest : public GraphicsTest
{
protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    // A stacked strip of two 40 x 40 frames, 80 pixels tall; frame f holds grey level f.
    switchImage = MakeStripImage(40, 40, 2);
    switchStrip = IBitmapStrip(switchImage.get(), 40, 80, 2);
    // One hundred and one 64 x 64 frames, so the strip is 64 × 101 = 6464 pixels tall.
    knobImage = MakeStripImage(64, 64, 101);
    knobStrip = IBitmapStrip(knobImage.get(), 64, 6464, 101);
  }

  std::unique_ptr<LICE_MemBitmap> switchImage, knobImage;
  IBitmapStrip switchStrip, knobStrip;
};

TEST_F(ControlsTest, FirstValueFromThePlugInBecomesTheDefault)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  // Clearing the repaint flag first shows that the first value from the plug-in does not ask for a
  // repaint, while the second one does.
  c->MarkClean();
  c->SetValueFromParam(0.3);
  EXPECT_EQ(c->GetValue(), 0.3);
  EXPECT_EQ(c->GetDefaultValue(), 0.3);
  EXPECT_FALSE(c->NeedsRepaint());
  c->SetValueFromParam(0.6);
  EXPECT_EQ(c->GetDefaultValue(), 0.3);
  EXPECT_TRUE(c->NeedsRepaint());
  EXPECT_TRUE(c->GetRedraw());
  c->SetValueFromParam(kNaN); // ignored
  EXPECT_EQ(c->GetValue(), 0.6);
  Attach();
  IMouseState m;
  // The double-click restores the default 0.3 and is the only edit sent as a begin / value / end
  // gesture.
  g->HandleDoubleClick(5, 5, &m);
  EXPECT_EQ(c->GetValue(), 0.3);
  // Only the double-click pushed: values from the plug-in are never sent back.
  EXPECT_EQ(plug.HostCallLog(), (Calls{"begin 0", "value 0 0.3", "end 0"}));
  EXPECT_EQ(plug.mParamChanges.size(), 1u);
}

TEST_F(ControlsTest, MarkDirtyClampsAndCommitEditPushesButNeverANaN)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  Attach();
  // 1.2 is clamped to 1.0 on commit and pushed as a bare value, with no begin or end. Gain spans 0
  // .. 100, so the parameter becomes 100.
  c->SetValue(1.2);
  c->CommitEdit();
  EXPECT_EQ(c->GetValue(), 1.0);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"value 0 1"}));
  // After Clamp(0.25, 0.75), MarkDirty clamps -3 up to 0.25 without pushing anything to the host.
  c->Clamp(0.25, 0.75);
  c->SetValue(-3.0);
  c->MarkDirty();
  EXPECT_EQ(c->GetValue(), 0.25);
  EXPECT_TRUE(plug.mHostCalls.empty());
  c->SetValue(kNaN);
  c->CommitEdit();
  EXPECT_TRUE(plug.mHostCalls.empty());
  EXPECT_EQ(plug.GetParam(TestPlug::kGain)->Value(), 100.0);
  EXPECT_FALSE(c->SetValueFromEntry(kNaN));
  EXPECT_TRUE(plug.mHostCalls.empty());
}

TEST_F(ControlsTest, ControlWithoutParameterNeverPushesOrPrompts)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10)));
  Attach();
  // Even with the prompt enabled, a control whose parameter index is -1 sends no edit and opens no
  // entry.
  c->DisablePrompt(false);
  c->SetValue(0.4);
  c->CommitEdit();
  c->PromptForValue();
  EXPECT_TRUE(plug.mHostCalls.empty());
  EXPECT_FALSE(g->TextEntryOpen());
}

TEST_F(ControlsTest, LinkedDisplaysShowValueTextAndName)
{
  auto* value = Add(new ITextControl(&plug, IRECT(0, 20, 50, 30), IText()));
  auto* name = Add(new ITextControl(&plug, IRECT(0, 30, 50, 40), IText()));
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kLevel));
  c->SetValueDisplayControl(value);
  c->SetNameDisplayControl(name);
  Attach();
  // Level spans -30 .. 6 with step 0.1, so normalised 1.0 is shown as "6.0", and the name display
  // shows the parameter's name.
  c->SetValue(1.0);
  c->CommitEdit();
  EXPECT_STREQ(value->GetTextString(), "6.0");
  EXPECT_STREQ(name->GetTextString(), "Level");
}

TEST_F(ControlsTest, SwitchStepsThroughItsFrames)
{
  auto* img3 = new LICE_MemBitmap(4, 12);
  std::unique_ptr<LICE_MemBitmap> keep(img3);
  const IBitmapStrip three(img3, 4, 12, 3), one(img3, 4, 12, 1);
  struct Case
  {
    const IBitmapStrip* strip;
    double from, to;
  };
  // Each press adds 1 / (frames − 1) and wraps past 1.001. With two frames, 0.5 + 1 = 1.5 wraps to
  // 0. With three frames the value goes 0, 0.5, 1, then back to 0. A single-frame strip toggles
  // between 0 and 1.
  const Case cases[] = {
      {&switchStrip, 0.0, 1.0}, {&switchStrip, 1.0, 0.0},
      {&switchStrip, 0.5, 0.0}, // 1.5 is past 1.001
      {&three, 0.0, 0.5},       {&three, 0.5, 1.0},
      {&three, 1.0, 0.0},       {&one, 0.0, 1.0},
      {&one, 1.0, 0.0},
  };
  Attach();
  IMouseState left(true, false, false, false, false);
  for (const Case& c : cases)
  {
    // These switches are never added to the surface; the press is delivered to them directly.
    ISwitchControl sw(&plug, 0, 0, TestPlug::kSwitch, *c.strip);
    sw.SetValue(c.from);
    sw.HandleMouseDown(0, 0, &left);
    EXPECT_DOUBLE_EQ(sw.GetValue(), c.to) << c.strip->N << " frames from " << c.from;
  }
  ISwitchControl sw(&plug, 0, 0, TestPlug::kSwitch, switchStrip);
  sw.HandleMouseDown(0, 0, &left);
  sw.HandleDoubleClick(0, 0, &left); // the press stepped already; the double-click steps again
  EXPECT_EQ(sw.GetValue(), 0.0);
  // A switch takes its size from one frame of its strip.
  EXPECT_EQ(sw.GetRECT(), IRECT(0, 0, 40, 40));
}

TEST_F(ControlsTest, RightClickOnSwitchPromptsInsteadOfStepping)
{
  auto* sw = Add(new ISwitchControl(&plug, 0, 0, TestPlug::kSwitch, switchStrip));
  Attach();
  sw->DisablePrompt(false);
  // With the prompt enabled, a right press opens a popup of the display texts instead of stepping.
  // Choice 1 ("on") sets the value to 1.0.
  g->SetNextPopupChoice(1);
  IMouseState right(false, true, false, false, false);
  sw->HandleMouseDown(5, 5, &right);
  ASSERT_EQ(g->Popups().size(), 1u);
  EXPECT_EQ(g->Popups()[0].texts, (Calls{"off", "on"}));
  EXPECT_EQ(g->Popups()[0].rect, sw->GetRECT()); // display texts: the draw rectangle
  EXPECT_EQ(sw->GetValue(), 1.0);
}

TEST_F(ControlsTest, KnobDragAndWheelArithmetic)
{
  struct Case
  {
    int dir;
    double gearing;
    int dX, dY;
    IMouseState mod;
    double gain;
  };
  const IMouseState none, shift(false, false, true, false, false),
      ctrl(false, false, false, true, false);
  // The drag change is distance / (64 × gearing) along the knob's direction. For example, -64
  // upward at gearing 4 gives 0.25. Shift and Ctrl each scale it by 0.1: 0.025, and 32 / 256 × 0.1
  // = 0.0125 downward. The other axis is ignored.
  const Case cases[] = {
      {kVertical, 4.0, 0, -64, none, 0.25},
      {kVertical, 4.0, 0, -64, shift, 0.025},
      {kVertical, 4.0, 0, 32, ctrl, -0.0125},
      {kVertical, 1.0, 50, 0, none, 0.0},    // vertical ignores dX
      {kHorizontal, 2.0, 32, 0, none, 0.25}, // 32 / 64 / 2
      {kHorizontal, 2.0, 0, 40, none, 0.0},
      {kVertical, 0.0, 0, -64, none, 0.0}, // zero gearing: no change, no division
  };
  Attach();
  for (const Case& c : cases)
  {
    TestKnob k(&plug, IRECT(0, 0, 64, 64), TestPlug::kGain, c.dir, c.gearing);
    k.SetValue(0.5);
    IMouseState m = c.mod;
    k.HandleMouseDrag(0, 0, c.dX, c.dY, &m);
    EXPECT_NEAR(k.GetValue(), 0.5 + c.gain, 1e-12) << c.dir << " " << c.gearing;
    EXPECT_FALSE(std::isnan(k.GetValue()));
  }
  // A zero-sized knob has no extent to divide by, so a drag leaves its value unchanged.
  TestKnob flat(&plug, IRECT(5, 5, 5, 5), TestPlug::kGain); // zero-sized
  flat.SetValue(0.5);
  IMouseState m;
  flat.HandleMouseDrag(0, 0, 10, 10, &m);
  EXPECT_EQ(flat.GetValue(), 0.5);

  TestKnob k(&plug, IRECT(0, 0, 64, 64), TestPlug::kGain);
  k.SetValue(0.5);
  IMouseState c2 = ctrl;
  // With Ctrl a wheel notch is 0.001 (3 notches give +0.003). Without a modifier a notch is 0.01,
  // so -10 notches give -0.1.
  k.HandleWheel(0, 0, &c2, 3);
  EXPECT_NEAR(k.GetValue(), 0.503, 1e-12);
  k.HandleWheel(0, 0, &m, -10);
  EXPECT_NEAR(k.GetValue(), 0.403, 1e-12);
  k.HandleWheel(0, 0, &m, 100); // clamped on the way to the plug-in
  EXPECT_EQ(k.GetValue(), 1.0);
}

TEST(BitmapFrameTest, ValueSelectsTheNearestFrame)
{
  struct Case
  {
    double value;
    int frames, frame;
  };
  // The table matches rounding value × (frames − 1) to the nearest whole number and adding one.
  // For example, 0.5 of 101 gives frame 51, and 0.006 gives 0.6, which rounds to frame 2. Values
  // outside 0 .. 1, NaN, and counts below two all land on frame 1 or the last frame.
  const Case cases[] = {
      {0.0, 101, 1},   {0.5, 101, 51}, {1.0, 101, 101}, {0.004, 101, 1}, {0.006, 101, 2},
      {1.7, 101, 101}, {-0.5, 101, 1}, {kNaN, 101, 1},  {0.49, 2, 1},    {0.5, 2, 2},
      {1.0, 1, 1},     {1.0, 0, 1},    {0.7, -4, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IBitmapControl::FrameForValue(c.value, c.frames), c.frame)
        << c.value << " of " << c.frames;
}

TEST(KnobTextTest, PlacementByPositionCode)
{
  const IRECT img(24, 129, 88, 193);
  struct Case
  {
    int code, offset;
    IRECT text;
  };
  // th = 16, yc = 129 + 32 - 8 + off + 2
  const Case cases[] = {
      {kTextBelow, 0, IRECT(24, 197, 88, 213)},
      {kTextBelow, 5, IRECT(24, 202, 88, 218)},
      {kTextAbove, 5, IRECT(24, 109, 88, 129)},
      {kTextCentred, 0, IRECT(24, 155, 88, 171)},
      {kTextLeft, 3, IRECT(-40, 158, 24, 174)},
      {kTextRight, 0, IRECT(90, 155, 162, 171)},
      {kTextLowerRight, 9, IRECT(84, 177, 156, 193)},
      {6, 0, IRECT()},
      {-1, 0, IRECT()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IKnobMultiControlText::PlaceText(img, 12, c.code, c.offset), c.text) << c.code;
}

TEST_F(ControlsTest, KnobTextTargetAndRepaintAreas)
{
  IText text(12, IColor(255, 128, 128, 128));
  // Placed so that its text hangs over the editor's bottom edge (200 x 100).
  auto* below = Add(new IKnobMultiControlText(&plug, 24, 29, TestPlug::kGain, knobStrip, text));
  // The image rectangle is 24..88 by 29..93. The text sits 4 pixels below it, at 97..113, and the
  // target rectangle covers both.
  EXPECT_EQ(below->GetRECT(), IRECT(24, 29, 88, 93));
  EXPECT_EQ(below->GetTextRECT(), IRECT(24, 97, 88, 113));
  EXPECT_EQ(below->GetTargetRECT(), IRECT(24, 29, 88, 113));
  // The value text lies outside the image: it is part of the repaint area.
  EXPECT_EQ(below->GetRepaintRECT(), IRECT(24, 29, 88, 113));
  EXPECT_FALSE(below->IsPromptDisabled());
  EXPECT_EQ(below->GetDirection(), kVertical);
  // Without further arguments the knob prompts, drags vertically and uses a gearing of 4.
  EXPECT_EQ(below->GetGearing(), 4.0);

  auto* right = Add(
      new IKnobMultiControlText(&plug, 0, 0, TestPlug::kGain, knobStrip, text, true, kTextRight));
  // Text on the right starts 2 pixels past the image's right edge (64 + 2) and is 72 wide.
  EXPECT_EQ(right->GetTextRECT().L, 66);
  EXPECT_EQ(right->GetTextRECT().R, 138);
  EXPECT_EQ(right->GetTargetRECT(), IRECT(0, 0, 138, 64));
  Attach();

  // A knob whose value changes is repainted with its text area.
  below->SetValueFromParam(0.9);
  IRECT dirty;
  // The dirty rectangle must contain the whole repaint area, including the text below the editor's
  // 100-pixel bottom edge.
  ASSERT_TRUE(g->CollectDirtyRect(dirty));
  EXPECT_TRUE(dirty.Union(below->GetRepaintRECT()) == dirty);
  EXPECT_GE(dirty.B, 113);
}

TEST_F(ControlsTest, KnobTextShowsValueAndLabel)
{
  IText text(12, IColor(255, 128, 128, 128));
  auto* gain = Add(new IKnobMultiControlText(&plug, 0, 0, TestPlug::kGain, knobStrip, text));
  auto* noLabel =
      Add(new IKnobMultiControlText(&plug, 70, 0, TestPlug::kLevel, knobStrip, text, false));
  auto* sw = Add(new IKnobMultiControlText(&plug, 140, 0, TestPlug::kSwitch, knobStrip, text));
  Attach();
  g->PaintAll();
  // These texts are read after a paint. Gain's default of 50 is shown with its label. The knob
  // built with false shows Level without its label. The bool parameter shows its display text.
  EXPECT_STREQ(gain->GetShownText(), "50 %");
  EXPECT_STREQ(noLabel->GetShownText(), "0.0");
  EXPECT_STREQ(sw->GetShownText(), "off");
}

TEST_F(ControlsTest, PressOnTheValueTextPromptsElsewhereItPushes)
{
  IText text(12, IColor(255, 128, 128, 128));
  auto* knob = Add(new IKnobMultiControlText(&plug, 24, 129, TestPlug::kGain, knobStrip, text));
  Attach();
  IMouseState left(true, false, false, false, false);
  // Gain's default of 50 is normalised to 0.5, so a press and release on the image pushes that
  // unchanged value as one gesture.
  g->HandleMouseDown(50, 150, &left); // on the image: a drag without movement
  g->HandleMouseUp(50, 150, &left);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 0", "value 0 0.5", "end 0"}));
  EXPECT_FALSE(g->TextEntryOpen());

  // The text lies at y 197..213, so y 205 hits it. This opens an entry over the text rectangle,
  // holding the plain value without its label.
  g->HandleMouseDown(50, 205, &left); // on the text
  ASSERT_TRUE(g->TextEntryOpen());
  EXPECT_EQ(g->LastTextEntry().rect, knob->GetTextRECT());
  EXPECT_EQ(g->LastTextEntry().initialText, "50");
  g->HandleMouseUp(50, 205, &left);
  g->CommitTextEntry("20");
  EXPECT_EQ(plug.GetParam(TestPlug::kGain)->Value(), 20.0);
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(ControlsTest, PromptRectangleIsCentredOnTheControl)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(11, 20, 40, 51), TestPlug::kGain));
  Attach();
  c->DisablePrompt(false);
  c->PromptForValue();
  ASSERT_TRUE(g->TextEntryOpen());
  // cx = 25, cy = 35, hw = 14, hh = 15
  EXPECT_EQ(g->LastTextEntry().rect, IRECT(11, 20, 39, 50));
  EXPECT_TRUE(c->GetRedraw());
}

TEST_F(ControlsTest, HiddenAndGrayedWeights)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10)));
  Attach();
  // Graying sets the blend weight to 0.25 and hiding sets it to 0; each change marks the control
  // for repaint.
  c->SetGrayed(true);
  EXPECT_FLOAT_EQ(c->GetBlend().mWeight, 0.25f);
  EXPECT_TRUE(c->NeedsRepaint());
  c->SetHidden(true);
  EXPECT_FLOAT_EQ(c->GetBlend().mWeight, 0.0f);
  c->SetHidden(false);
  EXPECT_FLOAT_EQ(c->GetBlend().mWeight, 1.0f); // still grayed
  EXPECT_TRUE(c->IsGrayed());
  c->SetGrayed(false);
  EXPECT_FLOAT_EQ(c->GetBlend().mWeight, 1.0f);
}

TEST_F(ControlsTest, GrayControlsOfParamTouchesOnlyThatParameter)
{
  auto* a = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  auto* b = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  auto* other = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kLevel));
  Attach();
  // Only the controls bound to kGain change; the control on kLevel keeps its state.
  g->GrayControlsOfParam(TestPlug::kGain, true);
  EXPECT_TRUE(a->IsGrayed());
  EXPECT_TRUE(b->IsGrayed());
  EXPECT_FALSE(other->IsGrayed());
  g->GrayControlsOfParam(TestPlug::kGain, false);
  EXPECT_FALSE(a->IsGrayed());
}

TEST_F(ControlsTest, TextControlSetText)
{
  auto* t = Add(new ITextControl(&plug, IRECT(0, 0, 50, 10), IText(), "v1"));
  Attach();
  g->PaintAll();
  // Setting the same text does not mark a repaint. A null text becomes an empty string.
  t->SetText("v1");
  EXPECT_FALSE(t->NeedsRepaint());
  t->SetText("v2");
  EXPECT_TRUE(t->NeedsRepaint());
  EXPECT_STREQ(t->GetTextString(), "v2");
  t->SetText(nullptr);
  EXPECT_STREQ(t->GetTextString(), "");
  EXPECT_EQ(t->ParamIdx(), -1);
}

TEST_F(ControlsTest, AuxValuesAndMoveTo)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(10, 10, 30, 20), TestPlug::kGain));
  // An auxiliary parameter at list index 0 follows kLevel's value, so FindAuxParam maps kLevel to
  // 0 and any other parameter to -1.
  c->AuxParams().Add(IControl::AuxParam{0.0, TestPlug::kLevel});
  Attach();
  EXPECT_EQ(c->FindAuxParam(TestPlug::kLevel), 0);
  EXPECT_EQ(c->FindAuxParam(TestPlug::kMode), -1);
  g->SetControlsFromParam(TestPlug::kLevel, 0.25, true);
  EXPECT_EQ(c->AuxParams().Get()[0].mValue, 0.25);
  // Indices outside the auxiliary list, including -1, are ignored.
  c->SetAuxValueFromParam(5, 0.9); // outside the list: nothing
  c->SetAuxValueFromParam(-1, 0.9);
  EXPECT_EQ(c->AuxParams().Get()[0].mValue, 0.25);
  // Passing false means plain units: 25 on the 0 .. 100 range becomes 0.25.
  g->SetControlsFromParam(TestPlug::kGain, 25.0, false); // plain units
  EXPECT_EQ(c->GetValue(), 0.25);

  // MoveTo keeps the 20 × 10 size, and the target rectangle follows.
  c->MoveTo(100, 50);
  EXPECT_EQ(c->GetRECT(), IRECT(100, 50, 120, 60));
  EXPECT_EQ(c->GetTargetRECT(), c->GetRECT());
}

// A background that paints a flat colour, as the editor's background image.
class FlatBackground : public IControl
{
public:
  FlatBackground(IPlugBase* plug, const IRECT& r) : IControl(plug, r) {}
  bool Paint(IGraphics& g) override
  {
    // The fill is limited to the paint rectangle, so a partial repaint leaves the pixels outside
    // it as they were.
    const IRECT r = mRECT.Intersect(g.GetPaintRect());
    LICE_FillRect(g.GetDrawBitmap(), r.L, r.T, r.W(), r.H(), LICE_RGBA(20, 30, 40, 255), 1.0f,
                  LICE_BLIT_MODE_COPY);
    return true;
  }
};

// Only the knob is dirty (its value came from the host): the timer's paint
// must still erase the old, wider value text below the image, and must not
// draw text outside the rectangle it repaints.
TEST_F(ControlsTest, ShrinkingValueTextIsErasedByTheKnobsOwnRepaint)
{
  Add(new FlatBackground(&plug, IRECT(0, 0, 200, 100)));
  IText text(12, IColor(255, 250, 250, 250));
  auto* knob = Add(new IKnobMultiControlText(&plug, 60, 10, TestPlug::kGain, knobStrip, text));
  Attach();
  g->OpenView(nullptr);
  g->PaintAll();
  IRECT probe;
  // The test cannot measure text without a font back end, so it is skipped.
  if (!g->ComputeTextRect(text, "100 %", probe)) GTEST_SKIP() << "no font back end";

  knob->SetValueFromParam(1.0); // "100 %"
  // The knob and the parameter both take the value, as when the host sets it.
  plug.GetParam(TestPlug::kGain)->Set(100.0);
  // Each Tick is repeated until it reports nothing more to paint.
  while (g->Tick())
  {
  }
  plug.GetParam(TestPlug::kGain)->Set(0.0);
  knob->SetValueFromParam(0.0); // "0 %": narrower
  while (g->Tick())
  {
  }
  EXPECT_STREQ(knob->GetShownText(), "0 %");

  LICE_MemBitmap ticked;
  LICE_Copy(&ticked, g->GetDrawBitmap());
  g->PaintAll();
  // A full repaint is compared with the ticked image; any differing pixel is stale text that the
  // knob's own repaint failed to erase.
  int stale = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      stale += LICE_GetPixel(&ticked, x, y) != LICE_GetPixel(g->GetDrawBitmap(), x, y);
  EXPECT_EQ(stale, 0);
}

TEST_F(ControlsTest, TextIsClippedToThePaintRect)
{
  Add(new FlatBackground(&plug, IRECT(0, 0, 200, 100)));
  IText text(12, IColor(255, 250, 250, 250));
  auto* label = Add(new ITextControl(&plug, IRECT(0, 40, 200, 60), text, "WWWWWWWWWWWW"));
  Attach();
  g->PaintAll();
  IRECT probe;
  if (!g->ComputeTextRect(text, "W", probe)) GTEST_SKIP() << "no font back end";
  LICE_MemBitmap before;
  LICE_Copy(&before, g->GetDrawBitmap());
  label->SetText("MMMMMMMMMMMM");
  // Only the left half is repainted, so the wider new text must change pixels there and none right
  // of x 100.
  g->PaintRect(IRECT(0, 0, 100, 100)); // the left half only
  int changedLeft = 0, changedRight = 0;
  for (int y = 40; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (LICE_GetPixel(&before, x, y) != LICE_GetPixel(g->GetDrawBitmap(), x, y))
        ++(x < 100 ? changedLeft : changedRight);
  EXPECT_GT(changedLeft, 0);
  EXPECT_EQ(changedRight, 0);
}

} // namespace
