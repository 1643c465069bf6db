// The effect's editor as the constructor builds it: the 45 controls in
// order, the defaults they show, graying with "Multiband On/Off", and the
// rendered picture against an independent composite of the artwork.

#include "EditorLayout.h"
#include "EditorRender.h"
#include "IBitmapControl.h"
#include "IGraphicsHeadless.h"
#include "IKnobControl.h"
#include "ITextControl.h"
#include "QuabelVexmira.h"
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

namespace
{

// Each test gets a freshly built plug-in and reaches its editor surface as the headless kind; the
// failed assertion in SetUp skips the test body if the surface is of any other kind. g is borrowed
// from plug and is valid only while plug lives.
class LayoutTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    plug.reset(MakePluginObject());
    g = dynamic_cast<IGraphicsHeadless*>(plug->GetEditorSurface());
    ASSERT_NE(g, nullptr);
  }
  // Indexes the surface's control list in the order the constructor added them: 0 is the
  // background, 1 to 43 are the parameter controls and 44 is the version label.
  IControl* At(int i) { return g->GetControl(i); }

  std::unique_ptr<QuabelVexmira> plug;
  IGraphicsHeadless* g = nullptr;
};

TEST_F(LayoutTest, SurfaceHoldsTheBackgroundAndTheControlsInOrder)
{
  EXPECT_EQ(g->Width(), 1024);
  EXPECT_EQ(g->Height(), 480);
  EXPECT_EQ(g->FPS(), 25);
  // 45 controls are the background plus one per layout entry checked below: 14 switches, 29 knobs
  // and the label.
  ASSERT_EQ(g->NControls(), 45);
  auto* bg = dynamic_cast<IBitmapControl*>(At(0));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->GetRECT(), IRECT(0, 0, 1024, 480));
  EXPECT_EQ(bg->GetBlend().mMethod, kMixOverwrite);
  EXPECT_EQ(bg->ParamIdx(), -1);
  ASSERT_NE(bg->GetBitmap().mImage, nullptr) << "resources/img/bkg.png";

  // Spot checks straight from the layout's own description, independent of
  // the table the code uses.
  struct Spot
  {
    int index, x, y, param;
  };
  // Each entry gives the control index, the left and top edges, and the parameter index.
  const Spot spots[] = {{1, 35, 42, 41},   {2, 35, 411, 42},  {3, 24, 129, 34},
                        {4, 24, 278, 33},  {8, 345, 65, 23},  {19, 345, 215, 12},
                        {29, 272, 352, 0}, {37, 872, 364, 3}, {40, 949, 336, 35},
                        {43, 975, 417, 36}};
  for (const Spot& s : spots)
  {
    EXPECT_EQ(At(s.index)->GetRECT().L, s.x) << s.index;
    EXPECT_EQ(At(s.index)->GetRECT().T, s.y) << s.index;
    EXPECT_EQ(At(s.index)->ParamIdx(), s.param) << s.index;
  }

  int switches = 0, knobs = 0;
  for (int i = 1; i <= 44; ++i)
  {
    // The layout table has no background entry, so control i is table entry i - 1.
    const EditorLayoutEntry& e = kEditorLayout[i - 1];
    IControl* c = At(i);
    EXPECT_EQ(c->ParamIdx(), e.paramIdx) << i;
    if (auto* sw = dynamic_cast<ISwitchControl*>(c))
    {
      ++switches;
      EXPECT_EQ(e.kind, kLayoutSwitch) << i;
      // A switch is a 40 by 40 box at the table's origin with a two-frame bitmap (off and on)
      // drawn with alpha.
      EXPECT_EQ(sw->GetRECT(), IRECT(e.x, e.y, e.x + 40, e.y + 40)) << i;
      EXPECT_EQ(sw->GetBlend().mMethod, kMixAlpha);
      EXPECT_EQ(sw->GetBitmap().N, 2);
      EXPECT_NE(sw->GetBitmap().mImage, nullptr);
    }
    else if (auto* k = dynamic_cast<IKnobMultiControlText*>(c))
    {
      ++knobs;
      EXPECT_EQ(e.kind, kLayoutKnob) << i;
      // A knob is 64 by 64, and its target area reaches 4 px further down plus one 16 px text
      // line. For "Freq. High" at top 129, the bottom is 129 + 64 + 4 + 16 = 213.
      EXPECT_EQ(k->GetRECT(), IRECT(e.x, e.y, e.x + 64, e.y + 64)) << i;
      EXPECT_EQ(k->GetTargetRECT().B, e.y + 64 + 4 + 16) << i;
      EXPECT_EQ(k->GetBitmap().N, 101);
      EXPECT_NE(k->GetBitmap().mImage, nullptr);
      EXPECT_EQ(k->GetText().mSize, 12);
      EXPECT_EQ(k->GetText().mColor, IColor(255, 128, 128, 128));
      EXPECT_TRUE(k->GetShowLabel());
    }
  }
  // 14 + 29 = 43, so every one of indices 1 to 43 is either a switch or a knob.
  EXPECT_EQ(switches, 14);
  EXPECT_EQ(knobs, 29);
  // Every parameter has exactly one control.
  std::set<int> params;
  // The set only reaches 43 if no two controls share a parameter.
  for (int i = 1; i <= 43; ++i)
    params.insert(At(i)->ParamIdx());
  EXPECT_EQ(params.size(), 43u);

  auto* label = dynamic_cast<ITextControl*>(At(44));
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->GetTextString(), "v1.1.1");
  EXPECT_EQ(label->GetRECT(), IRECT(422, 460, 505, 471));
  EXPECT_EQ(label->GetText().mAlign, kAlignCentre);
  EXPECT_EQ(label->ParamIdx(), -1);
}

