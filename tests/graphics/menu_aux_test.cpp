// Popup-menu building and check marks, auxiliary parameters and the prompt
// over a chosen rectangle.

#include "GraphicsFixture.h"
#include "IPopupMenu.h"

#include <climits>

namespace
{

using Calls = std::vector<std::string>;

// Collects the item texts in menu order.
std::vector<std::string> Texts(const IPopupMenu& m)
{
  std::vector<std::string> out;
  for (int i = 0; i < m.GetNumItems(); ++i)
    out.push_back(m.ItemTextAt(i));
  return out;
}

TEST(IPopupMenuBuilding, BuildersInsertByIndexAndOwnTheirItems)
{
  IPopupMenu m;
  // The insert index decides the position. Index 5 on an empty menu appends. -1 appends. Another
  // negative index such as -7 puts the item first, which gives b, a, c.
  IPopupMenuItem* a = m.InsertTextItem("a", 5, 0);
  m.InsertTextItem("b", -7, 0);
  m.InsertTextItem("c", -1, kItemChecked);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(m.ItemAt(1), a);
  EXPECT_TRUE(m.ItemCheckedAt(2));
  EXPECT_FALSE(m.ItemCheckedAt(0));

  // Inserted at index 1, between "b" and "a".
  m.InsertTextItem(nullptr, 1); // a null text is an empty one
  EXPECT_STREQ(m.ItemTextAt(1), "");
  IPopupMenuItem* sep = m.InsertSeparatorItem(-1);
  EXPECT_EQ(sep->mFlags, kItemSeparator);
  EXPECT_STREQ(sep->mText.Get(), "");
  EXPECT_EQ(m.ItemAt(m.GetNumItems() - 1), sep);

  IPopupMenu sub;
  sub.InsertTextItem("x");
  // The menu keeps only a pointer to sub, which is a local object here.
  IPopupMenuItem* s1 = m.InsertSubmenuItem("sub", 0, &sub);
  IPopupMenuItem* s2 = m.AppendSubmenuItem("more", &sub);
  EXPECT_EQ(m.ItemAt(0), s1);
  EXPECT_EQ(m.ItemAt(m.GetNumItems() - 1), s2);
  EXPECT_EQ(s1->mSubmenu, &sub);
  // The append form sets no flags.
  EXPECT_EQ(s2->mFlags, 0);
  // Lookups by index check their bounds.
  for (int bad : {-1, m.GetNumItems(), INT_MAX, INT_MIN})
  {
    EXPECT_STREQ(m.ItemTextAt(bad), "");
    EXPECT_FALSE(m.ItemCheckedAt(bad));
    EXPECT_FALSE(m.SetItemChecked(bad, true));
  }
} // the submenu outlives the menu, which deletes only its own items

TEST(IPopupMenuBuilding, CheckMarks)
{
  IPopupMenu m;
  for (const char* t : {"a", "b", "c"})
    m.InsertTextItem(t, -1, kItemChecked | kItemDisabled);
  // CheckOnlyItem clears the checked bit on every other item and leaves the disabled bit alone.
  m.CheckOnlyItem(1);
  EXPECT_EQ((std::vector<bool>{m.ItemCheckedAt(0), m.ItemCheckedAt(1), m.ItemCheckedAt(2)}),
            (std::vector<bool>{false, true, false}));
  EXPECT_EQ(m.ItemAt(0)->mFlags, kItemDisabled); // other flags kept
  // An index past the end clears every check and sets none.
  m.CheckOnlyItem(3);
  EXPECT_FALSE(m.ItemCheckedAt(0) || m.ItemCheckedAt(1) || m.ItemCheckedAt(2));
  EXPECT_TRUE(m.SetItemChecked(2, true));
  EXPECT_TRUE(m.ItemCheckedAt(2));
  EXPECT_FALSE(m.SetItemChecked(3, true));

  // Clearing the check turns flags 5 into 1, so the checked bit is the 4 bit and bit 1 is kept.
  IPopupMenuItem item("x", 5);
  item.SetCheckedFlag(false);
  EXPECT_EQ(item.mFlags, 1);
  item.SetCheckedFlag(true);
  EXPECT_EQ(item.mFlags, 5);
}

TEST(IPopupMenuBuilding, NumberPrefixKeepsOnlyTheFourModes)
{
  IPopupMenu m;
  // 4 and -1 are ignored, so the prefix stays 2; 3 and 0 are accepted.
  m.SetNumberPrefix(2);
  m.SetNumberPrefix(4);
  m.SetNumberPrefix(-1);
  EXPECT_EQ(m.GetPrefix(), 2);
  m.SetNumberPrefix(3);
  EXPECT_EQ(m.GetPrefix(), 3);
  m.SetNumberPrefix(0);
  EXPECT_EQ(m.GetPrefix(), 0);
}

class AuxParamTest : public GraphicsTest
{
};

TEST_F(AuxParamTest, BoundEntriesAreFoundReachedAndSent)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  Attach();
  c->SendAuxParamsToPlug(); // no entries: nothing
  EXPECT_TRUE(plug.HostCallLog().empty());
  c->BindAuxParam(TestPlug::kLevel);
  c->BindAuxParam(TestPlug::kMode);
  // Binding the same parameter twice makes two separate entries, hence 3.
  c->BindAuxParam(TestPlug::kMode);
  ASSERT_EQ(c->NAuxParams(), 3);
  ASSERT_NE(c->AuxParamAt(1), nullptr);
  // A new entry starts at value 0.
  EXPECT_EQ(c->AuxParamAt(1)->mValue, 0.0);
  EXPECT_EQ(c->AuxParamAt(1)->mParamIdx, TestPlug::kMode);
  // Lookup by parameter returns the first matching entry.
  EXPECT_EQ(c->FindAuxParam(TestPlug::kMode), 1);
  for (int bad : {-1, 3, INT_MAX, INT_MIN})
    EXPECT_EQ(c->AuxParamAt(bad), nullptr);

