// CoreGraphics stand-in over GNUstep's AppKit (see qv_macos/CoreGraphics.h).
#import <AppKit/AppKit.h>

#include "qv_macos/AppKitExtras.h"
#include "qv_macos/CoreGraphics.h"
#include "StandInState.h"

#include <X11/Xlib.h>

#include <cstring>
#include <vector>

using qvmacos::State;

struct CGContext
{
  NSGraphicsContext* context = nil; // not retained: the current context
};

struct CGColorSpace
{
  int kind = 0; // 1 device RGB, 2 display
  int refs = 1;
};

struct CGDataProvider
{
  void* info = nullptr;
  const void* data = nullptr;
  size_t size = 0;
  CGDataProviderReleaseDataCallback release = nullptr;
  int refs = 1;
};

struct CGImage
{
  size_t width = 0, height = 0, bytesPerRow = 0;
  CGBitmapInfo bitmapInfo = 0;
  bool interpolate = false;
  CGColorSpaceRef space = nullptr;
  CGDataProviderRef provider = nullptr;
};

namespace qvmacos
{
StandInState& State()
{
  static StandInState state;
  return state;
}
} // namespace qvmacos

namespace
{
CGColorSpaceRef MakeSpace(int kind)
{
  auto* s = new CGColorSpace;
  s->kind = kind;
  ++State().liveColorSpaces;
  return s;
}
} // namespace

CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
  return MakeSpace(1);
}

CGColorSpaceRef CGDisplayCopyColorSpace(CGDirectDisplayID display)
{
  return display == CGMainDisplayID() ? MakeSpace(2) : nullptr;
}

void CGColorSpaceRelease(CGColorSpaceRef space)
{
  if (space && --space->refs == 0)
  {
    --State().liveColorSpaces;
    delete space;
  }
}

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData)
{
  auto* p = new CGDataProvider;
  p->info = info;
  p->data = data;
  p->size = size;
  p->release = releaseData;
  ++State().liveProviders;
  return p;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider)
{
  if (provider) ++provider->refs;
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider)
{
  if (!provider || --provider->refs > 0) return;
  if (provider->release)
  {
    ++State().providerReleaseCallbacks;
    provider->release(provider->info, provider->data, provider->size);
  }
  --State().liveProviders;
  delete provider;
}

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent)
{
  if (!provider || !space || width == 0 || height == 0 || bitsPerComponent != 8 ||
      bitsPerPixel != 32 || bytesPerRow < width * 4 || provider->size < bytesPerRow * height)
    return nullptr;
  auto* image = new CGImage;
  image->width = width;
  image->height = height;
  image->bytesPerRow = bytesPerRow;
  image->bitmapInfo = bitmapInfo;
  image->interpolate = shouldInterpolate;
  image->space = space;
  ++space->refs;
  image->provider = CGDataProviderRetain(provider);
  return image;
}

void CGImageRelease(CGImageRef image)
{
  if (!image) return;
  CGDataProviderRelease(image->provider);
  CGColorSpaceRelease(image->space);
  delete image;
}