TEST_F(LayoutTest, ControlsShowTheParameterDefaults)
{
  // The shown texts are compared after one full paint of the editor.
  g->PaintAll();
  for (int i = 1; i <= 43; ++i)
  {
    IControl* c = At(i);
    const IParam* p = plug->GetParam(c->ParamIdx());
    // With no parameter touched, each control's value is its parameter's default in normalized
    // form.
    EXPECT_DOUBLE_EQ(c->GetValue(), p->NormalizedValue()) << p->NameText();
    if (auto* k = dynamic_cast<IKnobMultiControlText*>(c))
    {
      char value[IParam::kFormatSize];
      p->FormatCurrent(value);
      std::string expected = value;
      // The expected text is the formatted value, followed by a space and the unit only when the
      // unit label is not empty, e.g. "0.0" becomes "0.0 dB".
      if (*p->LabelText()) expected += std::string(" ") + p->LabelText();
      EXPECT_EQ(k->GetShownText(), expected) << p->NameText();
    }
  }
  struct Shown
  {
    const char* name;
    double value;
  };
  // Switches are looked up by parameter name, not by index, so this check does not depend on the
  // layout order; 1.0 means on.
  const Shown shown[] = {
      {"Multiband On/Off", 1.0}, {"Oversample On/Off", 0.0},   {"High Sat Bypass", 1.0},
      {"Mid Exc. Bypass", 1.0},  {"Low Bit Red. Bypass", 1.0}, {"High Mute", 0.0},
      {"Low Mute", 0.0},
  };
  for (const Shown& s : shown)
  {
    bool found = false;
    // If a name occurs on more than one control, every one of them is checked.
    for (int i = 1; i <= 43; ++i)
      if (std::string(plug->GetParam(At(i)->ParamIdx())->NameText()) == s.name)
      {
        found = true;
        EXPECT_EQ(At(i)->GetValue(), s.value) << s.name;
      }
    EXPECT_TRUE(found) << s.name;
  }
  auto* gain = dynamic_cast<IKnobMultiControlText*>(At(5)); // "High Sat. Gain"
  ASSERT_NE(gain, nullptr);
  EXPECT_STREQ(gain->GetShownText(), "0.0 dB");
  auto* freq = dynamic_cast<IKnobMultiControlText*>(At(3)); // "Freq. High"
  EXPECT_STREQ(freq->GetShownText(), "2500 Hz");
}

