// The container layer: growth in whole granularity steps, contents kept on
// resize, owning deletion, string editing and the recursive mutex.

#include "WDL_HeapBuf.h"
#include "WDL_Mutex.h"
#include "WDL_PtrList.h"
#include "WDL_String.h"
#include "WDL_TypedBuf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

// This test takes one buffer through growth, shrinking, size zero and a negative size. Resize(10)
// gives capacity 4096 and Resize(4097) gives 8192, so capacity grows in whole 4096-byte steps.
TEST(WdlHeapBuf, GrowsInGranularityStepsAndKeepsContents)
{
  WDL_HeapBuf buf;
  EXPECT_EQ(buf.GetSize(), 0);
  EXPECT_EQ(buf.Get(), nullptr);

  ASSERT_NE(buf.Resize(10), nullptr);
  EXPECT_EQ(buf.GetCapacity(), 4096);
  std::memcpy(buf.Get(), "abcdefghij", 10);

  // Crossing into a second step must move the ten bytes already written into the larger storage.
  ASSERT_NE(buf.Resize(4097), nullptr);
  EXPECT_EQ(buf.GetCapacity(), 8192);
  EXPECT_EQ(std::memcmp(buf.Get(), "abcdefghij", 10), 0);

  // Shrinking keeps the head and the storage; the size-0 buffer has no data.
  buf.Resize(3);
  EXPECT_EQ(buf.GetCapacity(), 8192);
  EXPECT_EQ(std::memcmp(buf.Get(), "abc", 3), 0);
  buf.Resize(0);
  EXPECT_EQ(buf.Get(), nullptr);
  // A negative size is taken as zero, not refused, as the GetSize check shows.
  buf.Resize(-5);
  EXPECT_EQ(buf.GetSize(), 0);
}

TEST(WdlHeapBuf, AppendAndCopy)
{
  WDL_HeapBuf buf;
  ASSERT_TRUE(buf.Append("12", 2));
  ASSERT_TRUE(buf.Append("345", 3));
  ASSERT_EQ(buf.GetSize(), 5);
  // The copy must own its own bytes, so resizing the source to 0 afterwards leaves the copy's five
  // bytes intact.
  WDL_HeapBuf copy(buf);
  buf.Resize(0);
  ASSERT_EQ(copy.GetSize(), 5);
  EXPECT_EQ(std::memcmp(copy.Get(), "12345", 5), 0);
  // After the move the source reports size 0 and the new buffer holds all five bytes.
  WDL_HeapBuf moved(std::move(copy));
  EXPECT_EQ(moved.GetSize(), 5);
  EXPECT_EQ(copy.GetSize(), 0);
}

TEST(WdlTypedBuf, InsertDeleteAndZero)
{
  WDL_TypedBuf<int> buf;
  buf.Add(1);
  buf.Add(3);
  // Insert takes the value first and the index second, so the 2 goes in at index 1 and the
  // contents become 1, 2, 3.
  buf.Insert(2, 1);
  buf.Insert(0, -4); // clamped to the front
  ASSERT_EQ(buf.GetSize(), 4);
  EXPECT_EQ(buf.Get()[0], 0);
  EXPECT_EQ(buf.Get()[1], 1);
  EXPECT_EQ(buf.Get()[2], 2);
  EXPECT_EQ(buf.Get()[3], 3);
  // This removes the 0 that was clamped to the front, leaving 1, 2, 3.
  buf.Delete(0);
  buf.Delete(7); // outside: nothing
  ASSERT_EQ(buf.GetSize(), 3);
  EXPECT_EQ(buf.Get()[0], 1);
  buf.Zero();
  EXPECT_EQ(buf.Get()[2], 0);
  // A typed buffer of size zero yields null, just as the heap buffer does.
  EXPECT_EQ(buf.Resize(0), nullptr);
}

namespace
{
// Each destruction adds one to the shared counter, so the test can tell whether the list deleted
// an object itself.
struct Counted
{
  explicit Counted(int* counter) : mCounter(counter) {}
  ~Counted() { ++*mCounter; }
  int* mCounter;
};
} // namespace

TEST(WdlPtrList, IndexOutsideYieldsNothingAndDeletionIsOnRequest)
{
  int deleted = 0;
  WDL_PtrList<Counted> list;
  Counted* a = list.Add(new Counted(&deleted));
  Counted* b = list.Add(new Counted(&deleted));
  // Here the index comes before the pointer, so the order becomes a, c, b.
  Counted* c = list.Insert(1, new Counted(&deleted));
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.Get(0), a);
  EXPECT_EQ(list.Get(1), c);
  EXPECT_EQ(list.Get(2), b);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.Find(b), 2);

  list.Delete(1); // not owned: the object stays
  EXPECT_EQ(deleted, 0);
  delete c;
  EXPECT_EQ(deleted, 1);
  list.Delete(5, true); // outside: nothing
  // With the second argument true, the list deletes the object as well, which is a.
  list.Delete(0, true);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(list.Get(0), b);
  // Empty(true) deletes b, the last object left, and clears the list.
  list.Empty(true);
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(WdlString, EditingKeepsTheTextTerminated)
{
  WDL_String s;
  EXPECT_STREQ(s.Get(), "");
  EXPECT_EQ(s.GetLength(), 0);
  // The length argument limits the copy to the first four characters.
  s.Set("Main Input", 4);
  EXPECT_STREQ(s.Get(), "Main");
  s.Append(" Input");
  s.Insert(">", 0);
  EXPECT_STREQ(s.Get(), ">Main Input");
  s.DeleteSub(0, 1);
  // A count that runs past the end is cut at the end of the text.
  s.DeleteSub(4, 100);
  EXPECT_STREQ(s.Get(), "Main");
  // Growing with SetLen pads the text with spaces, as the expected "Main  " shows.
  s.SetLen(6);
  EXPECT_STREQ(s.Get(), "Main  ");
  s.SetLen(2);
  EXPECT_STREQ(s.Get(), "Ma");
  s.SetFormatted(32, "Output %i", 2);
  EXPECT_STREQ(s.Get(), "Output 2");
  // The first argument caps the appended text at three characters, so "abcdef" adds only "abc".
  s.AppendFormatted(3, "%s", "abcdef");
  EXPECT_STREQ(s.Get(), "Output 2abc");
  s.Set(s.Get() + 7); // from its own storage
  EXPECT_STREQ(s.Get(), "2abc");
  WDL_String copy(s);
  // Setting null gives the empty string, and it does not touch the separate copy.
  s.Set(nullptr);
  EXPECT_STREQ(copy.Get(), "2abc");
  EXPECT_STREQ(s.Get(), "");
}

TEST(WdlMutex, IsRecursiveAndExcludesOtherThreads)
{
  WDL_Mutex mutex;
  std::atomic<int> shared{0};
  mutex.Enter();
  mutex.Enter(); // the same thread enters again without blocking
  std::thread other(
      [&]
      {
        // The lock enters the mutex when it is built and leaves it at the end of the lambda.
        WDL_MutexLock lock(&mutex);
        shared = 2;
      });
  shared = 1;
  // The pause gives the other thread time to reach the lock, which it cannot take while this
  // thread holds it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(shared.load(), 1); // the other thread waits while we hold it
  mutex.Leave();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(shared.load(), 1); // still held once
  mutex.Leave();
  // The second Leave releases the mutex fully, so the other thread can take it, write 2 and
  // finish.
  other.join();
  EXPECT_EQ(shared.load(), 2);
}
