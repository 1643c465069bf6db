// The kit's host-side objects as offline renderers and test hosts use them:
// parameter changes reused block after block, the component handler of a
// host without a user interface, the host context's name.
#include <gtest/gtest.h>

#include "vst3kit/hosting.h"
#include "vst3kit/strings.h"

#include <string>

namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(KitHostObjects, ParameterChangesReuseTheirQueuesAfterClear)
{
  // ParameterChanges is created with new and ended with release at the end of the test, as a
  // reference-counted host object.
  auto* changes = new ParameterChanges;
  int32 index = -1;
  // Adding data for a parameter that has no queue yet makes a queue and sets index to its
  // position, here 0 for the first.
  IParamValueQueue* first = changes->addParameterData(7, index);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(index, 0);
  int32 point = -1;
  first->addPoint(0, 0.25, point);
  first->addPoint(10, 0.75, point);
  // point is set to the index of the point just added, so the second point gives 1.
  EXPECT_EQ(point, 1);
  // A second add for id 7 makes no new queue; it hands back the one already there.
  EXPECT_EQ(changes->addParameterData(7, index), first) << "the same parameter again";

  // clear empties the list but keeps the queue objects, so the next add below gets the first queue
  // back, renamed to id 5, emptied, and at index 0 again.
  changes->clear();
  EXPECT_EQ(changes->getParameterCount(), 0);
  EXPECT_EQ(changes->getParameterData(0), nullptr);
  IParamValueQueue* again = changes->addParameterData(5, index);
  EXPECT_EQ(again, first) << "the queue object is reused";
  EXPECT_EQ(index, 0);
  EXPECT_EQ(again->getParameterId(), 5u);
  EXPECT_EQ(again->getPointCount(), 0) << "a reused queue starts empty";
  // Only once the kept queue is in use does a new parameter get a fresh queue, at index 1.
  IParamValueQueue* second = changes->addParameterData(9, index);
  EXPECT_NE(second, first);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(changes->getParameterCount(), 2);
  changes->release();
}

TEST(KitHostObjects, ComponentHandlerCountsEditsAndKeepsRestartFlags)
{
  auto* handler = new ComponentHandler;
  void* obj = nullptr;
  // A successful queryInterface adds a reference, which is given back straight after the pointer
  // check.
  ASSERT_EQ(handler->queryInterface(IComponentHandler::iid, &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IComponentHandler*>(handler));
  static_cast<IComponentHandler*>(obj)->release();
  // An interface the handler lacks gives kNoInterface and sets the out pointer to null.
  EXPECT_EQ(handler->queryInterface(IBStream::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);

  EXPECT_EQ(handler->beginEdit(3), kResultOk);
  EXPECT_EQ(handler->performEdit(3, 0.5), kResultOk);
  EXPECT_EQ(handler->performEdit(3, 0.6), kResultOk);
  EXPECT_EQ(handler->endEdit(3), kResultOk);
  // Only performEdit calls are counted; beginEdit and endEdit add nothing, so two edits give 2.
  EXPECT_EQ(handler->Edits(), 2);
  EXPECT_EQ(handler->RestartFlags(), 0);
  handler->restartComponent(kLatencyChanged);
  handler->restartComponent(kParamValuesChanged);
  // Restart flags accumulate by OR across calls rather than replacing each other.
  EXPECT_EQ(handler->RestartFlags(), kLatencyChanged | kParamValuesChanged);
  handler->release();
}

TEST(KitHostObjects, HostApplicationAnswersWithItsName)
{
  // The name goes in as UTF-8 and getName returns it as UTF-16, so converting back must give the
  // same bytes.
  auto* app = new HostApplication("qv-render \xE2\x82\xAC");
  String128 name{};
  ASSERT_EQ(app->getName(name), kResultOk);
  char utf8[512];
  ConvertUtf16ToUtf8(name, utf8, 512);
  EXPECT_EQ(std::string(utf8), "qv-render \xE2\x82\xAC");
  // getName refuses a null buffer with kInvalidArgument.
  EXPECT_EQ(app->getName(nullptr), kInvalidArgument);
  app->release();
}

} // namespace
