// Captions, links, file selectors and bitmap text through the headless
// surface.

#include "GraphicsFixture.h"
#include "IBitmapTextControl.h"
#include "ICaptionControl.h"
#include "IFileSelectorControl.h"
#include "IURLControl.h"

#include <climits>
#include <string>

namespace
{

using Calls = std::vector<std::string>;
// Panel colour painted in SetUp; a pixel that still reads kBlack after painting was drawn by no
// test control.
const IColor kBlack(255, 0, 0, 0);

// Base fixture for the caption, link and file-selector tests, and through BitmapTextTest for the
// bitmap-text ones. Each test adds its controls, calls Attach once and then drives the headless
// surface g.
class TextControlsTest : public GraphicsTest
{
protected:
  TextControlsTest() : GraphicsTest(3) {} // right clicks reach the controls
  void SetUp() override
  {
    GraphicsTest::SetUp();
    // Added in SetUp, before any control a test adds, so every point that no control paints reads
    // back as kBlack.
    g->AddPanelBackground(&kBlack);
    // left and right each press one button only, while none presses no button; the caption test
    // uses none to show that a buttonless single click opens no popup.
    left.L = true;
    right.R = true;
  }
  // One down and one up at the same point, so every click is a whole press and the host log stays
  // balanced.
  void Click(int x, int y, IMouseState* m)
  {
    g->HandleMouseDown(x, y, m);
    g->HandleMouseUp(x, y, m);
  }
  IMouseState left, right, none;
};

// Four captions: a parameter with display texts, a percent parameter with the label flag on and
// off, and index 42, which the test expects to show an empty string.
TEST_F(TextControlsTest, CaptionShowsTheValueWithItsLabel)
{
  auto* onOff =
      Add(new ICaptionControl(&plug, IRECT(0, 0, 60, 20), TestPlug::kSwitch, IText(), true));
  auto* gain =
      Add(new ICaptionControl(&plug, IRECT(0, 20, 60, 40), TestPlug::kGain, IText(), true));
  auto* bare =
      Add(new ICaptionControl(&plug, IRECT(0, 40, 60, 60), TestPlug::kGain, IText(), false));
  auto* missing = Add(new ICaptionControl(&plug, IRECT(0, 60, 60, 80), 42, IText(), true));
  Attach();
  g->PaintAll();
  // The label is empty while a display text matches the value.
  EXPECT_STREQ(onOff->GetTextString(), "off ");
  // The caption joins the value text, a space and the label: 50 and % give "50 %". With the flag
  // false only "50" shows.
  EXPECT_STREQ(gain->GetTextString(), "50 %");
  EXPECT_STREQ(bare->GetTextString(), "50");
  EXPECT_STREQ(missing->GetTextString(), "");
  // The caption shows the value at the time of painting.
  g->SetControlsFromParam(TestPlug::kGain, 0.25, true);
  plug.GetParam(TestPlug::kGain)->SetFromNormalized(0.25);
  g->Tick();
  EXPECT_STREQ(gain->GetTextString(), "25 %");
}

// kMode has the display texts A, B and C, so the chosen index 1 maps to 1 / (3 - 1) = 0.5. Left
// and right clicks prompt, a click with no button does not, and a double-click prompts even with
// no button.
TEST_F(TextControlsTest, CaptionPromptsOnLeftAndRightButtonsOnly)
{
  auto* c = Add(new ICaptionControl(&plug, IRECT(0, 0, 60, 20), TestPlug::kMode, IText()));
  auto* t = Add(new ICaptionControl(&plug, IRECT(0, 20, 60, 40), TestPlug::kGain, IText()));
  Attach();
  plug.TakeHostCallLog();
  g->SetNextPopupChoice(1);
  Click(5, 5, &left);
  EXPECT_EQ(g->Popups().size(), 1u);
  EXPECT_EQ(c->GetValue(), 0.5);
  Click(5, 5, &right);
  EXPECT_EQ(g->Popups().size(), 2u);
  Click(5, 5, &none);
  EXPECT_EQ(g->Popups().size(), 2u);
  g->HandleDoubleClick(5, 5, &none);
  EXPECT_EQ(g->Popups().size(), 3u);
  // A parameter without display texts opens a text field.
  Click(5, 25, &left);
  ASSERT_TRUE(g->TextEntryOpen());
  EXPECT_EQ(g->LastTextEntry().control, t);
  EXPECT_TRUE(g->CommitTextEntry("75"));
  EXPECT_EQ(t->GetValue(), 0.75);
  EXPECT_TRUE(plug.GesturesBalanced());
}

// HandleKeyDown returns false over each of the three controls, and a key opens neither a link nor
// a file dialog.
TEST_F(TextControlsTest, KeysPassThroughCaptionsLinksAndFileSelectors)
{
  auto img = MakeStripImage(20, 20, 1);
  Add(new ICaptionControl(&plug, IRECT(0, 0, 20, 20), TestPlug::kGain, IText()));
  Add(new IURLControl(&plug, IRECT(20, 0, 40, 20), "http://a"));
  Add(new IFileSelectorControl(&plug, IRECT(40, 0, 60, 20), -1, IBitmapStrip(img.get(), 20, 20)));
  Attach();
  for (int x : {5, 25, 45})
    EXPECT_FALSE(g->HandleKeyDown(x, 5, kKey0)) << x;
  EXPECT_TRUE(g->Urls().empty());
  EXPECT_TRUE(g->FileDialogs().empty());
}

// The primary address is tried first. The backup is tried only when the surface reports a failure,
// or at once when the primary is empty or null. An empty backup adds nothing, and a null backup
// after a failed primary leaves only the primary recorded.
TEST_F(TextControlsTest, LinkOpensItsAddressOrTheFallBack)
{
  const std::string longUrl(400, 'u');
  struct Case
  {
    const char* url;
    const char* backup;
    bool opens;
    std::vector<std::string> launched;
  } const cases[] = {
      {"http://a", "http://b", true, {"http://a"}},
      {"http://a", "http://b", false, {"http://a", "http://b"}},
      {"", "http://b", false, {"http://b"}},
      {nullptr, "http://b", true, {"http://b"}},
      {"", "", false, {}},
      {"http://a", nullptr, false, {"http://a"}},
  };
  for (const Case& c : cases)
  {
    // Each case adds a new link over the same rectangle. The previous link is hidden at the end of
    // its case, so the click reaches the newest one. Attach runs only on the first pass, while
    // there is no editor surface yet.
    auto* link = Add(new IURLControl(&plug, IRECT(0, 0, 50, 50), c.url, c.backup, "Caption"));
    if (!plug.GetEditorSurface()) Attach();
    // ClearRecords makes Urls() hold only this case's launches, and SetLaunchUrlAnswer decides
    // whether the first launch succeeds.
    g->ClearRecords();
    g->SetLaunchUrlAnswer(c.opens);
    Click(10, 10, &right);
    EXPECT_EQ(g->Urls(), c.launched) << (c.url ? c.url : "null");
    // A link keeps the value 0 and pushes nothing; the empty host log checked at the end confirms
    // it.
    EXPECT_EQ(link->GetValue(), 0.0);
    link->SetHidden(true);
  }
  // Texts are copied bounded.
  IURLControl big(&plug, IRECT(), longUrl.c_str(), longUrl.c_str(), std::string(2000, 'c').c_str());
  // The address and the backup are cut to 255 characters and the caption to 1023.
  EXPECT_EQ(std::string(big.GetURL()), longUrl.substr(0, 255));
  EXPECT_EQ(std::string(big.GetBackupURL()).size(), 255u);
  EXPECT_EQ(std::string(big.GetCaption()).size(), 1023u);
  EXPECT_TRUE(plug.HostCallLog().empty());
}

// Every dialog, whether a file is chosen or not, flips the value between 0 and 1. Each flip pushes
// one begin, value and end triple for parameter 2.
TEST_F(TextControlsTest, FileSelectorAlternatesOnEveryDialog)
{
  auto img = MakeStripImage(20, 20, 1);
  auto* c =
      Add(new IFileSelectorControl(&plug, IRECT(0, 0, 20, 20), TestPlug::kSwitch,
                                   IBitmapStrip(img.get(), 20, 20), kFileSave, "/tmp", "fxp fxb"));
  IMouseState m;
  // Called before Attach, the press opens no dialog and leaves the state at kFileSelectorNone.
  c->HandleMouseDown(5, 5, &m); // no editor surface yet: nothing
  EXPECT_EQ(c->GetState(), kFileSelectorNone);
  Attach();
  plug.TakeHostCallLog();
  g->SetNextChosenFile("/tmp/a.fxp");
  Click(5, 5, &left);
  EXPECT_EQ(c->GetValue(), 1.0);
  WDL_String file;
  c->LastFile(file);
  EXPECT_STREQ(file.Get(), "/tmp/a.fxp");
  ASSERT_EQ(g->FileDialogs().size(), 1u);
  EXPECT_EQ(g->FileDialogs()[0].action, kFileSave);
  EXPECT_EQ(g->FileDialogs()[0].folder, "/tmp");
  EXPECT_EQ(g->FileDialogs()[0].extensions, "fxp fxb");
  Click(5, 5, &left); // cancelled: still flips
  EXPECT_EQ(c->GetValue(), 0.0);
  // The right button opens the dialog too and flips the value back to 1.
  Click(5, 5, &right);
  EXPECT_EQ(c->GetValue(), 1.0);
  EXPECT_TRUE(plug.GesturesBalanced());
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"begin 2", "value 2 1", "end 2", "begin 2", "value 2 0",
                                           "end 2", "begin 2", "value 2 1", "end 2"}));
  // Passing null clears the stored path, so LastFile then yields an empty string.
  c->SetLastFile(nullptr);
  c->LastFile(file);
  EXPECT_STREQ(file.Get(), "");
}