TEST_F(LayoutTest, MultibandOffGraysTheLowAndHighBands)
{
  std::string error;
  ASSERT_TRUE(SetParameterByName(plug.get(), "Multiband On/Off", "off", error)) << error;
  // These are the parameter indices that must be grayed with multiband off. Membership is tested
  // by parameter index, so the label (index -1) is never expected to be grayed.
  const std::set<int> grayed = {33, 34, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 22,
                                23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 39, 40};
  for (int i = 1; i <= 44; ++i)
  {
    IControl* c = At(i);
    EXPECT_EQ(c->IsGrayed(), grayed.count(c->ParamIdx()) == 1) << i;
    // A grayed control is drawn at a quarter weight; all others are drawn at full weight.
    EXPECT_FLOAT_EQ(c->GetBlend().mWeight, c->IsGrayed() ? 0.25f : 1.0f) << i;
  }
  // A grayed control takes no clicks (they reach the background); the mode
  // switch still takes them.
  EXPECT_EQ(g->FindControlAt(40, 150), 0); // "Freq. High"
  EXPECT_EQ(g->FindControlAt(40, 290), 0); // "Freq. Low"

  // (50, 60) lies inside control 1 at (35, 42), whose parameter is not in the grayed set.
  EXPECT_EQ(g->FindControlAt(50, 60), 1);
  ASSERT_TRUE(SetParameterByName(plug.get(), "Multiband On/Off", "on", error));
  // Turning multiband back on ungrays every control, the label included.
  for (int i = 1; i <= 44; ++i)
    EXPECT_FALSE(At(i)->IsGrayed()) << i;
}

TEST_F(LayoutTest, RenderToolSetsParametersByNameOrRefuses)
{
  std::string error;
  // Texts are parsed as plain values, here in the parameter's own unit.
  EXPECT_TRUE(SetParameterByName(plug.get(), "High Level", "-12", error));
  EXPECT_EQ(plug->GetParam(39)->Value(), -12.0);
  // An out-of-range number is accepted but stored at the top of the range.
  EXPECT_TRUE(SetParameterByName(plug.get(), "High Level", "99", error)); // clamped
  EXPECT_EQ(plug->GetParam(39)->Value(), 6.0);
  // A switch takes "on"; the control for "Low Mute" is index 43, so it now shows 1.
  EXPECT_TRUE(SetParameterByName(plug.get(), "Low Mute", "on", error));
  EXPECT_EQ(At(43)->GetValue(), 1.0);
  struct Bad
  {
    const char* name;
    const char* text;
  };
  // The cases are an unknown name, non-numeric text, empty text, a trailing unit, the wrong letter
  // case and "nan". Each must fail with an error message.
  for (const Bad& b : {Bad{"No Such", "1"}, Bad{"High Level", "loud"}, Bad{"High Level", ""},
                       Bad{"High Level", "3dB"}, Bad{"Low Mute", "On"}, Bad{"High Level", "nan"}})
  {
    error.clear();
    EXPECT_FALSE(SetParameterByName(plug.get(), b.name, b.text, error)) << b.name << b.text;
    EXPECT_FALSE(error.empty());
  }
  // None of the refused calls changed a value set earlier.
  EXPECT_EQ(plug->GetParam(39)->Value(), 6.0);
  EXPECT_EQ(plug->GetParam(36)->Value(), 1.0);
}

// ---- The picture -----------------------------------------------------------

// A file name of its own for each test (ctest runs them side by side).
std::string UniqueTempPng()
{
  // The test name keeps parallel tests apart, and the process id keeps separate runs of the same
  // test apart.
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + "qv_" + t->name() + "_" + std::to_string(::getpid()) + ".png";
}

// Owns a decoded bitmap and reads single pixels from it.
struct Image
{
  std::unique_ptr<LICE_IBitmap> bm;
  LICE_pixel At(int x, int y) const { return LICE_GetPixel(bm.get(), x, y); }
};

Image LoadArt(const char* name)
{
  // Artwork comes from the resources directory under the surface's resource root. Callers check
  // bm, since the load can fail.
  const std::string path = IGraphicsHeadless::ResourceRoot() + "/resources/img/" + name;
  return Image{std::unique_ptr<LICE_IBitmap>(LICE_LoadPNG(path.c_str()))};
}

// Straight "over" compositing with a whole-source weight, in floating point.
void Over(double dst[3], LICE_pixel src, double weight)
{
  // The effective alpha is the source alpha as a fraction times the whole-layer weight: a grayed
  // opaque pixel gets 1 * 0.25 = 0.25, so dst becomes 0.25 * src + 0.75 * dst. Only colour is
  // computed; the destination alpha is not tracked.
  const double a = LICE_GETA(src) / 255.0 * weight;
  const double s[3] = {double(LICE_GETR(src)), double(LICE_GETG(src)), double(LICE_GETB(src))};
  for (int c = 0; c < 3; ++c)
    dst[c] = s[c] * a + dst[c] * (1.0 - a);
}

