#pragma once
// Short tags and lines for log output. Pure functions of their arguments;
// each call builds its own result, so any thread may call them.

#include "WDL_String.h"

// "[" + a cut to 6 characters with its fourth removed when it has 4 or more
// + " " + b, the whole cut to 12 characters, + "]". Null texts count as
// empty. ("ABCDEFGH", "0123456789") gives "[ABCEF 01234]".
void FormatLogTag(const char* a, const char* b, WDL_String* out);

// prefix + " " + FormatLogTag(a, b).
WDL_String FormatLogLine(const char* a, const char* b, const char* prefix);
