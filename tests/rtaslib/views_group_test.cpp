/*
 * Tests three things: the registry that maps layout type names to view factories, how a process
 * owns its host view, and the effect group's initialisation order. Counting views tally
 * constructions and destructions in two globals. The registry fixture clears the registry before
 * and after each test so registrations cannot carry over. A global event string records the order
 * in which the group's hooks run.
 */
#include "rtaslib/CProcess.h"
#include "rtaslib/CProcessGroup.h"
#include "rtaslib/CViews.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
// Shared across tests, so a test that reads the counts resets them first.
int gViewsMade = 0;
int gViewsDeleted = 0;

class CountingView : public CCustomView
{
public:
  CountingView() { ++gViewsMade; }
  ~CountingView() override { ++gViewsDeleted; }
};

CCustomView* NewCountingView()
{
  return new CountingView;
}

class ViewRegistry : public ::testing::Test
{
protected:
  void SetUp() override { ViewTypeRegistry::Clear(); }
  void TearDown() override { ViewTypeRegistry::Clear(); }
};
} // namespace

TEST_F(ViewRegistry, LayoutTextsResolveTheirTypeNameThroughTheRegistry)
{
  EXPECT_EQ(CNoResourceView::LayoutTypeName("!IPlugDigiView[('NoID')]"), "IPlugDigiView");
  // Each case fails a different rule: an empty text, no leading '!', no bracket, an empty name, or
  // a bracket that is never closed. Every one of these gives an empty name.
  for (const char* bad : {"", "IPlugDigiView[x]", "!IPlugDigiView", "![x]", "!A[x"})
    EXPECT_EQ(CNoResourceView::LayoutTypeName(bad), "") << bad;
  EXPECT_EQ(CNoResourceView::LayoutTypeName(nullptr), "");

  CNoResourceView container;
  // The name is not registered yet, so no view is made and no subview is added.
  EXPECT_EQ(container.AddSubViewFromLayout("!Counting[('NoID')]", 0, 0, 10, 10), nullptr)
      << "not registered yet";
  // An empty name or a null factory is refused, so the count reaches 1 only with the valid
  // registration.
  EXPECT_FALSE(ViewTypeRegistry::Register("", &NewCountingView));
  EXPECT_FALSE(ViewTypeRegistry::Register("Counting", nullptr));
  ASSERT_TRUE(ViewTypeRegistry::Register("Counting", &NewCountingView));
  EXPECT_EQ(ViewTypeRegistry::Count(), 1);

  container.SetSize(1024, 480);
  CCustomView* view = container.AddSubViewFromLayout("!Counting[('NoID')]", 0, 0, 1024, 480);
  ASSERT_NE(view, nullptr);
  EXPECT_NE(dynamic_cast<CountingView*>(view), nullptr);
  // The frame's bottom and right match the last two arguments passed to AddSubViewFromLayout.
  EXPECT_EQ(view->GetFrame().bottom, 480);
  EXPECT_EQ(view->GetFrame().right, 1024);
  EXPECT_EQ(container.SubView(0), view);
  // Subviews are numbered from 0 in the order they were added, so index 1 is past the end.
  EXPECT_EQ(container.SubView(1), nullptr);
  EXPECT_TRUE(view->GetVisibleFlag());
  view->SetVisibleFlag(false);
  EXPECT_FALSE(view->GetVisibleFlag());
}

namespace
{
class ViewProcess : public CEffectProcessRTAS
{
public:
  CNoResourceView* CreateHostView() override
  {
    auto* v = new CNoResourceView;
    // The bracket text does not affect the type: "Counting" is resolved, so every host view made
    // here owns one counting view.
    v->AddSubViewFromLayout("!Counting[x]", 0, 0, 1, 1);
    return v;
  }
  void RenderBuffers(float**, float**, int32_t) override {}
};
} // namespace

TEST_F(ViewRegistry, AProcessKeepsOneHostViewAndDeletesItsSubViews)
{
  ViewTypeRegistry::Register("Counting", &NewCountingView);
  // The counts are zeroed after registration, so only views built inside the block below are
  // counted.
  gViewsMade = gViewsDeleted = 0;
  {
    ViewProcess process;
    CNoResourceView* first = process.OpenHostView();
    ASSERT_NE(first, nullptr);
    // Opening a second host view deletes the first one together with its subview. The process
    // destructor then deletes the remaining one, which brings the deleted count to 2.
    process.OpenHostView();
    EXPECT_EQ(gViewsMade, 2);
    EXPECT_EQ(gViewsDeleted, 1) << "a second view replaces the first";
  }
  EXPECT_EQ(gViewsDeleted, 2);
}

namespace
{
std::string gEvents;

class OrderGroup : public CEffectGroup
{
public:
  void InitGroup() override
  {
    CEffectGroup::InitGroup();
    gEvents += "after-init ";
  }
  void RegisterEffectTypes() override
  {
    gEvents += "register ";
    // The test later reads the first argument back as TypeID and the third as Category.
    auto* type = new CEffectTypeRTAS(FicFourCC("EFN1"), FicFourCC("QuBl"), 64);
    type->SetNames("Name\n");
    type->SetStemFormats(0, 1, 0);
    type->AddCapability(8);
    type->AddCapability(48);
    // The factory always throws; the test expects NewProcess to absorb the throw and return null.
    type->SetCreateProcess([]() -> CEffectProcess* { throw std::runtime_error("no memory"); }, 0);
    AddEffectType(type);
  }
};
} // namespace

TEST(RtasGroup, InitialisationRegistersTheEffectTypesOnce)
{
  gEvents.clear();
  OrderGroup group;
  group.SetManufacturer("Maker\n", FicFourCC("QvXm"));
  group.SetProduct("Product\n", 1);
  group.AddCapability(14);
  EXPECT_FALSE(group.IsInitialized());
  group.InitGroup();
  // InitGroup is called twice: effect types are registered only once, but the derived code after
  // the base call runs both times.
  group.InitGroup();
  EXPECT_EQ(gEvents, "register after-init after-init ");
  ASSERT_EQ(group.NumEffectTypes(), 1);
  // Effect types and capabilities are indexed from 0, and an index past the end gives null or 0
  // (see Capability(2) below).
  EXPECT_EQ(group.EffectType(1), nullptr);
  CEffectType* t = group.EffectType(0);
  EXPECT_TRUE(t->IsRealTime());
  EXPECT_EQ(t->TypeID(), FicFourCC("EFN1"));
  EXPECT_EQ(t->Category(), 64);
  EXPECT_STREQ(t->Names(), "Name\n");
  EXPECT_EQ(t->OutputStemFormat(), 1);
  EXPECT_EQ(t->NumCapabilities(), 2);
  EXPECT_EQ(t->Capability(1), 48);
  EXPECT_EQ(t->Capability(2), 0);
  EXPECT_EQ(t->NewProcess(), nullptr) << "a failing callback gives no process";
  EXPECT_STREQ(group.ManufacturerNames(), "Maker\n");
  EXPECT_EQ(group.ManufacturerID(), FicFourCC("QvXm"));
  EXPECT_EQ(group.Capability(0), 14);
  EXPECT_EQ(group.ProductVersion(), 1);
}
