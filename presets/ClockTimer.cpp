/*
 * Reads the process's processor time in nanoseconds from the platform's process clock, and lets a
 * timer report, one poll at a time, when a set interval of it has passed.
 */
#include "ClockTimer.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <ctime>
#endif

int64_t ClockTimer::ProcessorTimeNs()
{
#if defined(_WIN32)
  FILETIME created, exited, kernel, user;
  // A failed read yields 0.
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) * 100; // 100-nanosecond units
#else
  timespec ts;
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
#endif
}

ClockTimer::ClockTimer() : mStart(ProcessorTimeNs()) {}

bool ClockTimer::IntervalElapsed(double seconds)
{
  const int64_t now = ProcessorTimeNs();
  // The time must be strictly more than the interval: 0.5 seconds needs over 500000000 ns.
  // Resetting to now drops the overshoot.
  if (static_cast<double>(now - mStart) > seconds * 1e9)
  {
    mStart = now;
    return true;
  }
  return false;
}
