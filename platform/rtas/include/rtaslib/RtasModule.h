#pragma once
// The module entry points the library supplies to every plug-in module, and
// the module handle they record. A host opens the module with
// WinPlugInOpen(instance), creates and initialises the plug-in group with
// NewPlugIn, reaches the library's other routines through
// _PI_GetRoutineDescriptor, and closes it with WinPlugInClose. Host thread
// only.

#include "rtaslib/FicTypes.h"

#if defined(_WIN32)
#define RTAS_ENTRY_API __declspec(dllexport)
#else
#define RTAS_ENTRY_API __attribute__((visibility("default")))
#endif

// Selectors of _PI_GetRoutineDescriptor.
enum : int32_t
{
  kRtasRoutineDisposePlugIn = 1, // PlugInDisposeProc
  kRtasRoutineLibraryVersion = 2 // PlugInLibraryVersionProc
};
using PlugInDisposeProc = void (*)(void* group);
using PlugInLibraryVersionProc = int32_t (*)();
constexpr int32_t kRtasLibraryVersion = 0x00010000;

extern "C"
{
  // Records the module's instance handle; answers 1.
  RTAS_ENTRY_API int32_t WinPlugInOpen(void* moduleInstance);
  // Disposes of a group still alive, forgets the view types and the handle;
  // answers 1.
  RTAS_ENTRY_API int32_t WinPlugInClose(void);
  // Creates the plug-in group (CreatePlugInGroup) and initialises it; the
  // group, or null when that failed. One group per module: a second call
  // answers the existing group.
  RTAS_ENTRY_API void* NewPlugIn(void);
  // The library routine for a selector, through routine; kFicNoErr, or
  // kFicParamErr for an unknown selector or a null routine pointer.
  RTAS_ENTRY_API ComponentResult _PI_GetRoutineDescriptor(int32_t selector, void** routine);
}

// The module's instance handle as the entry recorded it (null before).
void* RtasModuleInstance();
// Registers a function WinPlugInClose runs (after disposing of the group),
// for what a module keeps process-wide until it is unloaded. At most 8;
// false when full or null.
bool RtasAtModuleClose(void (*hook)());
