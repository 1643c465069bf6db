// View hooks of the Windows modules: the editor surface opens as a child
// window of the host's "HWND".
#include "IGraphics.h"
#include "IPlugVST3View.h"

#include <cstring>

bool IPlugVST3ViewSupportsPlatformType(Steinberg::FIDString type)
{
  return std::strcmp(type, Steinberg::kPlatformTypeHWND) == 0;
}

bool IPlugVST3ViewOpenEditor(IGraphics* graphics, void* parent, Steinberg::FIDString)
{
  return parent != nullptr && graphics->OpenView(parent) != nullptr;
}

void IPlugVST3ViewCloseEditor(IGraphics* graphics)
{
  graphics->CloseView();
}
