// On Windows the editor surface is the Win32 child window. Its module handle
// is the module this code is linked into (the plug-in's own instance handle,
// the one its entry point records), where the editor's PNG resources are.

#include "IGraphicsPlatform.h"
#include "IGraphicsWin.h"

namespace
{
HINSTANCE ThisModule()
{
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}
} // namespace

IGraphics* MakePlatformEditorSurface(IPlugBase* plug, int width, int height, int frameRate)
{
  auto* surface = new IGraphicsWin(plug, width, height, frameRate);
  surface->SetHInstance(ThisModule());
  return surface;
}
