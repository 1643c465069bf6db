/*
 * Checks the plug-in control classes on their own: on/off controls clamp to 0 or 1 and show their
 * texts, continuous controls map a real range onto non-negative integer control values, and
 * discrete and list controls clamp to their integer range. A list control is used through its
 * discrete base too, and the empty and zero-width cases are checked.
 */
#include "rtaslib/CPluginControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RtasControls, OnOffUsesItsTextsAndHoldsValuesToZeroOrOne)
{
  // Arguments are ID, newline-separated names, default and whether it is automatable; GetName
  // answers the first name only.
  CPluginControl_OnOff plain(FicFourCC("bypa"), "Master Bypass\nMByp", false, true);
  EXPECT_EQ(plain.GetValue(), 0);
  EXPECT_EQ(plain.DisplayValue(0), "Off");
  EXPECT_EQ(plain.DisplayValue(1), "On");
  EXPECT_EQ(plain.GetName(), "Master Bypass");
  // Any positive value reads back as 1 and any negative one as 0.
  plain.SetValue(5);
  EXPECT_EQ(plain.GetValue(), 1);
  EXPECT_TRUE(plain.GetOn());
  plain.SetValue(-3);
  EXPECT_EQ(plain.GetValue(), 0);

  // The last two arguments replace the "Off" and "On" display texts.
  CPluginControl_OnOff own(1, "x", true, false, "no", "yes");
  EXPECT_EQ(own.GetDefaultValue(), 1);
  EXPECT_EQ(own.DisplayValue(1), "yes");
  EXPECT_FALSE(own.IsAutomatable());
}

TEST(RtasControls, ContinuousMapsTheRangeOntoNonNegativeControlValues)
{
  CPluginControl_Linear c(1, "Gain", -24.0, 24.0, 0.1, 6.0, true);
  // The range ends map to 0 and kMaxControlValue, values outside it clamp to those ends, and NaN
  // maps to 0.
  EXPECT_EQ(c.ContinuousToControl(-24.0), 0);
  EXPECT_EQ(c.ContinuousToControl(24.0), CPluginControl_Continuous::kMaxControlValue);
  EXPECT_EQ(c.ContinuousToControl(-100.0), 0);
  EXPECT_EQ(c.ContinuousToControl(100.0), CPluginControl_Continuous::kMaxControlValue);
  EXPECT_EQ(c.ContinuousToControl(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_NEAR(c.GetContinuous(), 6.0, 1e-7);
  EXPECT_DOUBLE_EQ(c.GetStep(), 0.1);
  for (double v : {-24.0, -3.3, 0.0, 1e-3, 17.25, 24.0})
    EXPECT_NEAR(c.ControlToContinuous(c.ContinuousToControl(v)), v, 48.0 / 2147483647.0) << v;
  c.SetValue(-5);
  EXPECT_EQ(c.GetValue(), 0);

  // With minimum equal to maximum, every value maps to control value 0 and every control value
  // maps back to 1.0.
  CPluginControl_Continuous empty(1, "Flat", 1.0, 1.0, 1.0, true);
  EXPECT_EQ(empty.ContinuousToControl(1.0), 0);
  EXPECT_DOUBLE_EQ(empty.ControlToContinuous(77), 1.0);
}

TEST(RtasControls, DiscreteAndListHoldValuesToTheirRange)
{
  CPluginControl_Discrete bits(1, "Bits", 4, 24, 24, true);
  EXPECT_EQ(bits.GetMin(), 4);
  EXPECT_EQ(bits.GetMax(), 24);
  EXPECT_EQ(bits.GetDefaultValue(), 24);
  // Out-of-range values clamp: 2 becomes 4 and 30 becomes 24.
  EXPECT_EQ(bits.DiscreteToControl(2), 4);
  EXPECT_EQ(bits.DiscreteToControl(30), 24);
  EXPECT_EQ(bits.ControlToDiscrete(9), 9);
  EXPECT_EQ(bits.NumSteps(), 21);

  CPluginControl_List onOff(2, "Mute", {"off", "on"}, 0, true);
  EXPECT_EQ(onOff.GetMin(), 0);
  EXPECT_EQ(onOff.GetMax(), 1);
  EXPECT_EQ(onOff.DisplayValue(0), "off");
  EXPECT_EQ(onOff.DisplayValue(1), "on");
  // The list's range is 0 to count minus 1, so 9 clamps to 1.
  onOff.SetValue(9);
  EXPECT_EQ(onOff.GetDiscrete(), 1);
  // A list control is a discrete control: callers may use either.
  CPluginControl_Discrete* asDiscrete = &onOff;
  EXPECT_EQ(asDiscrete->ControlToDiscrete(-1), 0);

  // An empty list has maximum 0, its default of 5 is held to 0, and it shows an empty text.
  CPluginControl_List none(3, "Empty", {}, 5, true);
  EXPECT_EQ(none.GetMax(), 0);
  EXPECT_EQ(none.GetValue(), 0);
  EXPECT_EQ(none.DisplayValue(0), "");
}
