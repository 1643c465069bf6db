#pragma once
// Trace hooks. EmitTrace is the trace sink: it discards what it is given, so
// trace points cost a call and nothing more. TraceTimestamp formats the
// current local time as "YYYYMMDD HH:MM +hhmm"; it returns one static buffer
// that every call overwrites, so it is for one thread at a time.

void EmitTrace(const char* funcName, int line, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

const char* TraceTimestamp();

struct tm;
// The offset of local time from UTC in minutes, from the two broken-down
// times of one instant (as TraceTimestamp computes it).
int TraceUtcOffsetMinutes(const struct tm& local, const struct tm& utc);
