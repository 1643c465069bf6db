#pragma once
// DigiExt, the host's extension library: the native window behind a view
// port. Windows modules import this call by ordinal (7), as the host library
// exports it without a name. Any thread.

#include "rtaslib/FicTypes.h"

#if defined(QV_DIGIEXT_BUILD)
#define DIGIEXT_API FIC_HOSTLIB_EXPORT
#else
#define DIGIEXT_API FIC_HOSTLIB_IMPORT
#endif

constexpr int kDigiExtNativeWindowOrdinal = 7;

extern "C"
{
  // The port's native window (an HWND on Windows), or null for a null or
  // foreign port.
  DIGIEXT_API void* DigiExtNativeWindowFromPort(const FicViewPort* port);
}
