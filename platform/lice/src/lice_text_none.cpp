// Text back end for builds without a native one: no font can be created, so
// every text operation draws and measures nothing.
#include "lice_text_backend.h"

#ifndef _WIN32 // windows.h defines it as the GDI handle
struct HFONT__
{
  int unused;
};
#endif

HFONT__* LICE_CreateFont(const LICE_FontDesc&)
{
  return nullptr;
}
void LICE_DestroyFont(HFONT__*) {}
const char* LICE_FontFamilyName(HFONT__*)
{
  return "";
}

namespace lice_text
{
bool GetMetrics(HFONT__*, Metrics&)
{
  return false;
}
int MeasureRun(HFONT__*, const char*, int)
{
  return 0;
}
void DrawRun(HFONT__*, LICE_IBitmap*, const char*, int, int, int, const LICE_RECT&, LICE_pixel, int)
{
}
} // namespace lice_text
