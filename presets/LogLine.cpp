/*
 * Builds bracketed log tags by successive cuts to a WDL_String, then puts them after a prefix to
 * make log lines.
 */
#include "LogLine.h"

void FormatLogTag(const char* a, const char* b, WDL_String* out)
{
  if (!out) return;
  out->Set("[");
  out->Append(a ? a : "");
  if (out->GetLength() > 7) out->SetLen(7);
  // Index 4 counts the '[', so "[ABCDEF" loses 'D'.
  if (out->GetLength() >= 5) out->DeleteSub(4, 1);
  out->Append(" ");
  out->Append(b ? b : "");
  if (out->GetLength() > 12) out->SetLen(12);
  out->Append("]");
}

WDL_String FormatLogLine(const char* a, const char* b, const char* prefix)
{
  WDL_String line(prefix ? prefix : "");
  WDL_String tag;
  FormatLogTag(a, b, &tag);
  line.Append(" ");
  line.Append(tag.Get());
  return line;
}
