// View hooks of a build without an editor window layer (Linux): no platform
// window type is supported, so a host never gets the editor opened.
#include "IPlugVST3View.h"

bool IPlugVST3ViewSupportsPlatformType(Steinberg::FIDString)
{
  return false;
}

bool IPlugVST3ViewOpenEditor(IGraphics*, void*, Steinberg::FIDString)
{
  return false;
}

void IPlugVST3ViewCloseEditor(IGraphics*) {}