TEST_F(TextControlsTest, FileSelectorRepaintRequestSurvivesTheLoopAskingTwice)
{
  auto img = MakeStripImage(20, 20, 1);
  auto* c = Add(
      new IFileSelectorControl(&plug, IRECT(30, 30, 50, 50), -1, IBitmapStrip(img.get(), 20, 20)));
  Attach();
  // The non-strict loop asks CollectDirtyRect and then PaintRect whether the
  // control needs a repaint: the owed repaint must answer both, and go only
  // once the control is painted.
  g->SetStrictPainting(false);
  g->PaintAll();
  Click(35, 35, &left);
  EXPECT_EQ(c->GetState(), kFileSelectorDone);
  // Asking twice must not use up the owed repaint: both calls answer true.
  EXPECT_TRUE(c->NeedsRepaint());
  EXPECT_TRUE(c->NeedsRepaint());
  // Tick returns true because something was painted. The painted rectangle is the selector's own,
  // and only after that painting does the state go back to None and the second Tick paint nothing.
  EXPECT_TRUE(g->Tick());
  EXPECT_EQ(g->GetPaintRect(), IRECT(30, 30, 50, 50)); // it was painted
  EXPECT_EQ(c->GetState(), kFileSelectorNone);
  EXPECT_FALSE(c->NeedsRepaint());
  EXPECT_FALSE(g->Tick());
  // Nothing is drawn outside the dialog.
  EXPECT_EQ(g->ReadPixel(35, 35), kBlack);
}

