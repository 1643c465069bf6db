// The control gallery: one of every control class, the effect's and the
// control library's, over a panel background, with strips generated here by
// the raster layer's primitives. The headless surface renders it to
// control_gallery.png in this test's build folder, for a person to look at:
//   ctest --preset debug -R ControlGallery
//   -> build/debug/tests/graphics/control_gallery.png

#include "GraphicsFixture.h"
#include "IBitmapControl.h"
#include "IBitmapTextControl.h"
#include "ICaptionControl.h"
#include "IFaderControl.h"
#include "IFileSelectorControl.h"
#include "IKnobControl.h"
#include "IPanelControl.h"
#include "IRotatingKnobControls.h"
#include "ISwitchControls.h"
#include "ITextControl.h"
#include "IURLControl.h"

#include <cmath>

#ifndef QV_GALLERY_PNG
#define QV_GALLERY_PNG "control_gallery.png"
#endif

namespace
{

constexpr float kPi = 3.14159265358979f;
constexpr LICE_pixel kClear = LICE_RGBA(0, 0, 0, 0);
constexpr LICE_pixel kFace = LICE_RGBA(70, 76, 86, 255);
constexpr LICE_pixel kRim = LICE_RGBA(150, 160, 175, 255);
constexpr LICE_pixel kLit = LICE_RGBA(255, 170, 40, 255);
constexpr LICE_pixel kOff = LICE_RGBA(95, 100, 110, 255);

// A knob strip of n frames of size x size, stacked: a disc with a rim and an
// indicator turning from -135 to +135 degrees.
std::unique_ptr<LICE_MemBitmap> KnobStrip(int size, int n)
{
  auto bm = std::make_unique<LICE_MemBitmap>(size, size * n);
  LICE_Clear(bm.get(), kClear);
  const float c = (size - 1) * 0.5f, r = size * 0.42f;
  for (int f = 0; f < n; ++f)
  {
    const float cy = c + f * size;
    LICE_FillCircle(bm.get(), c, cy, r, kFace, 1.0f, LICE_BLIT_MODE_COPY, true);
    LICE_Circle(bm.get(), c, cy, r, kRim, 1.0f, LICE_BLIT_USE_ALPHA, true);
    const float a = -0.75f * kPi + 1.5f * kPi * f / float(n - 1);
    LICE_Arc(bm.get(), c, cy, r + 2.0f, -0.75f * kPi, a, kLit, 1.0f, LICE_BLIT_USE_ALPHA, true);
    LICE_Line(bm.get(), int(c), int(cy), int(c + std::sin(a) * r * 0.8f),
              int(cy - std::cos(a) * r * 0.8f), kLit, 1.0f, LICE_BLIT_USE_ALPHA, true);
  }
  return bm;
}

// A two-frame button strip: off (dim), on (lit), rounded.
std::unique_ptr<LICE_MemBitmap> ButtonStrip(int w, int h, int n = 2)
{
  auto bm = std::make_unique<LICE_MemBitmap>(w, h * n);
  LICE_Clear(bm.get(), kClear);
  for (int f = 0; f < n; ++f)
  {
    const LICE_pixel fill =
        f == 0 ? kOff : LICE_RGBA(255, 170 - 40 * (f - 1), 40 + 60 * (f - 1), 255);
    LICE_FillRoundRect(bm.get(), 1, float(f * h + 1), float(w - 2), float(h - 2), 5, fill, 1.0f, 0,
                       true);
    LICE_RoundRect(bm.get(), 1, float(f * h + 1), float(w - 2), float(h - 2), 5, kRim, 1.0f,
                   LICE_BLIT_USE_ALPHA, true);
  }
  return bm;
}

// A radio button strip: a ring (off) and a ring with a dot (on).
std::unique_ptr<LICE_MemBitmap> RadioStrip(int size)
{
  auto bm = std::make_unique<LICE_MemBitmap>(size, size * 2);
  LICE_Clear(bm.get(), kClear);
  const float c = (size - 1) * 0.5f;
  for (int f = 0; f < 2; ++f)
  {
    LICE_Circle(bm.get(), c, c + f * size, c - 1, kRim, 1.0f, LICE_BLIT_USE_ALPHA, true);
    if (f == 1)
      LICE_FillCircle(bm.get(), c, c + size, c - 4, kLit, 1.0f, LICE_BLIT_USE_ALPHA, true);
  }
  return bm;
}

// A bitmap font: the printable characters 32 .. 126, one stacked frame each,
// drawn with the raster layer's text; without a font the frames stay boxes.
std::unique_ptr<LICE_MemBitmap> FontStrip(int gw, int gh)
{
  auto bm = std::make_unique<LICE_MemBitmap>(gw, gh * 95);
  LICE_Clear(bm.get(), kClear);
  LICE_FontDesc desc;
  desc.height = gh;
  desc.weight = 700;
  LICE_CachedFont font;
  if (HFONT__* native = LICE_CreateFont(desc))
  {
    font.SetFromHFont(native, LICE_FONT_FLAG_OWNS_HFONT);
    font.SetTextColor(LICE_RGBA(120, 230, 140, 255));
    for (int c = 33; c < 127; ++c)
    {
      const char s[2] = {char(c), 0};
      LICE_RECT r = {0, (c - 32) * gh, gw, (c - 31) * gh};
      font.DrawText(bm.get(), s, 1, &r, LICE_DT_CENTER | LICE_DT_VCENTER | LICE_DT_SINGLELINE);
    }
  }
  else
  {
    for (int c = 33; c < 127; ++c)
      LICE_FillRect(bm.get(), 1, (c - 32) * gh + 1, gw - 2, gh - 2, LICE_RGBA(120, 230, 140, 255),
                    1.0f, 0);
  }
  return bm;
}

// An image of the editor's size for the classic background-less bitmap
// control: a stripe of dots.
std::unique_ptr<LICE_MemBitmap> DotsImage(int w, int h)
{
  auto bm = std::make_unique<LICE_MemBitmap>(w, h);
  LICE_Clear(bm.get(), kClear);
  for (int x = 4; x < w; x += 8)
    LICE_FillCircle(bm.get(), float(x), h * 0.5f, 2.5f, kRim, 1.0f, 0, true);
  return bm;
}

class ControlGallery : public GraphicsTest
{
protected:
  void SetUp() override { g = new IGraphicsHeadless(&plug, 520, 300); }
};

TEST_F(ControlGallery, RendersEveryControlClass)
{
  const IColor panel(255, 38, 42, 50);
  g->AddPanelBackground(&panel);

  // Strips, made here; the big knob is drawn at twice the size and scaled
  // down at run time (a strip kept under id -1).
  auto bigKnob = KnobStrip(96, 31);
  const IBitmapStrip bigKnobStrip(bigKnob.get(), 96, 96 * 31, 31);
  const IBitmapStrip knob = g->MakeScaledBitmap(&bigKnobStrip, 48, 48 * 31);
  auto rotImage = KnobStrip(48, 2); // frame 1 of 2 as the rotater's image
  auto rotCrop = std::make_unique<LICE_MemBitmap>(48, 48);
  LICE_Blit(rotCrop.get(), rotImage.get(), 0, 0, 0, 24 * 2 - 48, 48, 48, 1.0f, 0);
  const IBitmapStrip rotStrip(rotCrop.get(), 48, 48);
  auto maskBase = std::make_unique<LICE_MemBitmap>(48, 48),
       mask = std::make_unique<LICE_MemBitmap>(48, 48),
       top = std::make_unique<LICE_MemBitmap>(48, 48);
  LICE_Clear(maskBase.get(), kClear);
  LICE_FillCircle(maskBase.get(), 23.5f, 23.5f, 21.0f, kFace, 1.0f, 0, true);
  LICE_Clear(mask.get(), kClear);
  const int mx[] = {21, 26, 26, 21}, my[] = {4, 4, 24, 24};
  LICE_FillConvexPolygon(mask.get(), mx, my, 4, LICE_RGBA(60, 40, 0, 255), 1.0f, 0);
  LICE_Clear(top.get(), kClear);
  LICE_FillTriangle(top.get(), 23, 2, 19, 10, 28, 10, kLit, 1.0f, 0);
  auto button = ButtonStrip(40, 24);
  auto frames3 = ButtonStrip(60, 24, 3);
  auto radio = RadioStrip(20);
  auto handle = ButtonStrip(24, 12, 1);
  auto font = FontStrip(10, 14);
  auto dots = DotsImage(390, 8);
  auto selecting = ButtonStrip(40, 24, 1);

  const IBitmapStrip buttonStrip(button.get(), 40, 48, 2), frames3Strip(frames3.get(), 60, 72, 3),
      radioStrip(radio.get(), 20, 40, 2), handleStrip(handle.get(), 24, 12, 1),
      fontStrip(font.get(), 10, 14 * 95, 95), dotsStrip(dots.get(), 390, 8, 1),
      selectStrip(selecting.get(), 40, 24, 1);
  IText label(11, IColor(255, 210, 215, 225));

  IText small(9, IColor(255, 150, 158, 170));
  // The class name under each control.
  auto name = [&](int x, int y, int w, const char* text)
  { Add(new ITextControl(&plug, IRECT(x, y, x + w, y + 12), small, text)); };

  // Row 1: knobs and faders.
  Add(new IKnobMultiControl(&plug, 10, 10, TestPlug::kGain, knob));
  name(0, 76, 68, "IKnobMulti");
  Add(new IKnobMultiControlText(&plug, 80, 10, TestPlug::kLevel, knob, label));
  name(70, 76, 68, "IKnobMultiText");
  Add(new IKnobLineControl(&plug, IRECT(150, 10, 198, 58), TestPlug::kGain,
                           IColor(255, 255, 170, 40), 6.0, 0.0));
  name(140, 76, 68, "IKnobLine");
  Add(new IKnobRotaterControl(&plug, 220, 10, TestPlug::kNegated, rotStrip));
  name(210, 76, 68, "IKnobRotater");
  Add(new IKnobRotatingMaskControl(
      &plug, 290, 10, TestPlug::kGain, IBitmapStrip(maskBase.get(), 48, 48),
      IBitmapStrip(mask.get(), 48, 48), IBitmapStrip(top.get(), 48, 48)));
  name(280, 76, 68, "IKnobRotatingMask");
  Add(new IPanelControl(&plug, IRECT(365, 8, 373, 92), IColor(255, 25, 28, 34))); // a track
  Add(new IFaderControl(&plug, 357, 8, 84, TestPlug::kLevel, handleStrip));
  name(340, 94, 60, "IFader");
  Add(new IPanelControl(&plug, IRECT(400, 52, 510, 56), IColor(255, 25, 28, 34)));
  Add(new IFaderControl(&plug, 400, 48, 110, TestPlug::kGain, IBitmapStrip(handle.get(), 12, 12, 1),
                        1));
  name(420, 62, 70, "IFader (h)");

  // Row 2: switches and buttons.
  Add(new IBitmapControl(&plug, 10, 112, dotsStrip));
  name(410, 110, 100, "IBitmapControl");
  Add(new ISwitchControl(&plug, 10, 128, TestPlug::kSwitch, buttonStrip));
  name(0, 154, 60, "ISwitch");
  Add(new ISwitchPopUpControl(&plug, 60, 128, TestPlug::kMode, frames3Strip));
  name(55, 154, 70, "ISwitchPopUp");
  Add(new ISwitchFramesControl(&plug, 135, 128, TestPlug::kMode, frames3Strip, true));
  name(130, 154, 70, "ISwitchFrames");
  Add(new IContactControl(&plug, 210, 128, TestPlug::kSwitch, buttonStrip));
  name(200, 154, 60, "IContact");
  Add(new IBitmapOverlayControl(&plug, 265, 128, TestPlug::kSwitch, buttonStrip,
                                IRECT(265, 128, 275, 138)));
  name(255, 154, 60, "IBitmapOverlay");
  Add(new IInvisibleSwitchControl(&plug, IRECT(320, 128, 360, 152), TestPlug::kSwitch));
  name(318, 166, 60, "(IInvisibleSwitch)");
  Add(new IFileSelectorControl(&plug, IRECT(375, 128, 415, 152), -1, selectStrip, kFileOpen, "",
                               "fxp"));
  name(372, 154, 60, "(IFileSelector)");
  Add(new IURLControl(&plug, IRECT(430, 128, 510, 152), "https://example.org", nullptr, "Link"));
  name(430, 154, 80, "(IURLControl)");

  // Row 3: radio buttons and texts.
  Add(new IRadioButtonsControl(&plug, IRECT(10, 176, 130, 196), TestPlug::kMode, 3, radioStrip, 1));
  name(10, 198, 120, "IRadioButtons (row)");
  Add(new IRadioButtonsControl(&plug, IRECT(145, 172, 165, 242), TestPlug::kMode, 3, radioStrip, 0,
                               true));
  name(170, 230, 80, "(column, reversed)");
  Add(new ICaptionControl(&plug, IRECT(200, 176, 320, 196), TestPlug::kLevel, label));
  name(200, 198, 120, "ICaption");
  Add(new ITextControl(&plug, IRECT(340, 176, 500, 196), label, "A static text"));
  name(340, 198, 160, "ITextControl");
  Add(new IBitmapTextControl(&plug, IRECT(10, 250, 510, 280), fontStrip,
                             "IBitmapTextControl: 0123456789 ~!?", IText(), 10, 14, 1, false,
                             true));
  name(10, 282, 500, "(the panel behind everything: IPanelControl, made by AddPanelBackground)");

  Attach();
  // Values that show the controls' ranges.
  g->SetControlsFromParam(TestPlug::kGain, 0.7, true);
  g->SetControlsFromParam(TestPlug::kNegated, 0.8, true);
  g->SetControlsFromParam(TestPlug::kMode, 0.5, true);
  g->SetControlsFromParam(TestPlug::kSwitch, 1.0, true);
  ASSERT_TRUE(g->PaintAll());
  ASSERT_TRUE(g->SavePNG(QV_GALLERY_PNG)) << QV_GALLERY_PNG;

  // Every visible control drew something over the panel.
  const IColor bg = g->ReadPixel(0, 0);
  for (int i = 1; i < g->NControls(); ++i)
  {
    IControl* c = g->GetControl(i);
    if (dynamic_cast<IInvisibleSwitchControl*>(c) || dynamic_cast<IURLControl*>(c) ||
        dynamic_cast<IFileSelectorControl*>(c))
      continue;
    const IRECT r = c->GetRepaintRECT();
    int changed = 0;
    for (int y = r.T; y < r.B; ++y)
      for (int x = r.L; x < r.R; ++x)
        changed += g->ReadPixel(x, y) != bg;
    EXPECT_GT(changed, 0) << "control " << i;
  }
  g->ReleaseBitmapStrip(&knob);
  // The controls still point at the released strip: drop them first.
  g->DeleteAllControls();
}

} // namespace
