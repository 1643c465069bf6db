// The editor surface: construction, bitmap and font caches, blits and frame
// offsets, text measuring, dirty collection, the three painting rules and
// resizing.

#include "GraphicsFixture.h"
#include "IBitmapControl.h"
#include "IGraphicsCaches.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace
{

// Each case builds a surface with the given frame-rate argument: zero and negative values fall
// back to 25, while any positive value, even 1, is kept as given.
TEST(SurfaceTest, FrameRateDefaultsTo25)
{
  TestPlug plug;
  struct Case
  {
    int arg, fps;
  };
  for (const Case& c : {Case{0, 25}, Case{-5, 25}, Case{60, 60}, Case{1, 1}})
  {
    IGraphicsHeadless g(&plug, 10, 10, c.arg);
    EXPECT_EQ(g.FPS(), c.fps) << c.arg;
  }
}

// A headless surface whose images come from memory, counting platform loads.
class CountingSurface : public IGraphicsHeadless
{
public:
  using IGraphicsHeadless::IGraphicsHeadless;
  // Every call counts as a platform load, including failing ones. A negative id returns null to
  // stand for a missing image. Otherwise ownership of a new in-memory image passes to the caller,
  // and the strip test below reads it as 8 wide and 12 high with three frames.
  LICE_IBitmap* LoadPlatformBitmap(int id, const char*) override
  {
    ++loads;
    if (id < 0) return nullptr;
    return MakeStripImage(8, 4, 3).release();
  }
  int loads = 0;
};

// Two surfaces ask for the same id, so the shared cache must call the loader once in total and
// grow by exactly one entry, with both strips pointing at one image. The side-by-side flag comes
// from each call's fourth argument, not from the cached image.
TEST(SurfaceTest, BitmapCacheSharesImagesByIdAcrossSurfaces)
{
  TestPlug plug;
  CountingSurface a(&plug, 10, 10), b(&plug, 10, 10);
  const int before = BitmapCache::Count();
  const IBitmapStrip s1 = a.LoadBitmapStrip(9001, "x.png", 3);
  const IBitmapStrip s2 = b.LoadBitmapStrip(9001, "x.png", 3, true);
  EXPECT_EQ(a.loads + b.loads, 1);
  EXPECT_EQ(BitmapCache::Count(), before + 1);
  ASSERT_NE(s1.mImage, nullptr);
  EXPECT_EQ(s1.mImage, s2.mImage);
  EXPECT_EQ(s1.W, 8);
  EXPECT_EQ(s1.H, 12);
  EXPECT_EQ(s1.N, 3);
  EXPECT_FALSE(s1.mSideBySide);
  EXPECT_TRUE(s2.mSideBySide);
}

// A failed load is never cached: the count stays unchanged and the second request calls the loader
// again, so loads reaches 2.
TEST(SurfaceTest, MissingImageGivesEmptyStripAndIsRetried)
{
  TestPlug plug;
  CountingSurface g(&plug, 10, 10);
  const int before = BitmapCache::Count();
  const IBitmapStrip s = g.LoadBitmapStrip(-7, "missing.png", 0);
  EXPECT_EQ(s.mImage, nullptr);
  EXPECT_EQ(s.W, 0);
  EXPECT_EQ(s.H, 0);
  EXPECT_EQ(s.N, 1); // a frame count below 1 counts as 1
  g.LoadBitmapStrip(-7, "missing.png", 2);
  EXPECT_EQ(g.loads, 2);
  EXPECT_EQ(BitmapCache::Count(), before);
}

// A missing path and an empty name both give null. A file with non-PNG content is then written to
// the temp directory, and the static resource root is pointed there so the relative name resolves
// to it. EXPECT does not abort the test, so the saved root is always restored for later tests.
TEST(SurfaceTest, HeadlessLoadsFilesUnderTheResourceRootAndFailsCleanly)
{
  TestPlug plug;
  IGraphicsHeadless g(&plug, 10, 10);
  EXPECT_EQ(g.LoadPlatformBitmap(1, "no/such/file.png"), nullptr);
  EXPECT_EQ(g.LoadPlatformBitmap(1, ""), nullptr);
  const std::string junk = ::testing::TempDir() + "qv_not_a_png.png";
  std::ofstream(junk) << "not a png";
  const std::string saved = IGraphicsHeadless::ResourceRoot();
  IGraphicsHeadless::SetResourceRoot(::testing::TempDir().c_str());
  EXPECT_EQ(g.LoadPlatformBitmap(1, "qv_not_a_png.png"), nullptr);
  IGraphicsHeadless::SetResourceRoot(saved.c_str());
}

// The loader returns a PNG bitmap whose size is known before decoding (40 x 80, not yet decoded).
// The blit forces the decode. The result is then checked against an eager decode of the same file
// on a sampled grid of every third column and every seventh row.
TEST(SurfaceTest, HeadlessDecodesAnImageOnlyWhenItIsDrawn)
{
  // A plug-in that renders without showing its editor never decodes it.
  TestPlug plug;
  IGraphicsHeadless g(&plug, 64, 64);
  std::unique_ptr<LICE_IBitmap> loaded(g.LoadPlatformBitmap(1, "resources/img/switch.png"));
  auto* image = dynamic_cast<LICE_PngBitmap*>(loaded.get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getWidth(), 40);
  EXPECT_EQ(image->getHeight(), 80);
  EXPECT_FALSE(image->Decoded());

  // Built from the same resource root, so the eager decode reads the identical file.
  const std::string path = IGraphicsHeadless::ResourceRoot() + "/resources/img/switch.png";
  std::unique_ptr<LICE_IBitmap> decoded(LICE_LoadPNG(path.c_str()));
  ASSERT_NE(decoded, nullptr);
  LICE_MemBitmap target(40, 80);
  LICE_Blit(&target, image, 0, 0, 0, 0, 40, 80, 1.0f, LICE_BLIT_MODE_COPY);
  EXPECT_TRUE(image->Decoded());
  EXPECT_FALSE(image->DecodeFailed());
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 40; x += 3)
      ASSERT_EQ(LICE_GetPixel(&target, x, y), LICE_GetPixel(decoded.get(), x, y)) << x << ", " << y;
}

