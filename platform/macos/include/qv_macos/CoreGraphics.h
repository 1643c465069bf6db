#pragma once
// Stand-in for the part of CoreGraphics the macOS editor window uses, for the
// GNUstep build (Debian has no CoreGraphics): colour spaces, data providers
// and images over caller-owned pixels, drawing an image into the port of the
// current graphics context, and the main display's pointer calls. Include it
// after <AppKit/AppKit.h>, which already names CGFloat, CGContextRef and
// CGImageRef. Main (user-interface) thread only, like AppKit.

#include <cstddef>
#include <cstdint>

typedef NSRect CGRect;
typedef NSSize CGSize;
typedef NSPoint CGPoint;
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
{
  return NSMakeRect(x, y, w, h);
}
inline CGSize CGSizeMake(CGFloat w, CGFloat h)
{
  return NSMakeSize(w, h);
}
inline CGPoint CGPointMake(CGFloat x, CGFloat y)
{
  return NSMakePoint(x, y);
}

typedef uint32_t CGDirectDisplayID;
typedef int32_t CGError;
enum
{
  kCGErrorSuccess = 0,
  kCGErrorFailure = 1000
};

typedef struct CGColorSpace* CGColorSpaceRef;
typedef struct CGDataProvider* CGDataProviderRef;
typedef void (*CGDataProviderReleaseDataCallback)(void* info, const void* data, size_t size);
typedef uint32_t CGBitmapInfo;
enum
{
  kCGImageAlphaNone = 0,
  kCGImageAlphaPremultipliedLast = 1,
  kCGImageAlphaPremultipliedFirst = 2,
  kCGImageAlphaLast = 3,
  kCGImageAlphaFirst = 4,
  kCGImageAlphaNoneSkipLast = 5,
  kCGImageAlphaNoneSkipFirst = 6
};
typedef int32_t CGColorRenderingIntent;
enum
{
  kCGRenderingIntentDefault = 0
};

// Colour spaces are counted references; release each one made or copied.
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGDisplayCopyColorSpace(CGDirectDisplayID display);
void CGColorSpaceRelease(CGColorSpaceRef space);

// A provider over data it does not copy; releaseData (may be null) is called
// with info, data and size when the last reference goes.
CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback releaseData);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);

// An image over a provider's bytes (8 bits per component, 32 bits per
// pixel are the only layout drawn). Keeps the provider and the colour space.
// Null when the provider holds fewer than bytesPerRow * height bytes.
CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
size_t CGImageGetBytesPerRow(CGImageRef image);

// Draws the image scaled into rect of the port's graphics context.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
// A user-space size in device pixels (the port's device scale).
CGSize CGContextConvertSizeToDeviceSpace(CGContextRef context, CGSize size);

// The main display: pointer hiding and moving, height in pixels. Pointer
// positions count from the display's top-left corner.
CGDirectDisplayID CGMainDisplayID();
CGError CGDisplayHideCursor(CGDirectDisplayID display);
CGError CGDisplayShowCursor(CGDirectDisplayID display);
CGError CGDisplayMoveCursorToPoint(CGDirectDisplayID display, CGPoint point);
size_t CGDisplayPixelsHigh(CGDirectDisplayID display);
