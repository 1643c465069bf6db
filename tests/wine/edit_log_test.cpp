/*
 * Tests EditLog by replaying event lists through its recording methods: an interleaved well-formed
 * history must produce no problems, and each malformed history must produce exactly one problem
 * containing the expected phrase.
 */
#include <gtest/gtest.h>

#include <limits>

#include "edit_log.h"

namespace qveditortest
{
namespace
{

using K = EditEvent::Kind;

// Replays the events through Begin, Perform and End, so a value given with a begin or end entry is
// dropped.
EditLog Log(std::initializer_list<EditEvent> events)
{
  EditLog log;
  for (const EditEvent& e : events)
  {
    if (e.kind == K::kBegin) log.Begin(e.id);
    if (e.kind == K::kPerform) log.Perform(e.id, e.value);
    if (e.kind == K::kEnd) log.End(e.id);
  }
  return log;
}

TEST(EditLog, WellFormedGesturesHaveNoProblems)
{
  // Two gestures, one inside the other's time span on another parameter.
  const EditLog log = Log({{K::kBegin, 3, 0},
                           {K::kPerform, 3, 0.25},
                           {K::kBegin, 7, 0},
                           {K::kPerform, 7, 1.0},
                           {K::kEnd, 7, 0},
                           {K::kPerform, 3, 0.5},
                           {K::kEnd, 3, 0},
                           {K::kBegin, 3, 0},
                           {K::kEnd, 3, 0}});
  EXPECT_TRUE(log.Problems().empty());
  // Parameter 3 is begun twice and performed at 0.25 and then 0.5, so LastValue gives 0.5;
  // parameter 9 has no perform and gives -1.
  EXPECT_EQ(log.Count(K::kBegin, 3), 2);
  EXPECT_EQ(log.Count(K::kPerform, 3), 2);
  EXPECT_EQ(log.LastValue(3), 0.5);
  EXPECT_EQ(log.LastValue(9), -1.0);
}

TEST(EditLog, ReportsEveryMalformedGesture)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each case leaves just one fault: in "begin twice" only the second begin is reported, and the
  // end closes the gesture so nothing stays open.
  struct Case
  {
    const char* name;
    EditLog log;
    const char* problem;
  } cases[] = {
      {"perform without begin", Log({{K::kPerform, 1, 0.5}}), "perform outside a gesture"},
      {"perform after end", Log({{K::kBegin, 1, 0}, {K::kEnd, 1, 0}, {K::kPerform, 1, 0.5}}),
       "perform outside a gesture"},
      {"perform of another parameter",
       Log({{K::kBegin, 1, 0}, {K::kPerform, 2, 0.5}, {K::kEnd, 1, 0}}),
       "perform outside a gesture"},
      {"begin twice", Log({{K::kBegin, 1, 0}, {K::kBegin, 1, 0}, {K::kEnd, 1, 0}}),
       "begin of an open gesture"},
      {"end without begin", Log({{K::kEnd, 4, 0}}), "end without a begin"},
      {"never ended", Log({{K::kBegin, 5, 0}, {K::kPerform, 5, 0.1}}),
       "gesture never ended (parameter 5)"},
      {"value above 1", Log({{K::kBegin, 1, 0}, {K::kPerform, 1, 1.5}, {K::kEnd, 1, 0}}),
       "outside [0, 1]"},
      {"NaN value", Log({{K::kBegin, 1, 0}, {K::kPerform, 1, nan}, {K::kEnd, 1, 0}}),
       "outside [0, 1]"},
  };
  for (const Case& c : cases)
  {
    const std::vector<std::string> problems = c.log.Problems();
    // ASSERT ends the test at the first case with the wrong count.
    ASSERT_EQ(problems.size(), 1u) << c.name;
    // A substring search, so the event and parameter suffix of each message does not matter.
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.name << ": " << problems[0];
  }
}

} // namespace
} // namespace qveditortest
