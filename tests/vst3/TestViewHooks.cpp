// View hooks of the test programs: one made-up window type, "QvTestWindow",
// opens the editor surface in the given parent; a null parent fails to open.
#include "IGraphics.h"
#include "IPlugVST3View.h"

#include <cstring>

bool IPlugVST3ViewSupportsPlatformType(Steinberg::FIDString type)
{
  return std::strcmp(type, "QvTestWindow") == 0;
}

bool IPlugVST3ViewOpenEditor(IGraphics* graphics, void* parent, Steinberg::FIDString)
{
  return parent != nullptr && graphics->OpenView(parent) != nullptr;
}

void IPlugVST3ViewCloseEditor(IGraphics* graphics)
{
  graphics->CloseView();
}
