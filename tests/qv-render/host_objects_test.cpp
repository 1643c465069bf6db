/*
 * Unit tests for the objects qv-render hands a plug-in: a byte stream backed by a vector,
 * parameter change lists with fixed capacities, the host application's interface lookup and name,
 * and the UTF-8/UTF-16 text conversions. Each test builds its object directly and checks return
 * codes and out-parameters, so no plug-in or file is involved.
 */
#include <gtest/gtest.h>

#include "host_objects.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using qvrender::MemoryStream;

// Five bytes are read as 3, then as a request for 8. The stream returns the remaining 2 with
// kResultOk, and only a read at the very end gives kResultFalse with zero read. A null buffer or a
// negative size is rejected before anything is counted.
TEST(QvRenderHostObjects, StreamReadsShortAtTheEndAndFailsPastIt) {
  MemoryStream s({1, 2, 3, 4, 5});
  char buffer[8] = {};
  int32 got = -1;
  ASSERT_EQ(s.read(buffer, 3, &got), kResultOk);
  EXPECT_EQ(got, 3);
  ASSERT_EQ(s.read(buffer, 8, &got), kResultOk);  // short read
  EXPECT_EQ(got, 2);
  EXPECT_EQ(buffer[0], 4);
  EXPECT_EQ(buffer[1], 5);
  EXPECT_EQ(s.read(buffer, 1, &got), kResultFalse);  // nothing left
  EXPECT_EQ(got, 0);
  EXPECT_EQ(s.read(nullptr, 4, nullptr), kInvalidArgument);
  EXPECT_EQ(s.read(buffer, -1, nullptr), kInvalidArgument);
}

// Writing 3 bytes, seeking to 1 and writing 3 more overwrites two bytes and appends one, so the
// size becomes 4. kIBSeekEnd then counts from 4, so -1 gives 3, and -2 from there lands at 1. A
// target before the start, an unknown mode or a null tell pointer is rejected.
TEST(QvRenderHostObjects, StreamWritesSeeksAndTells) {
  MemoryStream s;
  char data[] = {9, 8, 7};
  int32 written = 0;
  ASSERT_EQ(s.write(data, 3, &written), kResultOk);
  EXPECT_EQ(written, 3);
  int64 pos = -1;
  ASSERT_EQ(s.seek(1, IBStream::kIBSeekSet, &pos), kResultOk);
  EXPECT_EQ(pos, 1);
  ASSERT_EQ(s.write(data, 3, nullptr), kResultOk);  // overwrites and grows
  EXPECT_EQ(s.Bytes(), (std::vector<char>{9, 9, 8, 7}));
  ASSERT_EQ(s.seek(-1, IBStream::kIBSeekEnd, &pos), kResultOk);
  EXPECT_EQ(pos, 3);
  ASSERT_EQ(s.seek(-2, IBStream::kIBSeekCur, nullptr), kResultOk);
  ASSERT_EQ(s.tell(&pos), kResultOk);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(s.seek(-5, IBStream::kIBSeekCur, nullptr), kInvalidArgument);
  EXPECT_EQ(s.seek(0, 7, nullptr), kInvalidArgument);
  EXPECT_EQ(s.tell(nullptr), kInvalidArgument);
}

// Asking again for an id already present returns the same queue and its first index rather than
// adding a second one. Indexes outside 0 to count-1 give null.
TEST(QvRenderHostObjects, ParameterChangesKeepOneQueuePerParameter) {
  qvrender::ParameterChanges changes;
  int32 index = -1, point = -1;
  IParamValueQueue* a = changes.addParameterData(7, index);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(index, 0);
  a->addPoint(0, 0.25, point);
  IParamValueQueue* b = changes.addParameterData(3, index);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(changes.addParameterData(7, index), a);  // the same parameter again
  EXPECT_EQ(index, 0);
  a->addPoint(10, 0.75, point);
  EXPECT_EQ(point, 1);
  EXPECT_EQ(changes.getParameterCount(), 2);
  EXPECT_EQ(changes.getParameterData(1), b);
  EXPECT_EQ(changes.getParameterData(2), nullptr);
  EXPECT_EQ(changes.getParameterData(-1), nullptr);
  int32 offset = 0;
  ParamValue value = 0;
  ASSERT_EQ(a->getPoint(1, offset, value), kResultOk);
  EXPECT_EQ(offset, 10);
  EXPECT_EQ(value, 0.75);
  EXPECT_NE(a->getPoint(2, offset, value), kResultOk);

  // After Clear the count is zero, and the next queue handed out must carry the new id and none of
  // the earlier points.
  changes.Clear();
  EXPECT_EQ(changes.getParameterCount(), 0);
  IParamValueQueue* again = changes.addParameterData(5, index);
  EXPECT_EQ(again->getParameterId(), 5u);
  EXPECT_EQ(again->getPointCount(), 0) << "a reused queue starts empty";
}

// The class constants bound both the number of queues and the points per queue. One more beyond
// either bound is refused, as null or kResultFalse, rather than grown.
TEST(QvRenderHostObjects, ParameterChangesStopAtTheirCapacity) {
  qvrender::ParameterChanges changes;
  int32 index = 0;
  for (ParamID id = 0; id < qvrender::ParameterChanges::kMaxQueues; ++id)
    ASSERT_NE(changes.addParameterData(id, index), nullptr);
  EXPECT_EQ(changes.addParameterData(1000, index), nullptr);
  qvrender::ParamValueQueue queue(1);
  int32 point = 0;
  for (int i = 0; i < qvrender::ParamValueQueue::kMaxPoints; ++i)
    ASSERT_EQ(queue.addPoint(i, 0.5, point), kResultOk);
  EXPECT_EQ(queue.addPoint(99, 0.5, point), kResultFalse);
}

TEST(QvRenderHostObjects, HostApplicationAnswersWithItsName) {
  qvrender::HostApplication app("qv-render");
  void* obj = nullptr;
  ASSERT_EQ(app.queryInterface(IHostApplication::iid, &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IHostApplication*>(&app));
  ASSERT_EQ(app.queryInterface(FUnknown::iid, &obj), kResultOk);
  // A failed lookup also resets the out pointer, which still held the FUnknown result.
  EXPECT_EQ(app.queryInterface(IBStream::iid, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  String128 name;
  ASSERT_EQ(app.getName(name), kResultOk);
  EXPECT_EQ(qvrender::ToUtf8(name, 128), "qv-render");
}

TEST(QvRenderHostObjects, TextsSurviveTheUtf16RoundTrip) {
  for (const std::string text : {"", "Freq. Low", "Gain \xC3\xA4 \xE2\x82\xAC", "\xF0\x9F\x8E\xB8"}) {
    const std::u16string wide = qvrender::ToUtf16(text);
    // The length passed counts the terminator, just as the name check passes the full 128-unit
    // buffer.
    EXPECT_EQ(qvrender::ToUtf8(wide.c_str(), wide.size() + 1), text);
  }
  EXPECT_EQ(qvrender::ToUtf16("\xE2\x82\xAC"), u"\u20AC");
  EXPECT_EQ(qvrender::ToUtf16("\xF0\x9F\x8E\xB8").size(), 2u);  // a surrogate pair
  // The length bounds the conversion, so an array with no terminating zero is read only up to the
  // given count.
  const char16_t unterminated[3] = {u'a', u'b', u'c'};
  EXPECT_EQ(qvrender::ToUtf8(unterminated, 2), "ab");
}

}  // namespace
