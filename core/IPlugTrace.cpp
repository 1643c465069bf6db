/*
 * Holds the trace sink, which drops every message, and the timestamp text, whose UTC offset is
 * worked out from the local and UTC broken-down times of one instant.
 */
#include "IPlugTrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

void EmitTrace(const char* /*funcName*/, int /*line*/, const char* /*format*/, ...) {}

int TraceUtcOffsetMinutes(const struct tm& local, const struct tm& utc)
{
  int offset = (local.tm_hour * 60 + local.tm_min) - (utc.tm_hour * 60 + utc.tm_min);
  const int dayDiff = local.tm_yday - utc.tm_yday;
  // Across midnight only the day of year differs. A jump of 2 or more means a year boundary: local
  // yday 0 at 00:30 against UTC yday 364 at 22:30 gives 30 - 1350 + 1440 = 120.
  if (dayDiff != 0)
  {
    int d = dayDiff;
    if (dayDiff >= 2)
      d = -1; // local time is still in the old year
    else if (dayDiff <= -2)
      d = 1; // local time is already in the new year
    offset += 1440 * d;
  }
  return offset;
}

const char* TraceTimestamp()
{
  static char sText[32];
  const std::time_t now = std::time(nullptr);
  struct tm local = {};
  struct tm utc = {};
#ifdef _WIN32
  localtime_s(&local, &now);
  gmtime_s(&utc, &now);
#else
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
#endif
  char text[32];
  const size_t n = std::strftime(text, sizeof(text), "%Y%m%d %H:%M ", &local);
  text[n] = 0;
  const int offset = TraceUtcOffsetMinutes(local, utc);
  const int magnitude = std::abs(offset);
  std::snprintf(text + n, sizeof(text) - n, "%c%02d%02d", offset >= 0 ? '+' : '-', magnitude / 60,
                magnitude % 60);
  std::memcpy(sText, text, sizeof(sText));
  return sText;
}