size_t CGImageGetWidth(CGImageRef image)
{
  return image ? image->width : 0;
}
size_t CGImageGetHeight(CGImageRef image)
{
  return image ? image->height : 0;
}
size_t CGImageGetBytesPerRow(CGImageRef image)
{
  return image ? image->bytesPerRow : 0;
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image)
{
  if (!context || !context->context || !image) return;
  // GNUstep draws 32-bit pixels whose first byte is to be skipped wrongly
  // (channels shift), and treats a zero alpha byte as transparent: draw an
  // opaque copy for those layouts.
  const CGBitmapInfo alpha = image->bitmapInfo & 0x1F;
  const bool skipFirst = alpha == kCGImageAlphaNoneSkipFirst;
  const size_t rowBytes = image->width * 4;
  NSBitmapImageRep* rep = [[NSBitmapImageRep alloc]
      initWithBitmapDataPlanes:NULL
                    pixelsWide:(NSInteger)image->width
                    pixelsHigh:(NSInteger)image->height
                 bitsPerSample:8
               samplesPerPixel:4
                      hasAlpha:YES
                      isPlanar:NO
                colorSpaceName:NSDeviceRGBColorSpace
                  bitmapFormat:(NSBitmapFormat)(NSAlphaFirstBitmapFormat |
                                                NSAlphaNonpremultipliedBitmapFormat)
                   bytesPerRow:(NSInteger)rowBytes
                  bitsPerPixel:32];
  unsigned char* dst = [rep bitmapData];
  const unsigned char* src = static_cast<const unsigned char*>(image->provider->data);
  for (size_t y = 0; y < image->height; ++y)
  {
    unsigned char* d = dst + y * rowBytes;
    std::memcpy(d, src + y * image->bytesPerRow, rowBytes);
    if (skipFirst || alpha == kCGImageAlphaNone)
      for (size_t x = 0; x < image->width; ++x)
        d[x * 4] = 255;
  }

  NSGraphicsContext* previous = [[NSGraphicsContext currentContext] retain];
  [NSGraphicsContext setCurrentContext:context->context];
  [context->context saveGraphicsState];
  [context->context setImageInterpolation:image->interpolate ? NSImageInterpolationDefault
                                                             : NSImageInterpolationNone];
  [rep drawInRect:rect];
  [context->context restoreGraphicsState];
  [NSGraphicsContext setCurrentContext:previous];
  [previous release];
  [rep release];

  QvStandInDrawRecord& rec = State().lastDraw;
  ++rec.draws;
  rec.width = image->width;
  rec.height = image->height;
  rec.bytesPerRow = image->bytesPerRow;
  rec.rectWidth = rect.size.width;
  rec.rectHeight = rect.size.height;
  rec.copiedOpaque = skipFirst;
}

CGSize CGContextConvertSizeToDeviceSpace(CGContextRef context, CGSize size)
{
  double scale = State().deviceScale;
  if (scale <= 0)
  {
    NSScreen* screen = [NSScreen mainScreen];
    scale = screen && [screen respondsToSelector:@selector(backingScaleFactor)]
                ? [screen backingScaleFactor]
                : 1.0;
  }
  return NSMakeSize(size.width * scale, size.height * scale);
}

CGContextRef QvStandInCurrentPort()
{
  static CGContext port;
  port.context = [NSGraphicsContext currentContext];
  return port.context ? &port : nullptr;
}

CGDirectDisplayID CGMainDisplayID()
{
  return 1;
}

CGError CGDisplayHideCursor(CGDirectDisplayID display)
{
  if (display != CGMainDisplayID()) return kCGErrorFailure;
  [NSCursor hide];
  State().cursorHidden = true;
  return kCGErrorSuccess;
}

CGError CGDisplayShowCursor(CGDirectDisplayID display)
{
  if (display != CGMainDisplayID()) return kCGErrorFailure;
  [NSCursor unhide];
  State().cursorHidden = false;
  return kCGErrorSuccess;
}

CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point)
{
  if (display != CGMainDisplayID()) return kCGErrorFailure;
  State().cursorMoved = true;
  State().cursorX = point.x;
  State().cursorY = point.y;
  // The GNUstep back-end runs on X11, whose root window counts from the
  // top-left corner like the display coordinates here.
  Display* x = XOpenDisplay(nullptr);
  if (!x) return kCGErrorFailure;
  XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, (int)point.x, (int)point.y);
  XFlush(x);
  XCloseDisplay(x);
  return kCGErrorSuccess;
}

size_t CGDisplayPixelsHigh(CGDirectDisplayID display)
{
  if (display != CGMainDisplayID()) return 0;
  NSScreen* screen = [NSScreen mainScreen];
  return screen ? (size_t)[screen frame].size.height : 0;
}

void QvStandInSetDeviceScale(double scale)
{
  State().deviceScale = scale;
}
QvStandInDrawRecord QvStandInLastDraw()
{
  return State().lastDraw;
}
int QvStandInColorSpaceKind(CGColorSpaceRef space)
{
  return space ? space->kind : 0;
}
int QvStandInLiveColorSpaces()
{
  return State().liveColorSpaces;
}
int QvStandInLiveDataProviders()
{
  return State().liveProviders;
}
int QvStandInProviderReleaseCallbacks()
{
  return State().providerReleaseCallbacks;
}
bool QvStandInCursorHidden()
{
  return State().cursorHidden;
}
bool QvStandInLastCursorMove(double& x, double& y)
{
  x = State().cursorX;
  y = State().cursorY;
  return State().cursorMoved;
}
