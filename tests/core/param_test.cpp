// IParam: set-up, the normalisation curve and step rounding, formatting and
// display texts.

#include "IParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

TEST(IParamSetup, NewParameterRoundsToItsStep)
{
  IParam p;
  EXPECT_EQ(p.mType, kParamNone);
  EXPECT_EQ(p.mMin, 0.0);
  EXPECT_EQ(p.mMax, 1.0);
  EXPECT_EQ(p.mStep, 1.0);
  EXPECT_EQ(p.mShape, 1.0);
  EXPECT_EQ(p.mDisplayPrecision, 0);
  EXPECT_TRUE(p.mCanAutomate);
  p.SetFromNormalized(0.4);
  EXPECT_EQ(p.Value(), 0.0);
  p.SetFromNormalized(0.6);
  EXPECT_EQ(p.Value(), 1.0);
}

// A bool steps by 0.1 with precision 1, so a normalised 0.5 stays 0.5. Only values 0 and 1 have
// texts; index 2 gives "".
TEST(IParamSetup, BoolHasTenthStepsAndOnOffTexts)
{
  IParam p;
  p.SetupBool("Bypass", true, "", "Main");
  EXPECT_EQ(p.mType, kParamBool);
  EXPECT_EQ(p.Value(), 1.0);
  EXPECT_EQ(p.mStep, 0.1);
  EXPECT_EQ(p.mDisplayPrecision, 1);
  ASSERT_EQ(p.DisplayTextCount(), 2);
  EXPECT_STREQ(p.DisplayTextFor(0), "off");
  EXPECT_STREQ(p.DisplayTextFor(1), "on");
  EXPECT_STREQ(p.DisplayTextFor(2), "");
  EXPECT_STREQ(p.GroupText(), "Main");

  p.SetFromNormalized(0.5);
  EXPECT_DOUBLE_EQ(p.Value(), 0.5);
  char text[IParam::kFormatSize];
  p.FormatCurrent(text);
  EXPECT_STREQ(text, "off"); // 0.5 truncates to 0
  p.FormatForHost(1.0, true, text, true);
  EXPECT_STREQ(text, "on");

  // The -1 preset shows that the out value is written only on a hit. The lookup is case-sensitive,
  // so "On" misses.
  int value = -1;
  EXPECT_TRUE(p.ValueOfDisplayText("on", &value));
  EXPECT_EQ(value, 1);
  value = -1;
  EXPECT_FALSE(p.ValueOfDisplayText("On", &value));
  EXPECT_EQ(value, -1);
}

// The second setup call still changes the range to a maximum of 10. It keeps the bool type and the
// two texts from the first.
TEST(IParamSetup, FirstSetupFixesTheKind)
{
  IParam p;
  p.SetupBool("b", false);
  p.SetupInt("i", 5, 0, 10);
  EXPECT_EQ(p.mType, kParamBool);
  EXPECT_EQ(p.DisplayTextCount(), 2);
  EXPECT_EQ(p.mMax, 10.0);
}

// The precision is the number of decimals the step needs: 0.05 needs 2 and 2.5 needs 1. A step
// with no short decimal form, such as 1/3, gets 6.
TEST(IParamSetup, DoubleMaximumAndPrecisionFromStep)
{
  const struct
  {
    double mStep;
    int mPrecision;
  } cases[] = {{1.0, 0}, {0.1, 1}, {0.01, 2}, {0.05, 2}, {0.001, 3}, {1.0 / 3.0, 6}, {2.5, 1}};
  for (const auto& c : cases)
  {
    IParam p;
    p.SetupDouble("d", 0.0, 0.0, 10.0, c.mStep);
    EXPECT_EQ(p.mDisplayPrecision, c.mPrecision) << "step " << c.mStep;
  }

  // With min = max = 0 and step 0.5, the maximum is raised to min + step.
  IParam empty;
  empty.SetupDouble("d", 0.0, 0.0, 0.0, 0.5);
  EXPECT_EQ(empty.mMax, 0.5); // a range shorter than a step grows to one step

  // A shape of 0 is ignored both at setup and in SetCurveShape, so the earlier shape stays.
  IParam shaped;
  shaped.SetupDouble("d", 0.0, 0.0, 1.0, 0.01, "", "", 0.0);
  EXPECT_EQ(shaped.mShape, 1.0); // shape 0 leaves the shape alone
  shaped.SetCurveShape(3.0);
  shaped.SetCurveShape(0.0);
  EXPECT_EQ(shaped.mShape, 3.0);
}