// Ten 4 x 4 frames stacked in a 4 x 40 image, and a 4 x 4 probe at (20, 10). The draw bitmap is
// cleared to opaque black so any pixel left undrawn reads red 0.
class BlitTest : public GraphicsTest
{
protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    image = MakeStripImage(4, 4, 10);
    // Arguments as used throughout: image, frame width, total height, frame count.
    strip = IBitmapStrip(image.get(), 4, 40, 10);
    probe = Add(new ProbeControl(&plug, IRECT(20, 10, 24, 14)));
    probe->strip = &strip;
    Attach();
    LICE_Clear(g->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  }
  LICE_pixel At(int x, int y) { return LICE_GetPixel(g->GetDrawBitmap(), x, y); }

  std::unique_ptr<LICE_MemBitmap> image;
  IBitmapStrip strip;
  ProbeControl* probe = nullptr;
};

// The expectations rely on frame f reading red f. Frames are 1-based: indexes above 10 clamp to
// 10, and 0 or negative clamp to 1. Row 14, just below the probe, stays black, so exactly one
// frame's four rows are copied.
TEST_F(BlitTest, FrameOffsetPicksTheFrameAndClampsTheIndex)
{
  struct Case
  {
    int frame, shown;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {7, 7}, {10, 10}, {11, 10}, {500, 10}, {0, 1}, {-3, 1}};
  for (const Case& c : cases)
  {
    probe->frame = c.frame;
    g->PaintRect(IRECT(0, 0, 200, 100));
    EXPECT_EQ(LICE_GETR(At(20, 10)), c.shown) << c.frame;
    EXPECT_EQ(LICE_GETR(At(23, 13)), c.shown) << c.frame;
    EXPECT_EQ(LICE_GETR(At(20, 14)), 0) << "one frame only";
  }
}

