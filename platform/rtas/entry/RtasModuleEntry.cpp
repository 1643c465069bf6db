// The module entry points: the module handle is recorded before the group
// is created, so the group's constructor can hand it on.

#include "rtaslib/CProcessGroup.h"
#include "rtaslib/CViews.h"
#include "rtaslib/RtasModule.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace
{
void* gModuleInstance = nullptr;
CDSPProcessGroup* gGroup = nullptr;
constexpr int kMaxCloseHooks = 8;
void (*gCloseHooks[kMaxCloseHooks])() = {};
int gNumCloseHooks = 0;

void DisposePlugIn(void* group)
{
  if (group && group == gGroup)
  {
    delete gGroup;
    gGroup = nullptr;
  }
}

int32_t LibraryVersion()
{
  return kRtasLibraryVersion;
}
} // namespace

void* RtasModuleInstance()
{
  return gModuleInstance;
}

bool RtasAtModuleClose(void (*hook)())
{
  if (!hook || gNumCloseHooks >= kMaxCloseHooks) return false;
  for (int i = 0; i < gNumCloseHooks; ++i)
    if (gCloseHooks[i] == hook) return true;
  gCloseHooks[gNumCloseHooks++] = hook;
  return true;
}

CDSPProcessGroup* CurrentPlugInGroup()
{
  return gGroup;
}

extern "C"
{

  int32_t WinPlugInOpen(void* moduleInstance)
  {
    gModuleInstance = moduleInstance;
    return 1;
  }

  int32_t WinPlugInClose(void)
  {
    DisposePlugIn(gGroup);
    for (int i = 0; i < gNumCloseHooks; ++i)
      gCloseHooks[i]();
    ViewTypeRegistry::Clear();
    gModuleInstance = nullptr;
    return 1;
  }

  void* NewPlugIn(void)
  {
    if (gGroup) return gGroup;
    CDSPProcessGroup* group = nullptr;
    try
    {
      group = CreatePlugInGroup();
      if (group) group->InitGroup();
    }
    catch (...)
    {
      delete group;
      return nullptr;
    }
    gGroup = group;
    return group;
  }

  ComponentResult _PI_GetRoutineDescriptor(int32_t selector, void** routine)
  {
    if (!routine) return kFicParamErr;
    switch (selector)
    {
    case kRtasRoutineDisposePlugIn:
      *routine = reinterpret_cast<void*>(&DisposePlugIn);
      return kFicNoErr;
    case kRtasRoutineLibraryVersion:
      *routine = reinterpret_cast<void*>(&LibraryVersion);
      return kFicNoErr;
    default:
      *routine = nullptr;
      return kFicParamErr;
    }
  }
}

#if defined(_WIN32)
// The loader's notification: records the module's handle at attach, so it
// is known even to a host that calls NewPlugIn first.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH) gModuleInstance = instance;
  return TRUE;
}
#endif