// Renders the editor and compares every pixel outside the value texts and
// the version label with the artwork composited here from the PNG files.
void ExpectPictureMatchesArtwork(QuabelVexmira* plug, IGraphicsHeadless* g)
{
  const std::string out = UniqueTempPng();
  std::string error;
  // The editor is rendered to a file and read back, so the file's encoding is part of what is
  // checked.
  ASSERT_TRUE(RenderEditorToPNG(plug, out, error)) << error;
  Image shown{std::unique_ptr<LICE_IBitmap>(LICE_LoadPNG(out.c_str()))};
  ASSERT_TRUE(shown.bm);
  ASSERT_EQ(shown.bm->getWidth(), 1024);
  ASSERT_EQ(shown.bm->getHeight(), 480);
  std::remove(out.c_str());

  // The expected picture is built here only from the three PNG files and each control's state.
  const Image bkg = LoadArt("bkg.png"), knob = LoadArt("knob.png"), sw = LoadArt("switch.png");
  ASSERT_TRUE(bkg.bm && knob.bm && sw.bm);

  // A Layer is a control's box, its strip, the row in the strip where its current frame starts,
  // and its weight.
  struct Layer
  {
    IRECT r;
    const Image* art;
    int srcY;
    double weight;
  };
  std::vector<Layer> layers;
  std::vector<IRECT> textAreas;
  // Index 0 is skipped because the background image is the base of the composite.
  for (int i = 1; i < g->NControls(); ++i)
  {
    IControl* c = g->GetControl(i);
    const double weight = c->IsGrayed() ? 0.25 : 1.0;
    const double v = c->ParamIdx() >= 0 ? plug->GetParam(c->ParamIdx())->NormalizedValue() : 0.0;
    // Switch frames are 40 px tall; a value of 0.5 or more selects the second frame at row 40.
    if (dynamic_cast<ISwitchControl*>(c))
      layers.push_back({c->GetRECT(), &sw, v >= 0.5 ? 40 : 0, weight});
    else if (auto* k = dynamic_cast<IKnobMultiControlText*>(c))
    {
      // A knob has 101 frames of 64 px, and the frame is the rounded value times 100. For example,
      // 0.5 gives frame 50, starting at row 3200.
      const int frame = static_cast<int>(std::lround(v * 100.0));
      layers.push_back({c->GetRECT(), &knob, 64 * frame, weight});
      const IRECT t = k->GetRepaintRECT();
      // The value text is left out of the comparison: the area runs from the knob's bottom edge
      // through its repaint area, with one pixel of slack left, right and below.
      textAreas.push_back(IRECT(t.L - 1, c->GetRECT().B, t.R + 1, t.B + 1));
    }
    else
      textAreas.push_back(c->GetRECT());
  }

  int compared = 0, wrong = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 1024; ++x)
    {
      bool inText = false;
      for (const IRECT& t : textAreas)
        inText = inText || t.Contains(x, y);
      if (inText) continue;
      const LICE_pixel b = bkg.At(x, y);
      double px[3] = {double(LICE_GETR(b)), double(LICE_GETG(b)), double(LICE_GETB(b))};
      // Layers are composited in control order, so later controls cover earlier ones.
      for (const Layer& l : layers)
        if (l.r.Contains(x, y)) Over(px, l.art->At(x - l.r.L, y - l.r.T + l.srcY), l.weight);
      const LICE_pixel s = shown.At(x, y);
      const double got[3] = {double(LICE_GETR(s)), double(LICE_GETG(s)), double(LICE_GETB(s))};
      // A pixel is wrong if it is not opaque or if any channel differs by more than 2, which
      // allows small rounding differences against the floating-point composite.
      bool bad = LICE_GETA(s) != 255;
      for (int c = 0; c < 3; ++c)
        bad = bad || std::fabs(got[c] - px[c]) > 2.0;
      // Only the first five mismatches are reported; wrong still counts them all.
      if (bad && wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " shows " << got[0] << "/" << got[1] << "/"
                      << got[2] << ", expected " << px[0] << "/" << px[1] << "/" << px[2];
      ++compared;
    }
  EXPECT_EQ(wrong, 0);
  // 1024 * 480 * 8 / 10 = 393216. At least that many pixels must be compared, so the text
  // exclusions cannot hide most of the picture.
  EXPECT_GT(compared, 1024 * 480 * 8 / 10);
}

