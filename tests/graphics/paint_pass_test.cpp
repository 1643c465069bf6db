// A dirty control that no paint can reach (an empty rectangle, or one wholly
// outside the editor) is marked clean by the paint pass, so that the timer
// stops finding the editor dirty; anything that can be painted still is.
#include "GraphicsFixture.h"

namespace
{

class UnpaintableTest : public GraphicsTest, public ::testing::WithParamInterface<bool>
{
protected:
  void SetUp() override
  {
    GraphicsTest::SetUp();
    bg = Add(new ProbeControl(&plug, IRECT())); // its image failed to load
    inside = Add(new ProbeControl(&plug, IRECT(10, 10, 30, 30)));
    outside = Add(new ProbeControl(&plug, IRECT(300, 200, 320, 220)));
    across = Add(new ProbeControl(&plug, IRECT(190, 90, 210, 110))); // partly inside
    Attach();
    g->SetStrictPainting(GetParam());
    g->PaintAll();
    g->Tick(); // what PaintAll left dirty
    for (ProbeControl* c : {bg, inside, outside, across})
      c->paints = 0;
  }
  ProbeControl *bg = nullptr, *inside = nullptr, *outside = nullptr, *across = nullptr;
};

TEST_P(UnpaintableTest, IsMarkedCleanAndTheNextTickFindsNothing)
{
  for (ProbeControl* c : {bg, outside})
    c->MarkDirty(false);
  IRECT r;
  EXPECT_FALSE(g->CollectDirtyRect(r)) << "nothing paintable is dirty";
  EXPECT_FALSE(bg->NeedsRepaint());
  EXPECT_FALSE(outside->NeedsRepaint());
  for (ProbeControl* c : {bg, outside})
    c->MarkDirty(false);
  EXPECT_FALSE(g->Tick());
  EXPECT_FALSE(g->Tick());
}

TEST_P(UnpaintableTest, PaintableControlsBesideThemAreStillPainted)
{
  for (ProbeControl* c : {bg, inside, outside, across})
    c->MarkDirty(false);
  IRECT r;
  ASSERT_TRUE(g->CollectDirtyRect(r));
  EXPECT_EQ(r, IRECT(10, 10, 210, 110)) << "only the paintable controls make up the rect";
  EXPECT_TRUE(inside->NeedsRepaint());
  EXPECT_TRUE(across->NeedsRepaint());
  EXPECT_TRUE(g->Tick());
  EXPECT_GE(inside->paints, 1);
  EXPECT_GE(across->paints, 1);
  EXPECT_EQ(outside->paints, 0);
  EXPECT_FALSE(g->Tick());
}

INSTANTIATE_TEST_SUITE_P(StrictAndNot, UnpaintableTest, ::testing::Values(true, false));

} // namespace
