// Faders and turning knobs of the control library through the headless
// surface: handle geometry, pointer jumps, drags, the wheel, keys, and the
// angle convention shared with the primitives.

#include "GraphicsFixture.h"
#include "IFaderControl.h"
#include "IRotatingKnobControls.h"

#include <climits>
#include <cmath>
#include <set>

namespace
{

using Calls = std::vector<std::string>;
// Rotation limits for the rotater are given in radians, so -kPi / 2 to kPi / 2 is a quarter turn
// each way from upright.
constexpr double kPi = 3.141592653589793;
// The panel colour; Inked counts every pixel that differs from it as drawn by a control.
const IColor kBlack(255, 0, 0, 0);
// The colour the line knob and the rotater's hand are drawn in, read back exactly by the pixel
// checks.
const IColor kInk(255, 0, 255, 0);

class FaderKnobTest : public GraphicsTest
{
protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    // The whole surface is filled with kBlack first, so anything else that is read back must have
    // come from a control painted over it.
    g->AddPanelBackground(&kBlack);
    left.L = true;
    shift.L = shift.S = true;
    // The handle is one 20 x 10 frame. Fader widths, heights and travel below all follow from this
    // size.
    handleImage = MakeStripImage(20, 10, 1);
    handle = IBitmapStrip(handleImage.get(), 20, 10, 1);
  }
  // Scans every pixel of the surface and returns the set of (x, y) points that are not background.
  // Tests compare it with an exact set or check every point in it.
  std::set<std::pair<int, int>> Inked()
  {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < g->Height(); ++y)
      for (int x = 0; x < g->Width(); ++x)
        if (g->ReadPixel(x, y) != kBlack) out.insert({x, y});
    return out;
  }

  IMouseState left, shift, none;
  std::unique_ptr<LICE_MemBitmap> handleImage;
  IBitmapStrip handle;
};

TEST_F(FaderKnobTest, VerticalFaderHandleFollowsTheValue)
{
  auto* f = Add(new IFaderControl(&plug, 0, 0, 100, TestPlug::kGain, handle));
  EXPECT_EQ(f->GetRECT(), IRECT(0, 0, 20, 100));
  EXPECT_EQ(f->GetHandleSize(), 10);
  // Travel is the 100-pixel length minus the 10-pixel handle, 90. A value of v puts the handle's
  // top at 90 - 90 v, so 0.5 gives 45.
  EXPECT_EQ(f->HandleRectFor(0.0), IRECT(0, 90, 20, 100));
  EXPECT_EQ(f->HandleRectFor(1.0), IRECT(0, 0, 20, 10));
  EXPECT_EQ(f->HandleRectFor(0.5), IRECT(0, 45, 20, 55));
  Attach();
  f->SetValue(0.5);
  g->PaintAll();
  // At 0.5 the handle spans rows 45 to 55, so row 50 shows the handle image and row 40 above it
  // stays background.
  EXPECT_EQ(g->ReadPixel(5, 50).R, 1);
  EXPECT_EQ(g->ReadPixel(5, 40), kBlack);
}

