// Rectangles, colours, text styles, blends, key codes and popup menus.

#include "GuiKey.h"
#include "IChannelBlend.h"
#include "IColor.h"
#include "IPopupMenu.h"
#include "IRECT.h"
#include "IText.h"
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{

// Empty means all four edges are zero, so a zero-area rectangle at (5, 5) is not Empty. W and H
// are R - L and B - T and can be negative.
TEST(IRECTTest, EmptyOnlyWhenAllEdgesAreZero)
{
  EXPECT_TRUE(IRECT().Empty());
  EXPECT_TRUE(IRECT(0, 0, 0, 0).Empty());
  EXPECT_FALSE(IRECT(5, 5, 5, 5).Empty());
  EXPECT_FALSE(IRECT(10, 0, 0, 0).Empty());
  EXPECT_FALSE(IRECT(0, 0, -1, 0).Empty());
  EXPECT_EQ(IRECT(3, 4, 10, 20).W(), 7);
  EXPECT_EQ(IRECT(3, 4, 10, 20).H(), 16);
  EXPECT_EQ(IRECT(10, 0, 3, 0).W(), -7);
}

// A point is inside when L <= x < R and T <= y < B. An empty, zero-area or inverted rectangle
// therefore contains nothing: at (5, 5, 5, 5), 5 < 5 fails.
TEST(IRECTTest, ContainsIncludesLeftTopAndExcludesRightBottom)
{
  struct Case
  {
    IRECT r;
    int x, y;
    bool in;
  };
  const Case cases[] = {
      {IRECT(0, 0, 0, 0), 0, 0, false}, // empty contains nothing
      {IRECT(0, 0, 10, 10), 0, 0, true},   {IRECT(0, 0, 10, 10), 9, 9, true},
      {IRECT(0, 0, 10, 10), 10, 5, false}, {IRECT(0, 0, 10, 10), 5, 10, false},
      {IRECT(0, 0, 10, 10), -1, 5, false}, {IRECT(5, 5, 5, 5), 5, 5, false}, // zero area
      {IRECT(10, 10, 0, 0), 5, 5, false},                                    // inverted
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.r.Contains(c.x, c.y), c.in)
        << c.r.L << "," << c.r.T << "," << c.r.R << "," << c.r.B << " @ " << c.x << "," << c.y;
}

// A shared edge counts only from the side whose right or bottom edge meets the other rectangle,
// and an empty rectangle intersects nothing in either order.
TEST(IRECTTest, IntersectsIsOneSided)
{
  const IRECT left(0, 0, 10, 10), right(10, 0, 20, 10), below(0, 10, 10, 20);
  EXPECT_TRUE(left.Intersects(right));  // right edge touching the other's left edge
  EXPECT_FALSE(right.Intersects(left)); // left edge touching the other's right edge
  EXPECT_TRUE(left.Intersects(below));
  EXPECT_FALSE(below.Intersects(left));
  EXPECT_TRUE(left.Intersects(IRECT(5, 5, 6, 6)));
  EXPECT_FALSE(left.Intersects(IRECT(11, 0, 20, 10)));
  EXPECT_FALSE(left.Intersects(IRECT()));
  EXPECT_FALSE(IRECT().Intersects(left));
}

TEST(IRECTTest, IntersectAndUnion)
{
  // The result takes the larger left and top edges and the smaller right and bottom ones, as in
  // (5, 2, 10, 8). A disjoint pair gives an Empty rectangle.
  EXPECT_EQ(IRECT(0, 0, 10, 10).Intersect(IRECT(5, 2, 20, 8)), IRECT(5, 2, 10, 8));
  EXPECT_TRUE(IRECT(0, 0, 10, 10).Intersect(IRECT(30, 30, 40, 40)).Empty());
  EXPECT_TRUE(IRECT(10, 0, 20, 10).Intersect(IRECT(0, 0, 10, 10)).Empty());
  // A touching pair intersects one way: the overlap is a zero-width strip.
  EXPECT_EQ(IRECT(0, 0, 10, 10).Intersect(IRECT(10, 0, 20, 10)), IRECT(10, 0, 10, 10));

  // An empty rectangle leaves the other one unchanged. Otherwise the result spans the outermost
  // edges of both.
  EXPECT_EQ(IRECT().Union(IRECT(3, 4, 5, 6)), IRECT(3, 4, 5, 6));
  EXPECT_EQ(IRECT(3, 4, 5, 6).Union(IRECT()), IRECT(3, 4, 5, 6));
  EXPECT_EQ(IRECT(0, 5, 10, 10).Union(IRECT(5, 0, 20, 8)), IRECT(0, 0, 20, 10));
}

// The packed pixel holds A, R, G and B in that order. The exact-value check is skipped when
// LICE_PIXEL_ARGB_BYTES is defined.
TEST(IColorTest, PackingMasksEveryChannelToEightBits)
{
  const LICE_pixel p = LiceColorOf(IColor(255, 1, 2, 3));
  EXPECT_EQ(LICE_GETA(p), 255);
  EXPECT_EQ(LICE_GETR(p), 1);
  EXPECT_EQ(LICE_GETG(p), 2);
  EXPECT_EQ(LICE_GETB(p), 3);
#ifndef LICE_PIXEL_ARGB_BYTES
  EXPECT_EQ(p, 0xFF010203u);
#endif
  // Out-of-range channels never spill into their neighbours.
  const LICE_pixel q = LiceColorOf(IColor(256, -1, 0x1FF, 0));
  EXPECT_EQ(LICE_GETA(q), 0);
  EXPECT_EQ(LICE_GETR(q), 255);
  EXPECT_EQ(LICE_GETG(q), 255);
  EXPECT_EQ(LICE_GETB(q), 0);

  // Alpha is dropped and the colour is packed as blue, green, red from the high byte down; 0x111
  // masks to 0x11 and -1 to 0xFF.
  EXPECT_EQ(Win32ColorOf(IColor(255, 0x11, 0x22, 0x33)), 0x332211u);
  EXPECT_EQ(Win32ColorOf(IColor(0, 0x111, -1, 0)), 0x00FF11u);
}

TEST(ITextTest, DefaultsAndFaceCut)
{
  const IText t;
  EXPECT_STREQ(t.mFont, "Arial");
  EXPECT_EQ(t.mSize, kDefaultTextSize);
  EXPECT_EQ(t.mColor, IColor(255, 0, 0, 0));
  EXPECT_EQ(t.mTextEntryBGColor, IColor(255, 255, 255, 255));
  EXPECT_EQ(t.mTextEntryFGColor, IColor(255, 0, 0, 0));
  EXPECT_EQ(t.mStyle, kTextPlain);
  EXPECT_EQ(t.mAlign, kAlignCentre);
  EXPECT_EQ(t.mOrientation, 0);
  EXPECT_EQ(t.mQuality, kRenderDefault);
  EXPECT_EQ(t.mCached, nullptr);

  // The face name is cut to 31 characters.
  IText longFace(12, IColor(), std::string(60, 'x').c_str());
  EXPECT_EQ(std::string(longFace.mFont), std::string(31, 'x'));
}

TEST(IChannelBlendTest, MethodSelectsBlitMode)
{
  struct Case
  {
    const IChannelBlend* blend;
    int mode;
  };
  const IChannelBlend alpha(kMixAlpha), over(kMixOverwrite), add(kMixAdd), dodge(kMixDodge),
      odd(42);
  // A null blend and an unknown method 42 get the same mode as alpha. Only overwrite maps to 0.
  const Case cases[] = {
      {nullptr, 0x10000}, {&alpha, 0x10000}, {&over, 0},
      {&add, 0x10001},    {&dodge, 0x10002}, {&odd, 0x10000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LiceBlitModeOf(c.blend), c.mode);
  EXPECT_FLOAT_EQ(IChannelBlend().mWeight, 1.0f);
}

// Letters map the same in either case: '0' to '9' give 5 to 14 and 'a' to 'z' give 15 to 40. Other
// characters give -1.
TEST(GuiKeyTest, CharactersMapToCodes)
{
  EXPECT_EQ(GuiKeyFromChar(' '), kKeySpace);
  EXPECT_EQ(GuiKeyFromChar('0'), 5);
  EXPECT_EQ(GuiKeyFromChar('9'), 14);
  EXPECT_EQ(GuiKeyFromChar('a'), 15);
  EXPECT_EQ(GuiKeyFromChar('A'), 15);
  EXPECT_EQ(GuiKeyFromChar('z'), 40);
  EXPECT_EQ(GuiKeyFromChar('Z'), kKeyZ);
  EXPECT_EQ(GuiKeyFromChar('-'), -1);
  EXPECT_EQ(GuiKeyFromChar('\n'), -1);
}

// The menu is returned by move, because IPopupMenu cannot be copied.
IPopupMenu MenuOf(std::initializer_list<const char*> texts)
{
  IPopupMenu m;
  for (const char* t : texts)
    m.InsertItem(new IPopupMenuItem(t));
  return m;
}

TEST(IPopupMenuTest, NewMenuAndItemAt)
{
  IPopupMenu m;
  EXPECT_EQ(m.GetPrefix(), 0);
  // A new menu has no chosen item (-1). ItemAt returns null for an index before the first item or
  // past the last one.
  EXPECT_EQ(m.GetChosenItemIdx(), -1);
  EXPECT_EQ(m.GetNumItems(), 0);
  IPopupMenu abc = MenuOf({"a", "b", "c"});
  EXPECT_STREQ(abc.ItemAt(2)->mText.Get(), "c");
  EXPECT_EQ(abc.ItemAt(3), nullptr);
  EXPECT_EQ(abc.ItemAt(-1), nullptr);
}

// Starting from a, b and c: index 7 appends "end", -5 puts "front" first, and 2 puts "mid" after
// "a". The null item is not inserted, so six items remain.
TEST(IPopupMenuTest, InsertItemClampsIndex)
{
  IPopupMenu m = MenuOf({"a", "b", "c"});
  m.InsertItem(new IPopupMenuItem("end"), 7);
  m.InsertItem(new IPopupMenuItem("front"), -5);
  m.InsertItem(new IPopupMenuItem("mid"), 2);
  m.InsertItem(nullptr, 0);
  const char* expected[] = {"front", "a", "mid", "b", "c", "end"};
  ASSERT_EQ(m.GetNumItems(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_STREQ(m.ItemAt(i)->mText.Get(), expected[i]);
}

// The number is the item's position counting separators, so the third entry reads 3. Modes 2 and 3
// pad it with zeros to two and three digits.
TEST(IPopupMenuTest, PrefixNumbersByPositionIncludingSeparators)
{
  IPopupMenu m;
  m.InsertItem(new IPopupMenuItem("", kItemSeparator));
  m.InsertItem(new IPopupMenuItem("", kItemSeparator));
  m.InsertItem(new IPopupMenuItem("third"));
  WDL_String s;
  struct Case
  {
    int mode;
    const char* shown;
  };
  // Modes outside 0 .. 3 are ignored: the prefix stays as it was.
  const Case cases[] = {{0, "third"},      {1, "3: third"},    {2, "03: third"}, {3, "003: third"},
                        {9, "003: third"}, {-1, "003: third"}, {0, "third"},     {4, "third"}};
  for (const Case& c : cases)
  {
    m.SetNumberPrefix(c.mode);
    m.ItemDisplayText(2, s);
    EXPECT_STREQ(s.Get(), c.shown) << c.mode;
  }
  // An index past the last item yields an empty text.
  m.ItemDisplayText(5, s);
  EXPECT_STREQ(s.Get(), "");
}

TEST(IPopupMenuTest, OwnsItemsAndMovesThemWithoutDoubleFree)
{
  static_assert(!std::is_copy_constructible<IPopupMenu>::value, "menus own their items");
  static_assert(!std::is_copy_assignable<IPopupMenu>::value, "menus own their items");
  IPopupMenu sub = MenuOf({"x"});
  IPopupMenu a = MenuOf({"a", "b"});
  a.InsertItem(new IPopupMenuItem("sub", 0, &sub));
  a.SetChosenItemIdx(1);
  // Moving leaves the source with no items and carries the chosen index and the submenu pointer
  // over. Move assignment replaces the target's earlier items.
  IPopupMenu b(std::move(a));
  EXPECT_EQ(a.GetNumItems(), 0);
  ASSERT_EQ(b.GetNumItems(), 3);
  EXPECT_EQ(b.GetChosenItemIdx(), 1);
  EXPECT_EQ(b.ItemAt(2)->mSubmenu, &sub);
  IPopupMenu c = MenuOf({"old"});
  c = std::move(b);
  EXPECT_EQ(b.GetNumItems(), 0);
  EXPECT_EQ(c.GetNumItems(), 3);
  EXPECT_STREQ(c.ItemAt(0)->mText.Get(), "a");
  // The submenu is not owned: it is still usable after its parent goes.
  EXPECT_STREQ(sub.ItemAt(0)->mText.Get(), "x");
}

TEST(IPopupMenuTest, ItemFlags)
{
  const IPopupMenuItem plain("p"), off("d", kItemDisabled), title("t", kItemTitle),
      sep("s", kItemSeparator), checked("c", kItemChecked | kItemDisabled);
  // Disabled, title and separator items are not enabled, and the checked flag is read apart from
  // the disabled one.
  EXPECT_TRUE(plain.GetEnabled());
  EXPECT_FALSE(off.GetEnabled());
  EXPECT_FALSE(title.GetEnabled());
  EXPECT_FALSE(sep.GetEnabled());
  EXPECT_TRUE(checked.GetChecked());
  EXPECT_FALSE(checked.GetEnabled());
}

} // namespace