  c->AuxParamAt(0)->mValue = 0.5;
  c->AuxParamAt(1)->mValue = 1.0;
  // Every entry is sent in order, duplicates included, each as a value call for its parameter.
  c->SendAuxParamsToPlug();
  EXPECT_EQ(plug.TakeHostCallLog(), (Calls{"value 1 0.5", "value 3 1", "value 3 0"}));
  // Values from the plug-in reach the first entry of a parameter.
  g->SetControlsFromParam(TestPlug::kMode, 0.5, true);
  EXPECT_EQ(c->AuxParamAt(1)->mValue, 0.5);
  EXPECT_EQ(c->AuxParamAt(2)->mValue, 0.0);
}

TEST_F(AuxParamTest, PromptOverAChosenRectangle)
{
  auto* c = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10), TestPlug::kGain));
  auto* unbound = Add(new ProbeControl(&plug, IRECT(0, 0, 10, 10)));
  Attach();
  const IRECT where(50, 60, 90, 80);
  // Prompting starts disabled: no text entry opens and the control is not marked for redraw.
  c->PromptForValueIn(&where); // prompting disabled: nothing
  EXPECT_FALSE(g->TextEntryOpen());
  EXPECT_FALSE(c->GetRedraw());
  c->DisablePrompt(false);
  unbound->DisablePrompt(false);
  // A control with no parameter does not prompt, and neither does a call with a null rectangle.
  unbound->PromptForValueIn(&where);
  EXPECT_FALSE(g->TextEntryOpen());
  c->PromptForValueIn(nullptr);
  EXPECT_FALSE(g->TextEntryOpen());
  // The entry opens over the given rectangle instead of the control's own, and the control is
  // marked for redraw.
  c->PromptForValueIn(&where);
  ASSERT_TRUE(g->TextEntryOpen());
  EXPECT_EQ(g->LastTextEntry().rect, where);
  EXPECT_TRUE(c->GetRedraw());
}

} // namespace
