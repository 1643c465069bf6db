#pragma once
// MakePlatformEditorSurface: the editor surface of the platform the module is
// built for (the Win32 window surface, the Cocoa surface, or the headless
// surface on Linux), not yet attached. Each platform library defines it and
// links itself into the CMake target qv_graphics_platform, which then also
// defines QV_HAVE_PLATFORM_EDITOR. Called by the effect's constructor.

class IGraphics;
class IPlugBase;

IGraphics* MakePlatformEditorSurface(IPlugBase* plug, int width, int height, int frameRate);