TEST_F(FaderKnobTest, FaderJumpsToThePointerAndFollowsTheDrag)
{
  auto* f = Add(new IFaderControl(&plug, 0, 0, 100, TestPlug::kGain, handle));
  Attach();
  plug.TakeHostCallLog();
  struct Case
  {
    int y;
    double value;
  } const cases[] = {{50, 0.5}, {5, 1.0}, {95, 0.0}, {32, 0.7}};
  for (const Case& c : cases)
  {
    g->HandleMouseDown(10, c.y, &left);
    g->HandleMouseUp(10, c.y, &left);
    EXPECT_NEAR(f->GetValue(), c.value, 1e-12) << c.y;
  }
  // Each press and release pair must open and close its own gesture.
  EXPECT_TRUE(plug.GesturesBalanced());
  plug.TakeHostCallLog();
  // A drag: the value follows the pointer, not the deltas.
  g->HandleMouseDown(10, 95, &left);
  // 1 - (77 - 5) / 90 = 0.2. The next drag gives 1 - 9 / 90 = 0.9, and its x of 15 has no effect
  // on a vertical fader.
  g->HandleMouseDrag(10, 77, &left);
  EXPECT_NEAR(f->GetValue(), 0.2, 1e-12);
  g->HandleMouseDrag(15, 14, &left);
  EXPECT_NEAR(f->GetValue(), 0.9, 1e-12);
  // Beyond the ends (the fader holds the mouse): 1 - 115 / 90 = -0.278
  // pushes 0; above the top pushes 1.
  g->HandleMouseDrag(15, 120, &left);
  EXPECT_EQ(f->GetValue(), 0.0);
  g->HandleMouseDrag(15, -40, &left);
  EXPECT_EQ(f->GetValue(), 1.0);
  g->HandleMouseUp(15, 14, &left);
  // Only the release ends the gesture, so the log starts with begin and finishes with end no
  // matter how many drags came between.
  EXPECT_EQ(plug.HostCallLog().front(), "begin 0");
  EXPECT_EQ(plug.HostCallLog().back(), "end 0");
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(FaderKnobTest, HorizontalFaderTravel)
{
  const IBitmapStrip h16(handleImage.get(), 16, 10, 1);
  // With the trailing 1 the fader is horizontal: 200 wide, as tall as the 10-pixel handle, with
  // 184 pixels of travel for the 16-pixel handle.
  auto* f = Add(new IFaderControl(&plug, 10, 0, 200, TestPlug::kGain, h16, 1));
  EXPECT_EQ(f->GetRECT(), IRECT(10, 0, 210, 10));
  Attach();
  // 18 is the left edge 10 plus half the handle, 8, which is position 0. 202 is 18 + 184, which is
  // 1.
  g->HandleMouseDown(18, 5, &left);
  EXPECT_EQ(f->GetValue(), 0.0);
  g->HandleMouseDrag(202, 5, &left);
  EXPECT_EQ(f->GetValue(), 1.0);
  g->HandleMouseDrag(110, 5, &left); // (110 - 10 - 8) / 184
  EXPECT_NEAR(f->GetValue(), 92.0 / 184.0, 1e-12);
  g->HandleMouseUp(110, 5, &left);
  // At 1 the handle sits at the right end: 10 + 184 = 194.
  EXPECT_EQ(f->HandleRectFor(1.0), IRECT(194, 0, 210, 10));
  EXPECT_TRUE(plug.GesturesBalanced());
}

// With no travel the value can't be computed by dividing by it. The fader gives 0 instead of NaN
// or infinity, and the handle covers the whole control.
TEST_F(FaderKnobTest, FaderWithoutTravelGivesZero)
{
  auto* flat = Add(new IFaderControl(&plug, 0, 0, 10, TestPlug::kGain, handle)); // length = handle
  auto* neg = Add(new IFaderControl(&plug, 50, 0, 4, TestPlug::kLevel, handle)); // shorter than it
  Attach();
  flat->SetValue(0.6);
  g->HandleMouseDown(5, 5, &left);
  g->HandleMouseUp(5, 5, &left);
  EXPECT_EQ(flat->GetValue(), 0.0);
  g->HandleMouseDown(55, 2, &left);
  g->HandleMouseDrag(55, 3, &left);
  g->HandleMouseUp(55, 3, &left);
  EXPECT_EQ(neg->GetValue(), 0.0);
  EXPECT_FALSE(std::isnan(neg->GetValue()));
  EXPECT_EQ(flat->HandleRectFor(0.7), IRECT(0, 0, 20, 10));
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(FaderKnobTest, FaderWheelAndOnlyHandleHitTest)
{
  // The final true makes only the handle hittable, so a press on the bare track falls through to
  // the panel at index 0.
  auto* f = Add(new IFaderControl(&plug, 0, 0, 100, TestPlug::kGain, handle, 0, true));
  Attach();
  f->SetValue(0.5); // handle (0, 45, 20, 55)
  EXPECT_TRUE(f->HitTest(5, 50));
  EXPECT_FALSE(f->HitTest(5, 80));
  g->HandleMouseDown(5, 80, &left); // the track away from the handle: the panel's
  EXPECT_EQ(g->GetCaptureIdx(), 0);
  EXPECT_EQ(f->GetValue(), 0.5);
  g->HandleMouseUp(5, 80, &left);
  plug.TakeHostCallLog();
  g->HandleWheel(5, 50, &none, 3);
  // A wheel notch moves the value by 0.01, and by 0.001 with shift: 0.5 + 0.03 = 0.53, then 0.53 +
  // 0.003 = 0.533. The second turn is at y 47 so that it still lands on the handle after the first
  // turn moved it.
  EXPECT_NEAR(f->GetValue(), 0.53, 1e-12);
  g->HandleWheel(5, 47, &shift, 3);
  EXPECT_NEAR(f->GetValue(), 0.533, 1e-12);
  g->HandleWheel(5, 47, &none, INT_MAX); // clamped
  EXPECT_EQ(f->GetValue(), 1.0);
  EXPECT_TRUE(plug.GesturesBalanced());
  // Each of the three wheel turns is a whole gesture of its own, 3 calls each.
  EXPECT_EQ(plug.HostCallLog().size(), 9u);        // three gestures of begin, value, end
  EXPECT_FALSE(g->HandleKeyDown(5, 95, kKeyDown)); // faders take no keys
}

TEST_F(FaderKnobTest, FaderGeometrySaturates)
{
  // Geometry at the integer limits must neither overflow nor misbehave, for extreme values such as
  // 1e300 and -0.0 as well.
  IFaderControl a(&plug, INT_MAX - 5, INT_MAX - 5, INT_MAX, TestPlug::kGain, handle);
  IFaderControl b(&plug, INT_MIN, INT_MIN, INT_MIN, TestPlug::kGain, handle, 1);
  for (double v : {0.0, 0.5, 1.0, 1e300, -0.0})
  {
    a.HandleRectFor(v);
    b.HandleRectFor(v);
  }
  IMouseState m;
  a.JumpToPointer(INT_MIN, INT_MIN, &m);
  b.JumpToPointer(INT_MAX, INT_MAX, &m);
  // a is vertical with real travel, so a pointer far above it gives 1. b is shorter than its
  // handle, so like the travel test above it gives 0.
  EXPECT_EQ(a.GetValue(), 1.0);
  EXPECT_EQ(b.GetValue(), 0.0);
}

// The line knob: the values; angle 0 up, growing clockwise.
TEST_F(FaderKnobTest, LineKnobDrawsAtTheValuesAngle)
{
  auto* k = Add(
      new IKnobLineControl(&plug, IRECT(0, 0, 40, 40), TestPlug::kGain, kInk, 5.0, 0.0, -2.0, 2.0));
  EXPECT_FLOAT_EQ(k->GetOuterRadius(), 20.0f);
  EXPECT_EQ(k->GetBlend().mMethod, kMixOverwrite);
  Attach();
  k->SetValue(0.5);
  g->PaintAll();
  std::set<std::pair<int, int>> up;
  // The line runs from the top edge, centre 20 minus 20, down to the inner radius, 20 - 5 = 15,
  // all along column 20.
  for (int y = 0; y <= 15; ++y)
    up.insert({20, y});
  EXPECT_EQ(Inked(), up);
  k->SetValue(1.0); // 2.0 radians: to the lower right
  g->PaintAll();
  const auto got = Inked();
  ASSERT_FALSE(got.empty());
  // At +2 radians every drawn point must lie in the lower right quadrant from the centre (20, 20).
  for (const auto& p : got)
    EXPECT_TRUE(p.first >= 20 && p.second >= 20) << p.first << "," << p.second;
  EXPECT_TRUE(got.count({38, 28})); // 20 + 20 sin 2, 20 - 20 cos 2 = (38.2, 28.3)
}

TEST_F(FaderKnobTest, KnobsTakeDragsAndTheWheel)
{
  auto* k = Add(new IKnobLineControl(&plug, IRECT(0, 0, 64, 64), TestPlug::kGain, kInk));
  Attach();
  k->SetValue(0.5);
  plug.TakeHostCallLog();
  g->HandleMouseDown(30, 30, &left);
  // A drag as long as the knob's 64-pixel height adds a quarter: 0.5 becomes 0.75.
  g->HandleMouseDrag(30, -34, &left); // up by the height: + 1 / 4
  g->HandleMouseUp(30, -34, &left);
  EXPECT_NEAR(k->GetValue(), 0.75, 1e-12);
  // Five notches down with shift take 0.001 each: 0.75 - 0.005 = 0.745.
  g->HandleWheel(30, 30, &shift, -5);
  EXPECT_NEAR(k->GetValue(), 0.745, 1e-12);
  EXPECT_TRUE(plug.GesturesBalanced());
  EXPECT_FALSE(g->HandleKeyDown(30, 30, kKeyUp)); // no key handling
}

TEST_F(FaderKnobTest, RotaterTurnsItsBitmapAboutTheCentre)
{
  // A 65 x 65 image at (10, 10): rectangle (10, 10, 75, 75), centre (42, 42).
  LICE_MemBitmap img(65, 65);
  LICE_Clear(&img, LICE_RGBA(0, 0, 0, 0));
  // The hand is image column 32, rows 0 to 32. At offset 10 that is screen column 42 from row 10
  // down to the centre row 42.
  LICE_FillRect(&img, 32, 0, 1, 33, LICE_RGBA(0, 255, 0, 255), 1.0f, 0); // a hand pointing up
  const IBitmapStrip strip(&img, 65, 65);
  // Values 0 to 1 map to -kPi / 2 to kPi / 2, so 0.5 leaves the image upright.
  auto* k = Add(new IKnobRotaterControl(&plug, 10, 10, TestPlug::kGain, strip, -kPi / 2, kPi / 2));
  EXPECT_EQ(k->GetRECT(), IRECT(10, 10, 75, 75));
  Attach();
  struct Case
  {
    double value;
    std::pair<int, int> tip, notTip;
  } const cases[] = {
      {0.5, {42, 11}, {73, 42}}, // upright: the hand points up
      {1.0, {73, 42}, {42, 11}}, // a quarter turn clockwise: right
      {0.0, {11, 42}, {73, 42}}, // a quarter turn back: left
  };
  for (const Case& c : cases)
  {
    k->SetValue(c.value);
    g->PaintAll();
    EXPECT_EQ(g->ReadPixel(c.tip.first, c.tip.second), kInk) << c.value;
    EXPECT_EQ(g->ReadPixel(c.notTip.first, c.notTip.second), kBlack) << c.value;
    // The centre is the pivot, so it stays inked at every angle.
    EXPECT_EQ(g->ReadPixel(42, 42), kInk);
  }
}

TEST_F(FaderKnobTest, RotatingMaskKnobTurnsMaskAndTopOverTheBase)
{
  LICE_MemBitmap base(32, 32), mask(32, 32), top(32, 32);
  LICE_Clear(&base, LICE_RGBA(20, 20, 20, 255));
  LICE_Clear(&mask, 0);
  LICE_Clear(&top, 0);
  // The pointer is image columns 15 and 16, rows 2 to 11. At (100, 20) it covers screen (115..116,
  // 22..31), which is why (116, 25) is checked.
  LICE_FillRect(&top, 15, 2, 2, 10, LICE_RGBA(250, 250, 250, 255), 1.0f, 0); // a pointer up
  auto* k = Add(new IKnobRotatingMaskControl(
      &plug, 100, 20, TestPlug::kGain, IBitmapStrip(&base, 32, 32), IBitmapStrip(&mask, 32, 32),
      IBitmapStrip(&top, 32, 32), -90.0, 90.0));
  EXPECT_EQ(k->GetRECT(), IRECT(100, 20, 132, 52));
  Attach();
  k->SetValue(0.5);
  g->PaintAll();
  // A red level of 250 is the top image's pointer, and 20 is the base showing through where the
  // pointer is not.
  EXPECT_EQ(g->ReadPixel(116, 25).R, 250);
  EXPECT_EQ(g->ReadPixel(127, 36).R, 20);
  k->SetValue(1.0); // 90 degrees: the pointer turns right
  g->PaintAll();
  EXPECT_EQ(g->ReadPixel(116, 25).R, 20);
  EXPECT_EQ(g->ReadPixel(127, 36).R, 250);
}

} // namespace
