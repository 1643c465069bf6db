// A wheel turn, double-click or typed value over a control that leaves its
// parameter as it is sends the host nothing: no begin/end pair without a
// value between them. When the value does change, the host hears begin,
// value and end, in that order.
#include "GraphicsFixture.h"
#include "IKnobControl.h"

#include <functional>

namespace
{

using Calls = std::vector<std::string>;

// A control bound to a parameter that takes neither wheel nor keys: the
// base class's handlers (a double-click resets it to its default).
struct PlainControl : IControl
{
  using IControl::IControl;
  bool Paint(IGraphics&) override { return true; }
};

struct TestKnob : IKnobControl
{
  using IKnobControl::IKnobControl;
  bool Paint(IGraphics&) override { return true; }
};

class EditGestureTest : public GraphicsTest
{
protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    plain = Add(new PlainControl(&plug, IRECT(10, 10, 50, 50), TestPlug::kGain));
    knob = Add(new TestKnob(&plug, IRECT(100, 10, 140, 50), TestPlug::kLevel));
    Attach();
  }
  IMouseState left{true, false, false, false, false};
  IMouseState none;
  PlainControl* plain = nullptr;
  TestKnob* knob = nullptr;
};

TEST_F(EditGestureTest, GesturesThatChangeNothingSendNothing)
{
  struct Case
  {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"wheel over a control that ignores it", [&] { g->HandleWheel(20, 20, &none, 3); }},
      {"double-click on a control at its default", [&] { g->HandleDoubleClick(20, 20, &left); }},
      {"wheel up on a knob at its top",
       [&]
       {
         plug.GetParam(TestPlug::kLevel)->Set(6.0);
         knob->SetValueFromParam(1.0);
         plug.TakeHostCallLog();
         g->HandleWheel(120, 20, &none, 2);
       }},
      {"typing the value it has",
       [&]
       {
         g->OpenTextEntry(plain, plain->GetText(), plain->GetRECT(), "",
                          plug.GetParam(TestPlug::kGain));
         g->CommitTextEntry("50");
       }},
  };
  for (const Case& c : cases)
  {
    plug.TakeHostCallLog();
    c.act();
    EXPECT_EQ(plug.HostCallLog(), Calls{}) << c.what;
    EXPECT_EQ(g->GetEditGestureParam(), -1) << c.what;
  }
}

TEST_F(EditGestureTest, GesturesThatChangeAValueAreWholeAndInOrder)
{
  plug.GetParam(TestPlug::kGain)->Set(90.0);
  plain->SetValueFromParam(0.9);
  g->HandleDoubleClick(20, 20, &left);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 0", "value 0 0.5", "end 0"}));

  knob->SetValueFromParam(0.5);
  g->HandleWheel(120, 20, &none, -1);
  const Calls calls = plug.TakeHostCallLog();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "begin 1");
  EXPECT_EQ(calls[1].rfind("value 1 ", 0), 0u);
  EXPECT_EQ(calls[2], "end 1");
}

TEST_F(EditGestureTest, AnEmptyWheelTurnDuringAHeldPressLeavesThePressAlone)
{
  g->HandleMouseDown(20, 20, &left); // a press: its gesture opens at once
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 0"}));
  g->HandleWheel(20, 20, &none, 3); // the held control ignores the wheel
  EXPECT_EQ(plug.HostCallLog(), Calls{});
  EXPECT_EQ(g->GetEditGestureParam(), 0);
  g->HandleMouseUp(20, 20, &left);
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"end 0"}));
}

} // namespace
