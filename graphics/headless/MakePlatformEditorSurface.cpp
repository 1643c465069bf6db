// On Linux the editor surface is the headless one.

#include "IGraphicsHeadless.h"
#include "IGraphicsPlatform.h"

IGraphics* MakePlatformEditorSurface(IPlugBase* plug, int width, int height, int frameRate)
{
  return new IGraphicsHeadless(plug, width, height, frameRate);
}