TEST_F(BlitTest, KnobStripOffsetsAreFrameHeights)
{
  // 101 stacked frames of a 64 x 6464 image: frame f starts at 64 (f - 1).
  auto big = MakeStripImage(1, 64, 101);
  // Frame height comes from 6464 / 101 = 64, so for f = 51 the source row is 64 * 50 = 3200.
  IBitmapStrip knob(big.get(), 1, 6464, 101);
  probe->strip = &knob;
  // At the origin, pixel (0, 0) shows the top-left of the chosen frame.
  probe->MoveTo(0, 0);
  for (int f : {1, 2, 51, 100, 101})
  {
    probe->frame = f;
    g->PaintRect(IRECT(0, 0, 200, 100));
    EXPECT_EQ(LICE_GETR(At(0, 0)), f);
    EXPECT_EQ(LICE_GETR(At(0, 0)), LICE_GETR(LICE_GetPixel(big.get(), 0, 64 * (f - 1))));
  }
}

TEST_F(BlitTest, BlitIsClippedToThePaintRectAndTheSourceMovesWithIt)
{
  // The frames differ per row, so a wrong source offset shows.
  auto rows = std::make_unique<LICE_MemBitmap>(4, 8);
  // Pixel (x, y) gets red 10y + x, so each source row and column is distinguishable. With two
  // frames of four rows, frame 2 covers rows 4 to 7.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x)
      LICE_PutPixel(rows.get(), x, y, LICE_RGBA(10 * y + x, 0, 0, 255), 1.0f, LICE_BLIT_MODE_COPY);
  IBitmapStrip two(rows.get(), 4, 8, 2);
  probe->strip = &two;
  probe->frame = 2;
  LICE_Clear(g->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  // The clip starts two columns and two rows into the probe. Destination (22, 12) must therefore
  // take source (2, 4 + 2), red 62, and (23, 13) takes (3, 7), red 73. (21, 11) lies outside the
  // clip and stays 0.
  g->PaintRect(IRECT(22, 12, 30, 30)); // cuts the probe's left and top halves
  EXPECT_EQ(LICE_GETR(At(21, 11)), 0);
  EXPECT_EQ(LICE_GETR(At(22, 12)), 10 * (4 + 2) + 2);
  EXPECT_EQ(LICE_GETR(At(23, 13)), 10 * (4 + 3) + 3);

  // The dirty mark is set again so the next paint sees the probe. Its pixels still stay black
  // because the clip misses it.
  probe->MarkDirty();
  LICE_Clear(g->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  g->PaintRect(IRECT(100, 50, 120, 60)); // wholly outside: nothing drawn
  EXPECT_EQ(LICE_GETR(At(22, 12)), 0);
}

TEST_F(BlitTest, GrayedControlsBlendAtAQuarter)
{
  auto white = std::make_unique<LICE_MemBitmap>(4, 4);
  LICE_Clear(white.get(), LICE_RGBA(200, 200, 200, 255));
  IBitmapStrip one(white.get(), 4, 4, 1);
  probe->strip = &one;
  LICE_Clear(g->GetDrawBitmap(), LICE_RGBA(0, 0, 0, 255));
  probe->SetGrayed(true);
  g->PaintRect(IRECT(0, 0, 200, 100));
  // Light grey 200 over black at a quarter gives 200 * 0.25 = 50, allowing 1 for rounding.
  EXPECT_NEAR(LICE_GETR(At(21, 11)), 50, 1);
}

TEST(TextTest, MeasuringReanchorsTheRectangle)
{
  TestPlug plug;
  IGraphicsHeadless g(&plug, 200, 100);
  g.CreateDrawBitmaps();
  IText t(12, IColor(255, 0, 0, 0));
  if (!g.ResolveFont(t)) GTEST_SKIP() << "no font back end";
  IRECT probe;
  // Measured once into an arbitrary rect to learn the text's width and height. The later cases
  // each keep the top at 20 and the height at h.
  ASSERT_TRUE(g.ComputeTextRect(t, "abc", probe));
  const int w = probe.W(), h = probe.H();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);

  IRECT centred(10, 20, 110, 40);
  g.ComputeTextRect(t, "abc", centred);
  // The default alignment centres: the midpoint of 10..110 is 60, and the left edge uses integer w
  // / 2.
  EXPECT_EQ(centred, IRECT(60 - w / 2, 20, 60 - w / 2 + w, 20 + h));

  t.mAlign = kAlignLeft;
  IRECT left(10, 20, 110, 40);
  g.ComputeTextRect(t, "abc", left);
  EXPECT_EQ(left, IRECT(10, 20, 10 + w, 20 + h));

  t.mAlign = kAlignRight;
  IRECT right(10, 20, 110, 40);
  g.ComputeTextRect(t, "abc", right);
  EXPECT_EQ(right, IRECT(110 - w, 20, 110, 20 + h));

  IRECT untouched(1, 2, 3, 4);
  // Empty text counts as success and leaves the rectangle exactly as it was.
  EXPECT_TRUE(g.ComputeTextRect(t, "", untouched));
  EXPECT_EQ(untouched, IRECT(1, 2, 3, 4));
}

TEST(TextTest, FontCacheKeyIgnoresColourAlignmentAndQuality)
{
  TestPlug plug;
  IGraphicsHeadless g(&plug, 10, 10);
  IText a(17, IColor(255, 1, 2, 3));
  if (!g.ResolveFont(a)) GTEST_SKIP() << "no font back end";
  const int count = FontCache::Count();
  IText b(17, IColor(255, 200, 0, 0));
  b.mAlign = kAlignRight;
  b.mQuality = kRenderAliased;
  // Colour, alignment and quality differ, yet the same cached font comes back and no entry is
  // added.
  EXPECT_EQ(g.ResolveFont(b), a.mCached);
  EXPECT_EQ(b.mCached, a.mCached);
  EXPECT_EQ(FontCache::Count(), count);
  IText bold(17, IColor(), nullptr, kTextBold);
  IText bigger(18, IColor());
  EXPECT_NE(g.ResolveFont(bold), a.mCached);
  EXPECT_NE(g.ResolveFont(bigger), a.mCached);
  // Bold and size 18 are each part of the key, so each adds one entry.
  EXPECT_EQ(FontCache::Count(), count + 2);
}

TEST(TextTest, UnknownFaceFallsBackOrFailsWithoutDrawing)
{
  TestPlug plug;
  IGraphicsHeadless g(&plug, 10, 10);
  g.CreateDrawBitmaps();
  IText t(12, IColor(), "No Such Face Anywhere 123");
  IRECT r(0, 0, 10, 10);
  // Either fontconfig substitutes a face or PaintText reports the failure;
  // neither may crash or leave a dangling font.
  const bool ok = g.PaintText(t, "x", r);
  // PaintText's result must match whether a font ended up cached in t.
  EXPECT_EQ(ok, t.mCached != nullptr);
}

// ---- Dirty collection and painting ------------------------------------------

class PaintTest : public GraphicsTest
{
protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    // Indexes follow Add order: bg 0 covering the whole surface, a 1, b 2 overlapping a over
    // 20..30, and c 3 apart from both.
    bg = Add(new ProbeControl(&plug, IRECT(0, 0, 200, 100)));
    a = Add(new ProbeControl(&plug, IRECT(10, 10, 30, 30)));
    b = Add(new ProbeControl(&plug, IRECT(20, 20, 40, 40))); // overlaps a
    c = Add(new ProbeControl(&plug, IRECT(100, 50, 120, 70)));
    Attach();
    // One full paint cleans everything, then the counters are zeroed so each test counts only its
    // own paints.
    g->PaintAll();
    for (ProbeControl* p : {bg, a, b, c})
      p->paints = 0;
  }
  std::vector<int> Paints() const { return {bg->paints, a->paints, b->paints, c->paints}; }
  std::vector<bool> Dirty() const
  {
    return {bg->NeedsRepaint(), a->NeedsRepaint(), b->NeedsRepaint(), c->NeedsRepaint()};
  }

  ProbeControl *bg = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(PaintTest, CollectDirtyRectUnitesDirtyControlsHiddenOrNot)
{
  IRECT r(1, 2, 3, 4);
  // Nothing is dirty, so the call returns false and leaves r unchanged.
  EXPECT_FALSE(g->CollectDirtyRect(r));
  EXPECT_EQ(r, IRECT(1, 2, 3, 4));

  r = IRECT();
  c->SetHidden(true);
  a->MarkDirty();
  EXPECT_TRUE(g->CollectDirtyRect(r));
  // Hiding c marks it dirty. Its rect unites with a's (10..30) to give 10..120 by 10..70, so
  // hidden controls still count.
  EXPECT_EQ(r, IRECT(10, 10, 120, 70));
}

TEST_F(PaintTest, StrictPaintingPaintsAndCleansOnlyWhatTheRectMeets)
{
  a->MarkDirty();
  c->MarkDirty();
  // A rectangle meeting only the background: only it is painted, and c,
  // which was not repainted, keeps its dirty mark.
  g->PaintRect(IRECT(150, 80, 160, 90));
  EXPECT_EQ(Paints(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(Dirty(), (std::vector<bool>{false, true, false, true}));

  // This rect meets bg, a and b, so all three are painted and a loses its mark.
  g->PaintRect(IRECT(25, 25, 26, 26)); // inside a and b
  EXPECT_EQ(Paints(), (std::vector<int>{2, 1, 1, 0}));
  EXPECT_EQ(Dirty(), (std::vector<bool>{false, false, false, true}));

  // The timer's tick collects what is left.
  EXPECT_TRUE(g->Tick());
  // The tick paints c's rect, which bg also meets, hence bg's third paint. The next tick finds
  // nothing dirty, and the last blit shown is c's rect.
  EXPECT_EQ(Paints(), (std::vector<int>{3, 1, 1, 1}));
  EXPECT_FALSE(g->Tick());
  EXPECT_EQ(g->Blits().back(), IRECT(100, 50, 120, 70));
}

TEST_F(PaintTest, StrictPaintingSkipsHiddenControlsButCleansThem)
{
  b->SetHidden(true); // dirty, and once more after (to erase it for sure)
  g->Tick();
  g->Tick();
  EXPECT_FALSE(g->Tick());
  // Both ticks paint b's area, which bg and a meet, but hidden b itself is never painted, though
  // it ends clean.
  EXPECT_EQ(Paints(), (std::vector<int>{2, 2, 0, 0})); // a overlaps b's area
  EXPECT_EQ(Dirty(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(PaintTest, RedrawAsksForOneMorePaint)
{
  a->SetValueFromParam(0.7); // first value: taken as default, not dirty
  EXPECT_FALSE(a->NeedsRepaint());
  a->SetValueFromParam(0.2); // a change: dirty, and once more after
  // After the first tick the redraw request keeps a dirty. The second tick cleans it, making two
  // paints.
  g->Tick();
  EXPECT_TRUE(a->NeedsRepaint());
  g->Tick();
  EXPECT_FALSE(a->NeedsRepaint());
  EXPECT_EQ(a->paints, 2);
}

TEST_F(PaintTest, NonStrictWithDirtyBackgroundPaintsEverything)
{
  g->SetStrictPainting(false);
  c->SetHidden(true);
  bg->MarkDirty();
  g->PaintRect(IRECT(0, 0, 1, 1));
  // In non-strict mode a dirty background widens the paint to the whole surface. Every visible
  // control is painted, and hidden c is not.
  EXPECT_EQ(Paints(), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(g->GetPaintRect(), IRECT(0, 0, 200, 100));
  EXPECT_EQ(g->Blits().back(), IRECT(0, 0, 1, 1)); // the caller's rect is shown
}

TEST_F(PaintTest, SwitchingThePaintingRuleMarksEveryControlDirty)
{
  g->SetStrictPainting(false);
  EXPECT_EQ(Dirty(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(g->GetStrictPainting());
  // Switching the rule dirties every control locally without any call to the host.
  EXPECT_TRUE(plug.HostCallLog().empty()); // nothing pushed
}

TEST_F(PaintTest, NonStrictPaintsOverlapsButCleansOnlyTheDirtyControl)
{
  g->SetStrictPainting(false);
  for (ProbeControl* p : {bg, a, b, c})
    p->MarkClean();
  a->MarkDirty();
  b->MarkDirty();
  b->SetRedraw(); // b stays dirty once more after its own paint
  // The caller's rect is empty, yet the dirty controls still drive painting. bg is painted once
  // per dirty control, and c meets neither rect.
  g->PaintRect(IRECT());
  // a's rect meets bg and b; b's rect meets bg, a (one-sided test) and b.
  EXPECT_EQ(Paints(), (std::vector<int>{2, 2, 2, 0}));
  EXPECT_EQ(Dirty(), (std::vector<bool>{false, false, true, false}));
  // The paint rect is left at b's rect, the last dirty control handled.
  EXPECT_EQ(g->GetPaintRect(), b->GetRECT());
}

TEST_F(PaintTest, NoControlsPaintsAndShowsNothing)
{
  TestPlug other;
  IGraphicsHeadless empty(&other, 10, 10);
  // A surface with no controls still reports success and shows no blit.
  EXPECT_TRUE(empty.PaintRect(IRECT(0, 0, 10, 10)));
  EXPECT_TRUE(empty.Blits().empty());
}

TEST_F(PaintTest, ResizeDropsInputStateAndControls)
{
  g->HandleMouseOver(true);
  IMouseState m;
  // (15, 15) lies inside bg and a, and a wins as index 1 for both hover and capture.
  g->HandleMouseHover(15, 15, &m);
  g->HandleMouseDown(15, 15, &m);
  EXPECT_EQ(g->GetHoverIdx(), 1);
  EXPECT_EQ(g->GetCaptureIdx(), 1);
  g->OpenTextEntry(a, a->GetText(), a->GetRECT(), "1", nullptr);
  // The log is emptied so that only calls made by the resize remain.
  plug.TakeHostCallLog();

  // The resize cancels the open text entry once, resets capture, hover and mouse position to -1,
  // deletes every control, rebuilds the draw bitmap at the new size, and makes one host call.
  g->ResizeEditor(300, 150);
  EXPECT_FALSE(g->TextEntryOpen());
  EXPECT_EQ(g->CancelledTextEntries(), 1);
  EXPECT_EQ(g->GetCaptureIdx(), -1);
  EXPECT_EQ(g->GetHoverIdx(), -1);
  EXPECT_EQ(g->GetMouseX(), -1);
  EXPECT_EQ(g->NControls(), 0);
  EXPECT_EQ(g->GetDrawBitmap()->getWidth(), 300);
  EXPECT_EQ(g->GetDrawBitmap()->getHeight(), 150);
  EXPECT_EQ(plug.TakeHostCallLog(), (std::vector<std::string>{"resize 300 150"}));
  // Input after the resize touches no deleted control.
  g->HandleMouseUp(15, 15, &m);
  g->HandleMouseLeave();
  // No entry is open any more, so committing fails.
  EXPECT_FALSE(g->CommitTextEntry("2"));
}

TEST_F(PaintTest, AddBackgroundGoesToIndexZero)
{
  // The background is inserted at index 0, pushing bg to 1. It draws with overwrite blending and
  // has no parameter, and a missing image still yields a control.
  g->AddBackground(-99, "none.png"); // missing image: a control that draws nothing
  EXPECT_EQ(g->NControls(), 5);
  auto* back = dynamic_cast<IBitmapControl*>(g->GetControl(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetBlend().mMethod, kMixOverwrite);
  EXPECT_EQ(back->ParamIdx(), -1);
  EXPECT_EQ(g->GetControl(1), bg);
  EXPECT_TRUE(g->PaintAll());
}

TEST_F(PaintTest, GetControlOutsideTheListIsNull)
{
  // Both -1 and 4, one past the last of the four controls, give null, and adding null returns -1.
  EXPECT_EQ(g->GetControl(-1), nullptr);
  EXPECT_EQ(g->GetControl(4), nullptr);
  EXPECT_EQ(g->AddControl(nullptr), -1);
}

} // namespace
