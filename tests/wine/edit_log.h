#pragma once
// EditLog: what a host hears from a plug-in's controller while the user
// works its editor (begin, perform and end of each edit gesture), and the
// check that the gestures are well formed. Used by the editor test host on
// the window thread; not thread-safe.

#include <cstdint>
#include <string>
#include <vector>

namespace qveditortest
{

struct EditEvent
{
  enum Kind
  {
    kBegin,
    kPerform,
    kEnd
  } kind;
  std::uint32_t id;
  double value; // perform only
};

class EditLog
{
public:
  void Begin(std::uint32_t id) { mEvents.push_back({EditEvent::kBegin, id, 0.0}); }
  void Perform(std::uint32_t id, double v) { mEvents.push_back({EditEvent::kPerform, id, v}); }
  void End(std::uint32_t id) { mEvents.push_back({EditEvent::kEnd, id, 0.0}); }
  void Clear() { mEvents.clear(); }
  const std::vector<EditEvent>& Events() const { return mEvents; }

  // Problems with the gestures so far, empty when they are well formed:
  // every perform inside an open gesture of its parameter, no gesture begun
  // twice, every end closing an open gesture, none left open.
  std::vector<std::string> Problems() const;

  // Counts of the events of one parameter.
  int Count(EditEvent::Kind kind, std::uint32_t id) const;
  // The value of the last perform of a parameter, or -1 when there was none.
  double LastValue(std::uint32_t id) const;

private:
  std::vector<EditEvent> mEvents;
};

} // namespace qveditortest