TEST_F(LayoutTest, PictureMatchesTheArtworkWithDefaults)
{
  ExpectPictureMatchesArtwork(plug.get(), g);
}

TEST_F(LayoutTest, PictureMatchesTheArtworkWithMultibandOffAndMovedKnobs)
{
  std::string error;
  // Graying, two knobs moved off their defaults and one switch turned on all change what the
  // composite must predict.
  ASSERT_TRUE(SetParameterByName(plug.get(), "Multiband On/Off", "off", error));
  ASSERT_TRUE(SetParameterByName(plug.get(), "Mid Sat. Gain", "30", error));
  ASSERT_TRUE(SetParameterByName(plug.get(), "Low Sat. Gain", "60", error));
  ASSERT_TRUE(SetParameterByName(plug.get(), "Mid Mute", "on", error));
  ExpectPictureMatchesArtwork(plug.get(), g);
}

TEST_F(LayoutTest, ValueTextIsDrawnBelowEachKnob)
{
  const std::string out = UniqueTempPng();
  std::string error;
  ASSERT_TRUE(RenderEditorToPNG(plug.get(), out, error));
  std::remove(out.c_str());
  const Image bkg = LoadArt("bkg.png");
  // The text check reads the surface's own draw bitmap, not the file.
  LICE_IBitmap* shown = g->GetDrawBitmap();
  // Some pixels of every knob's text area differ from the bare background.
  for (int i = 1; i <= 43; ++i)
  {
    auto* k = dynamic_cast<IKnobMultiControlText*>(At(i));
    // Switches have no text area.
    if (!k) continue;
    const IRECT t = k->GetTextRECT();
    int inked = 0;
    for (int y = t.T; y < t.B; ++y)
      for (int x = t.L; x < t.R; ++x)
        inked += LICE_GetPixel(shown, x, y) != bkg.At(x, y);
    EXPECT_GT(inked, 10) << k->GetShownText();
  }
}

// What the timer's ticks leave on screen after a series of changes must be
// what a full repaint shows: a knob's shrinking value text is erased, grayed
// controls are repainted over fresh background, nothing is left stale.
TEST_F(LayoutTest, TimerTicksLeaveTheSamePictureAsAFullRepaint)
{
  // Opens the view and paints once, so later ticks repaint only what changed.
  g->OpenView(nullptr);
  g->PaintAll();
  struct Change
  {
    const char* name;
    const char* value;
  };
  // The steps shrink value texts, change a knob while it is grayed, and gray and then ungray the
  // bands.
  const Change steps[] = {
      {"Mid Sat. Dry/Wet", "0"}, {"High Level", "-30"}, {"Multiband On/Off", "off"},
      {"Freq. High", "18000"},   {"Mid Bit res.", "4"}, {"Multiband On/Off", "on"},
      {"Low Sat. Gain", "60"},   {"Mid Mute", "on"},    {"Oversample On/Off", "on"},
  };
  std::string error;
  for (const Change& c : steps)
  {
    ASSERT_TRUE(SetParameterByName(plug.get(), c.name, c.value, error)) << error;
    // Up to five ticks per change; the loop stops as soon as a tick reports that nothing was
    // painted.
    for (int tick = 0; tick < 5 && g->Tick(); ++tick)
    {
    }
  }
  // After the last change, nothing may be left dirty.
  EXPECT_FALSE(g->Tick());

  // The ticked picture is saved, then a full repaint follows, and the two must match exactly,
  // pixel for pixel.
  LICE_MemBitmap ticked;
  LICE_Copy(&ticked, g->GetDrawBitmap());
  g->PaintAll();
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 1024; ++x)
      if (LICE_GetPixel(&ticked, x, y) != LICE_GetPixel(g->GetDrawBitmap(), x, y) &&
          differing++ < 5)
        ADD_FAILURE() << "stale pixel at " << x << "," << y;
  EXPECT_EQ(differing, 0);
}

} // namespace
