// The exported entry points of a VST3 module. Compiled into each plug-in
// module (not into a library), so they are the module's only visible symbols:
// GetPluginFactory everywhere; ModuleEntry/ModuleExit on Linux,
// InitDll/ExitDll on Windows, bundleEntry/bundleExit on macOS (and in the
// macOS bundle built against GNUstep).
#include "Vst3Module.h"

#if defined(_WIN32)
#include <windows.h>
// Exported through the module-definition file, which keeps the names
// undecorated on 32-bit Windows.
#define QV_VST3_EXPORT extern "C"
#else
#define QV_VST3_EXPORT extern "C" __attribute__((visibility("default")))
#endif

QV_VST3_EXPORT Steinberg::IPluginFactory* QV_VSTCALL GetPluginFactory()
{
  return AcquirePluginFactory(Vst3ThisModule());
}

#if defined(_WIN32)

namespace
{
// Recorded when the module is loaded; InitDll hands it on.
HINSTANCE gLoadedModule = nullptr;
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
  {
    gLoadedModule = instance;
    // Resources must be found even in a host that never calls InitDll.
    if (gPluginModuleHandle == nullptr) gPluginModuleHandle = instance;
  }
  return TRUE;
}

QV_VST3_EXPORT bool InitDll()
{
  return Vst3ModuleEnter(gLoadedModule);
}

QV_VST3_EXPORT bool ExitDll()
{
  return Vst3ModuleExit();
}

#elif defined(__APPLE__) || defined(QV_GNUSTEP)

// The module hooks of the macOS bundle: they hold no state and only succeed.
bool MacModuleStartHook()
{
  return true;
}
bool MacModuleStopHook()
{
  return true;
}

struct __CFBundle;

QV_VST3_EXPORT bool bundleEntry(__CFBundle* bundle)
{
  Vst3ModuleEnter(bundle);
  return MacModuleStartHook();
}

QV_VST3_EXPORT bool bundleExit()
{
  if (!MacModuleStopHook()) return false;
  return Vst3ModuleExit();
}

#else

QV_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle)
{
  return Vst3ModuleEnter(sharedLibraryHandle);
}

QV_VST3_EXPORT bool ModuleExit()
{
  return Vst3ModuleExit();
}

#endif
