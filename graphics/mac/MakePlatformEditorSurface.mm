// In the macOS bundle the editor surface is the Cocoa one, finding its images
// in the bundle com.Quabel.vst3.QuabelVexmira.

#include "IGraphicsMac.h"
#include "IGraphicsPlatform.h"

IGraphics* MakePlatformEditorSurface(IPlugBase* plug, int width, int height, int frameRate)
{
  return CreateEditorSurface(plug, width, height, frameRate);
}
