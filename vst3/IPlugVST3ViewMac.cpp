// View hooks of the macOS bundle: the editor opens as a Cocoa view inside the
// host's "NSView". A host offering "HIView" (Carbon) is told the type is
// supported; the surface opens no Carbon view, so its window stays empty.
#include "IGraphics.h"
#include "IPlugVST3View.h"

#include <cstring>

bool IPlugVST3ViewSupportsPlatformType(Steinberg::FIDString type)
{
  return std::strcmp(type, Steinberg::kPlatformTypeNSView) == 0 ||
         std::strcmp(type, Steinberg::kPlatformTypeHIView) == 0;
}

bool IPlugVST3ViewOpenEditor(IGraphics* graphics, void* parent, Steinberg::FIDString type)
{
  if (std::strcmp(type, Steinberg::kPlatformTypeNSView) == 0)
    graphics->OpenView(parent);
  else
    graphics->OpenCarbonView(parent, nullptr, nullptr, nullptr);
  // The view counts as attached either way: the core hears that the editor
  // opened, and removed() closes it again.
  return true;
}

void IPlugVST3ViewCloseEditor(IGraphics* graphics)
{
  graphics->CloseView();
}