// SetupEnum takes a default and a count. The maximum is count - 1 = 3, the step is 0.1 and no
// texts are added. A count of 1 would give max = min, so it grows by one step to 0.1.
TEST(IParamSetup, EnumRange)
{
  IParam p;
  p.SetupEnum("Mode", 2, 4);
  EXPECT_EQ(p.mType, kParamEnum);
  EXPECT_EQ(p.mMax, 3.0);
  EXPECT_EQ(p.Value(), 2.0);
  EXPECT_EQ(p.mStep, 0.1);
  EXPECT_EQ(p.DisplayTextCount(), 0);
  IParam one;
  one.SetupEnum("One", 0, 1);
  EXPECT_EQ(one.mMax, 0.1);
}

// Each row builds a fresh parameter and checks Value after one SetFromNormalized. The double and
// int rows on [-5, 0] differ only in how a half step rounds.
TEST(IParamValues, SetFromNormalizedTable)
{
  enum Setup
  {
    kInt5of0to10,
    kDoubleStep1Neg5to0,
    kIntNeg5to0,
    kDoubleShape2,
  };
  const struct
  {
    Setup mSetup;
    double mNormalized;
    double mValue;
  } cases[] = {
      {kInt5of0to10, 0.26, 3.0},        // 2.6 rounds to 3
      {kInt5of0to10, 1.7, 10.0},        // above 1 gives the maximum
      {kDoubleStep1Neg5to0, 0.5, -3.0}, // halves away from zero
      {kIntNeg5to0, 0.5, -2.0},         // floor(-2.5 + 0.5)
      {kDoubleShape2, 0.5, 2.5},        // min + 0.25 * range, unrounded
  };
  for (const auto& c : cases)
  {
    IParam p;
    // The switch keeps the table plain data while the setup calls differ per row.
    switch (c.mSetup)
    {
    case kInt5of0to10:
      p.SetupInt("i", 5, 0, 10);
      break;
    case kDoubleStep1Neg5to0:
      p.SetupDouble("d", 0, -5, 0, 1.0);
      break;
    case kIntNeg5to0:
      p.SetupInt("i", 0, -5, 0);
      break;
    case kDoubleShape2:
      p.SetupDouble("d", 0, 0, 10, 0.01, "", "", 2.0);
      break;
    }
    p.SetFromNormalized(c.mNormalized);
    EXPECT_DOUBLE_EQ(p.Value(), c.mValue) << "case " << c.mSetup << " at " << c.mNormalized;
  }
}

// The rounded value is normalised back, not the input: 3 in [0, 10] gives 0.3, not 0.26. With
// shape 2, 2.5 gives sqrt(0.25) = 0.5. Values outside the range clamp to 0 and 1.
TEST(IParamValues, NormalizeInvertsTheCurve)
{
  IParam i;
  i.SetupInt("i", 5, 0, 10);
  i.SetFromNormalized(0.26);
  EXPECT_DOUBLE_EQ(i.NormalizedValue(), 0.3);
  char text[IParam::kFormatSize];
  i.FormatCurrent(text);
  EXPECT_STREQ(text, "3");

  IParam d;
  d.SetupDouble("d", 0, 0, 10, 0.01, "", "", 2.0);
  d.SetFromNormalized(0.5);
  EXPECT_NEAR(d.NormalizedValue(), 0.5, 1e-12);
  EXPECT_EQ(d.NormalizeValue(-3.0), 0.0);
  EXPECT_EQ(d.NormalizeValue(30.0), 1.0);
}

