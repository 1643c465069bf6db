#pragma once
// ClockTimer: answers, when asked, whether more than a given interval of the
// process's processor time has passed since it last answered yes (or since
// it was made). Processor time, not wall time, read on a 64-bit clock in
// nanoseconds, so it does not wrap. One timer per thread that polls it.

#include <cstdint>

class ClockTimer
{
public:
  ClockTimer();

  // True, and counting from now on, once more than seconds of processor
  // time have passed; false otherwise.
  bool IntervalElapsed(double seconds);

  // The process's processor time in nanoseconds.
  static int64_t ProcessorTimeNs();

private:
  int64_t mStart;
};
