#pragma once
// DebugPrintLine: one line for the debugger (OutputDebugStringA on Windows,
// standard error elsewhere), formatted like printf, cut at 4093 characters,
// without trailing white space and ending in exactly one CR LF. Nothing in
// the framework calls it; any thread.

// Formats the line into out (at least kDebugLineSize bytes); its length.
constexpr int kDebugLineSize = 4096;
int FormatDebugLine(char* out, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void DebugPrintLine(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