// NaN and infinity through SetFromNormalized or Set leave the value at 4. NormalizeValue of NaN
// returns 0.
TEST(IParamValues, NonFiniteInputChangesNothing)
{
  IParam p;
  p.SetupDouble("d", 4.0, 0, 10, 0.01);
  p.SetFromNormalized(std::numeric_limits<double>::quiet_NaN());
  p.SetFromNormalized(std::numeric_limits<double>::infinity());
  EXPECT_EQ(p.Value(), 4.0);
  // A negative value on a fractional curve has no real result: ignored.
  p.SetCurveShape(0.5);
  p.SetFromNormalized(-0.5);
  EXPECT_EQ(p.Value(), 4.0);
  EXPECT_EQ(p.NormalizeValue(std::numeric_limits<double>::quiet_NaN()), 0.0);
  p.Set(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(p.Value(), 4.0);
}

// A step of 0 leaves min = max = 1 as an empty range, and NormalizedValue then returns 0.
TEST(IParamValues, EmptyRangeNormalizesToZero)
{
  IParam p;
  p.SetupDouble("d", 1.0, 1.0, 1.0, 0.0);
  EXPECT_EQ(p.NormalizedValue(), 0.0);
}

// The second argument says whether the value is normalised: 0.5 of [-12, 12] is 0. Precision 1
// from step 0.1 prints -3.26 as "-3.3". mNegateDisplay flips the printed sign. The "dB" label is
// not part of the text.
TEST(IParamFormat, NumbersNegationAndDisplayTextLookup)
{
  IParam p;
  p.SetupDouble("Gain", 0.0, -12.0, 12.0, 0.1, "dB");
  char text[IParam::kFormatSize];
  p.FormatForHost(-3.26, false, text, true);
  EXPECT_STREQ(text, "-3.3");
  p.FormatForHost(0.5, true, text, true);
  EXPECT_STREQ(text, "0.0");
  p.mNegateDisplay = true;
  p.FormatForHost(3.0, false, text, true);
  EXPECT_STREQ(text, "-3.0");

  // Passing false for the last argument skips display texts, and an int prints truncated.
  IParam ints;
  ints.SetupInt("Bits", 8, 1, 16);
  ints.FormatForHost(7.9, false, text, false);
  EXPECT_STREQ(text, "7"); // truncated towards zero

  // -0.7 truncates to 0 and finds display value 0.
  IParam sw;
  sw.SetupBool("Mute", false);
  sw.FormatForHost(-0.7, false, text, true);
  EXPECT_STREQ(text, "off");
  // With display texts off, a bool prints the number at its precision of 1.
  sw.FormatForHost(1.0, false, text, false);
  EXPECT_STREQ(text, "1.0");

  // An empty display text falls back to the number.
  IParam e;
  e.SetupEnum("Mode", 0, 3);
  e.AddDisplayText(0, "");
  e.AddDisplayText(1, "Mid");
  // Adding text for a value that already has one adds a second entry rather than replacing the
  // first.
  e.AddDisplayText(1, "Second");
  e.FormatForHost(0.0, false, text, true);
  EXPECT_STREQ(text, "0.0");
  e.FormatForHost(1.0, false, text, true);
  EXPECT_STREQ(text, "Mid"); // the first entry wins
}

// The optional size bounds the output. 1e300 at precision 6 needs far more than 16 bytes, so 15
// characters and a terminator are written. Display texts are cut the same way: "Fullband" in 5
// bytes gives "Full".
TEST(IParamFormat, OutputIsCutToTheGivenSize)
{
  IParam p;
  p.SetupDouble("Huge", 0.0, -1e300, 1e300, 0.000001);
  char text[16];
  std::memset(text, '#', sizeof(text));
  p.FormatForHost(1e300, false, text, true, sizeof(text));
  EXPECT_EQ(std::strlen(text), 15u);

  IParam sw;
  sw.SetupEnum("Mode", 0, 2);
  sw.AddDisplayText(0, "Fullband");
  char small[5];
  sw.FormatForHost(0.0, false, small, true, sizeof(small));
  EXPECT_STREQ(small, "Full");
}

// A bool's label stays empty even at 0.5, which matches no text. A double with no display texts
// shows its label.
TEST(IParamText, LabelIsHiddenBehindADisplayText)
{
  IParam b;
  b.SetupBool("b", false, "unit");
  for (double v : {0.0, 1.0, 0.5})
  {
    b.mValue = v;
    EXPECT_STREQ(b.LabelText(), "") << v;
  }
  IParam d;
  d.SetupDouble("d", 0.0, 0.0, 10.0, 0.1, "dB");
  EXPECT_STREQ(d.LabelText(), "dB");
}

// Name, label, group and display text each keep 31 characters. ValueOfDisplayText matches the cut
// text and accepts a null out pointer.
TEST(IParamText, TextsLongerThanTheirFieldsAreCut)
{
  const std::string longText(40, 'a');
  IParam p;
  p.SetupDouble(longText.c_str(), 0, 0, 1, 0.1, longText.c_str(), longText.c_str());
  p.AddDisplayText(0, longText.c_str());
  EXPECT_EQ(std::string(p.NameText()), std::string(31, 'a'));
  EXPECT_EQ(std::string(p.mLabel), std::string(31, 'a'));
  EXPECT_EQ(std::string(p.GroupText()), std::string(31, 'a'));
  EXPECT_EQ(std::string(p.DisplayTextFor(0)), std::string(31, 'a'));
  EXPECT_TRUE(p.ValueOfDisplayText(std::string(31, 'a').c_str(), nullptr));
}