// ---- Bitmap text ---------------------------------------------------------------

class BitmapTextTest : public TextControlsTest
{
protected:
  void SetUp() override
  {
    TextControlsTest::SetUp();
    // 95 stacked glyphs of 10 x 12; glyph f is the grey level f.
    fontImage = MakeStripImage(10, 12, 95);
    // 95 stacked frames of height 12 give a strip 12 * 95 = 1140 pixels tall.
    font = IBitmapStrip(fontImage.get(), 10, 12 * 95, 95);
  }
  // Paints text with the routine into a fresh editor.
  void PaintText(const char* text, IRECT rect, int align, bool centre, bool wrap, int gw = 10,
                 int gh = 12, int sp = 2, const IBitmapStrip* f = nullptr)
  {
    IText style;
    style.mAlign = align;
    auto* c =
        new IBitmapTextControl(&plug, rect, f ? *f : font, text, style, gw, gh, sp, wrap, centre);
    g->AddControl(c);
    if (!plug.GetEditorSurface()) Attach();
    g->PaintAll();
    // Hiding the control after its paint keeps it out of later PaintAll calls, so each call's
    // checks see only its own text over the black panel.
    c->SetHidden(true);
  }
  // Red channel at (x, y); under the font's grey levels it is the glyph's frame number, and 0
  // where nothing was drawn.
  int At(int x, int y) { return g->ReadPixel(x, y).R; }

  std::unique_ptr<LICE_MemBitmap> fontImage;
  IBitmapStrip font;
};

TEST_F(BitmapTextTest, CellsFollowAlignmentAndCentring)
{
  // Left-aligned, with no centring and spacing 2: A covers x 0 to 9, the gap covers 10 and 11, B
  // covers 12 to 21, and rows 0 to 11.
  PaintText("AB", IRECT(0, 0, 100, 20), kAlignLeft, false, false);
  EXPECT_EQ(At(5, 5), 34); // 'A' (65) is frame 34
  EXPECT_EQ(At(10, 5), 0); // the spacing
  EXPECT_EQ(At(12, 5), 35);
  EXPECT_EQ(At(21, 11), 35);
  EXPECT_EQ(At(22, 5), 0);
  EXPECT_EQ(At(5, 12), 0);
  // Vertical centring moves the glyphs down by (20 - 12) / 2 = 4, so they cover rows 4 to 15.
  PaintText("AB", IRECT(0, 0, 100, 20), kAlignLeft, true, false);
  EXPECT_EQ(At(5, 3), 0);
  EXPECT_EQ(At(5, 4), 34);
  EXPECT_EQ(At(5, 15), 34);
  PaintText("AB", IRECT(0, 0, 100, 20), kAlignRight, false, false);
  EXPECT_EQ(At(79, 5), 0);
  // A starts at 80 = 100 - 2 * 10: the right alignment offset counts glyph widths only.
  EXPECT_EQ(At(80, 5), 34);
  PaintText("AB", IRECT(0, 0, 100, 20), kAlignCentre, false, false);
  EXPECT_EQ(At(40, 5), 34); // 0 + (100 - 20) / 2
}

