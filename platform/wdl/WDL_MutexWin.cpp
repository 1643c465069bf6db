// WDL_Mutex on Windows: a critical section in the mutex's opaque storage.

#ifdef _WIN32
#include "WDL_Mutex.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The build fails if a critical section outgrows the storage the header reserves, so it can never
// overrun that storage at runtime.
static_assert(sizeof(CRITICAL_SECTION) <= 8 * sizeof(void*),
              "WDL_Mutex storage is too small for a critical section");

namespace
{
// The header aligns the storage to void*, and this cast depends on that alignment.
CRITICAL_SECTION* CritSec(unsigned char* storage)
{
  return reinterpret_cast<CRITICAL_SECTION*>(storage);
}
} // namespace

WDL_Mutex::WDL_Mutex()
{
  InitializeCriticalSection(CritSec(mCritSec));
}

WDL_Mutex::~WDL_Mutex()
{
  DeleteCriticalSection(CritSec(mCritSec));
}

void WDL_Mutex::Enter()
{
  EnterCriticalSection(CritSec(mCritSec));
}

void WDL_Mutex::Leave()
{
  LeaveCriticalSection(CritSec(mCritSec));
}
#endif
