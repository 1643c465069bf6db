/*
 * Checks a recorded gesture sequence in one pass, keeping the set of parameters whose gesture is
 * open, and answers the count and last-value queries by scanning every event.
 */
#include "edit_log.h"

#include <set>

namespace qveditortest
{

std::vector<std::string> EditLog::Problems() const
{
  std::vector<std::string> problems;
  std::set<std::uint32_t> open;
  for (std::size_t i = 0; i < mEvents.size(); ++i)
  {
    const EditEvent& e = mEvents[i];
    const std::string where =
        " (event " + std::to_string(i) + ", parameter " + std::to_string(e.id) + ")";
    switch (e.kind)
    {
    case EditEvent::kBegin:
      // insert reports false when this id was already open.
      if (!open.insert(e.id).second) problems.push_back("begin of an open gesture" + where);
      break;
    case EditEvent::kPerform:
      if (!open.count(e.id)) problems.push_back("perform outside a gesture" + where);
      // The negated range test also catches NaN, which fails both comparisons.
      if (!(e.value >= 0.0 && e.value <= 1.0))
        problems.push_back("perform with a value outside [0, 1]" + where);
      break;
    case EditEvent::kEnd:
      // erase returns 0 when no gesture of this id was open.
      if (!open.erase(e.id)) problems.push_back("end without a begin" + where);
      break;
    }
  }
  // Whatever is still open is reported after all events, in ascending id order.
  for (std::uint32_t id : open)
    problems.push_back("gesture never ended (parameter " + std::to_string(id) + ")");
  return problems;
}

int EditLog::Count(EditEvent::Kind kind, std::uint32_t id) const
{
  int n = 0;
  for (const EditEvent& e : mEvents)
    n += e.kind == kind && e.id == id;
  return n;
}

double EditLog::LastValue(std::uint32_t id) const
{
  double v = -1.0;
  for (const EditEvent& e : mEvents)
    if (e.kind == EditEvent::kPerform && e.id == id) v = e.value;
  return v;
}

} // namespace qveditortest