TEST_F(BitmapTextTest, WrapsIntoLinesOrCutsTheLine)
{
  const std::string text = std::string(10, 'A') + std::string(10, 'B') + std::string(5, 'C');
  // With spacing 0, ten glyphs fill the 100-wide line, so the 25 characters wrap into lines of ten
  // A, ten B and five C. The C line covers x 0 to 49 at row 29.
  PaintText(text.c_str(), IRECT(0, 0, 100, 60), kAlignLeft, false, true, 10, 12, 0);
  EXPECT_EQ(At(95, 5), 34);
  EXPECT_EQ(At(95, 17), 35);
  EXPECT_EQ(At(45, 29), 36);
  EXPECT_EQ(At(55, 29), 0);
  // Without wrapping, only the first line is drawn and the rest of the text is cut.
  PaintText(text.c_str(), IRECT(0, 0, 100, 60), kAlignLeft, false, false, 10, 12, 0);
  EXPECT_EQ(At(95, 5), 34);
  EXPECT_EQ(At(5, 17), 0);
}

TEST_F(BitmapTextTest, OddCharactersAndSizesStaySafe)
{
  // A space and a tab draw the first cell; bytes from 128 up too.
  PaintText(" \t\xC3", IRECT(0, 0, 100, 20), kAlignLeft, false, false);
  // With spacing 2, the three cells start at x 0, 12 and 24, and each shows frame 1.
  EXPECT_EQ(At(5, 5), 1);
  EXPECT_EQ(At(17, 5), 1);
  EXPECT_EQ(At(29, 5), 1);
  // Characters past a short strip show its last frame.
  auto shortImage = MakeStripImage(10, 12, 40);
  const IBitmapStrip shortFont(shortImage.get(), 10, 480, 40);
  PaintText("~", IRECT(0, 0, 100, 20), kAlignLeft, false, false, 10, 12, 0, &shortFont);
  // '~' lies past a strip of 40 frames, so it is drawn with frame 40.
  EXPECT_EQ(At(5, 5), 40);
  // A glyph width of 0, a negative one, a zero-wide rectangle with wrapping
  // and extreme sizes draw nothing or what fits.
  for (int gw : {0, -5})
  {
    // A glyph width of 0 or less draws no glyph at (5, 5).
    PaintText("AB", IRECT(0, 0, 100, 20), kAlignLeft, false, true, gw);
    EXPECT_EQ(At(5, 5), 0);
  }
  PaintText("AB", IRECT(10, 0, 10, 20), kAlignLeft, false, true);
  PaintText("AB", IRECT(10, 0, 0, 20), kAlignCentre, true, true);
  // These calls assert nothing about pixels: they only have to paint without failing, and the
  // empty host log shows that no value was pushed.
  PaintText("AB", IRECT(INT_MIN, INT_MIN, INT_MAX, INT_MAX), kAlignRight, true, true, INT_MAX,
            INT_MAX, INT_MAX);
  PaintText("AB", IRECT(0, 0, 100, 20), kAlignLeft, false, false, 1, 1, INT_MIN);
  PaintText(std::string(3000, 'x').c_str(), IRECT(0, 0, 100, 20), kAlignRight, true, true, 1, 1,
            INT_MAX);
  EXPECT_TRUE(plug.HostCallLog().empty());
}

TEST_F(BitmapTextTest, SetTextMarksDirtyOnlyForANewText)
{
  IText style;
  auto* c = Add(new IBitmapTextControl(&plug, IRECT(0, 0, 100, 20), font, nullptr, style, 10, 12));
  Attach();
  g->PaintAll();
  // The text starts out null, so both "" and null match it and leave the control clean.
  c->SetText("");
  EXPECT_FALSE(c->NeedsRepaint());
  c->SetText(nullptr);
  EXPECT_FALSE(c->NeedsRepaint());
  c->SetText("A");
  EXPECT_TRUE(c->NeedsRepaint());
  g->Tick();
  // The default style is centred, so "A" starts at (100 - 10) / 2 = 45 and x = 50 falls inside it.
  EXPECT_EQ(g->ReadPixel(50, 5).R, 34); // centred: (100 - 10) / 2
  // Setting the same text again does not mark the control dirty.
  c->SetText("A");
  EXPECT_FALSE(c->NeedsRepaint());
  EXPECT_FALSE(g->HandleKeyDown(5, 5, kKeyA));
}

} // namespace
