// IGraphicsMac: the surface's view, blit, and its services (see IGraphicsMac.h).
#import "IGraphicsCocoa.h"

#include "IGraphicsMac.h"

#include "IControl.h"
#include "IPlugTrace.h"
#include "OpenableAddress.h"
#include "lice/lice.h"

#include <dlfcn.h>
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// An autorelease pool for one operation.
struct ScopedPool
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  ~ScopedPool() { [pool drain]; }
};

NSString* MakeNSStringUtf8(const char* text)
{
  return [NSString stringWithCString:(text ? text : "") encoding:NSUTF8StringEncoding];
}

void SetFromNSString(WDL_String& out, NSString* s)
{
  const char* text = s ? [s UTF8String] : nullptr;
  out.Set(text ? text : "");
}

// The data provider of a blit wraps the draw bitmap's own pixels: nothing to
// free when CoreGraphics is done with them, but it is told so.
void PixelsReleased(void*, const void*, size_t) {}

std::string& SystemVersionPlistPath()
{
  static std::string path = "/System/Library/CoreServices/SystemVersion.plist";
  return path;
}

unsigned sSystemVersion = 0;
dispatch_once_t sSystemVersionOnce;

void ProbeSystemVersion(void*)
{
  ScopedPool pool;
  NSDictionary* plist = [NSDictionary
      dictionaryWithContentsOfFile:MakeNSStringUtf8(SystemVersionPlistPath().c_str())];
  id version = plist ? [plist objectForKey:@"ProductVersion"] : nil;
  if (version && [version isKindOfClass:[NSString class]])
    sSystemVersion = IGraphicsMac::ParseSystemVersion([(NSString*)version UTF8String]);
}

#ifdef QV_GNUSTEP
// GNUstep finds a bundle by identifier only once it has been opened by path.
// A host that loaded this module without NSBundle: find the bundle around
// the module's own file.
NSBundle* BundleAroundThisModule(NSString* identifier)
{
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&PixelsReleased), &info) || !info.dli_fname) return nil;
  NSString* path = [MakeNSStringUtf8(info.dli_fname) stringByDeletingLastPathComponent];
  for (int depth = 0; depth<4 && [path length]> 1; ++depth)
  {
    NSBundle* bundle = [NSBundle bundleWithPath:path];
    if (bundle && [[bundle bundleIdentifier] isEqualToString:identifier]) return bundle;
    path = [path stringByDeletingLastPathComponent];
  }
  return nil;
}
#endif

NSBundle* FindBundle(const char* identifier)
{
  if (!identifier || !*identifier) return nil;
  NSString* ident = MakeNSStringUtf8(identifier);
  NSBundle* bundle = [NSBundle bundleWithIdentifier:ident];
#ifdef QV_GNUSTEP
  if (!bundle) bundle = BundleAroundThisModule(ident);
#endif
  return bundle;
}
} // namespace

IGraphicsMac* CreateEditorSurface(IPlugBase* plug, int width, int height, int frameRate)
{
  IGraphicsMac* surface = new IGraphicsMac(plug, width, height, frameRate);
  surface->SetBundleIdentifier(kMacBundleIdentifier);
  return surface;
}

IGraphicsMac::IGraphicsMac(IPlugBase* plug, int width, int height, int frameRate)
    : IGraphics(plug, width, height, frameRate)
{
  NSApplicationLoad();
}

IGraphicsMac::~IGraphicsMac()
{
  if (mCarbonHostWindow) DetachFromHostWindow();
  CloseView();
  if (mDisplayColorSpace) CGColorSpaceRelease(mDisplayColorSpace);
}

// ---- Blit -----------------------------------------------------------------------------

void IGraphicsMac::DoublePixels(const unsigned* src, int w, int h, int srcSpan, unsigned* dst,
                                int dstSpan)
{
  for (int y = 0; y < h; ++y)
  {
    const unsigned* in = src + static_cast<size_t>(y) * static_cast<size_t>(srcSpan);
    unsigned* out0 = dst + static_cast<size_t>(2 * y) * static_cast<size_t>(dstSpan);
    unsigned* out1 = out0 + dstSpan;
    for (int x = 0; x < w; ++x)
    {
      const unsigned p = in[x];
      out0[2 * x] = out0[2 * x + 1] = p;
      out1[2 * x] = out1[2 * x + 1] = p;
    }
  }
}

CGColorSpace* IGraphicsMac::CreateBlitColorSpace(unsigned systemVersion)
{
  CGColorSpaceRef space = nullptr;
  if (static_cast<int>(systemVersion) >= 0x1070) space = CGDisplayCopyColorSpace(CGMainDisplayID());
  if (!space) space = CGColorSpaceCreateDeviceRGB();
  return space;
}

bool IGraphicsMac::BlitToWindow(const IRECT& rect)
{
  if (!mCocoaView) return false;
#ifdef QV_GNUSTEP
  // GNUstep's graphics contexts have no CoreGraphics port: the stand-in's
  // port wraps the current context.
  CGContextRef port = QvStandInCurrentPort();
#else
  NSGraphicsContext* gc = [NSGraphicsContext
      graphicsContextWithGraphicsPort:[[NSGraphicsContext currentContext] graphicsPort]
                              flipped:YES];
  CGContextRef port = gc ? (CGContextRef)[gc graphicsPort] : nullptr;
#endif
  if (!port) return false;
  if (!mDisplayColorSpace) mDisplayColorSpace = CreateBlitColorSpace(CachedSystemVersion());

  LICE_SysBitmap* bitmap = GetDrawBitmap();
  if (!bitmap || !bitmap->getBits()) return false;
  unsigned* pixels = reinterpret_cast<unsigned*>(bitmap->getBits());
  int span = bitmap->getRowSpan();
  int h = bitmap->getHeight();
  int w = bitmap->getWidth();

  const CGSize device = CGContextConvertSizeToDeviceSpace(port, CGSizeMake(1, 1));
  if (device.width > 1.9)
  {
    const int doubledSpan = DoubledRowSpan(w);
    const long long bytes = 8LL * h * doubledSpan + 32;
    if (bytes <= 0x7fffffffLL && mDoubledPixels.Resize(static_cast<int>(bytes)))
    {
      uintptr_t start = reinterpret_cast<uintptr_t>(mDoubledPixels.Get());
      start = (start + 31) & ~static_cast<uintptr_t>(31);
      unsigned* doubled = reinterpret_cast<unsigned*>(start);
      DoublePixels(pixels, w, h, span, doubled, doubledSpan);
      pixels = doubled;
      w *= 2;
      h *= 2;
      span = doubledSpan;
    }
  }

  const size_t rowBytes = 4 * static_cast<size_t>(span);
  CGDataProviderRef provider = CGDataProviderCreateWithData(
      nullptr, pixels, rowBytes * static_cast<size_t>(h), PixelsReleased);
  if (!provider) return true;
  CGImageRef image = CGImageCreate(static_cast<size_t>(w), static_cast<size_t>(h), 8, 32, rowBytes,
                                   mDisplayColorSpace, kCGImageAlphaNoneSkipFirst, provider,
                                   nullptr, false, kCGRenderingIntentDefault);
  CGDataProviderRelease(provider);
  if (image)
  {
    CGContextDrawImage(port, CGRectMake(0, 0, Width(), Height()), image);
    CGImageRelease(image);
  }
  return true;
}

// ---- Operating-system version ---------------------------------------------------------

unsigned IGraphicsMac::ParseSystemVersion(const char* productVersion)
{
  if (!productVersion || !*productVersion) return 0;
  std::string digits;
  int parts = 1;
  for (const char* p = productVersion; *p; ++p)
  {
    if (*p == '.')
      ++parts;
    else if (*p >= '0' && *p <= '9')
      digits += *p;
    else
      return 0; // not a version
  }
  if (parts <= 2) digits += '0';
  if (digits.empty() || digits.size() > 8) return 0;
  return static_cast<unsigned>(std::stoul(digits, nullptr, 16));
}

void IGraphicsMac::SetSystemVersionPlistPath(const char* path)
{
  SystemVersionPlistPath() = path ? path : "";
}

unsigned IGraphicsMac::CachedSystemVersion()
{
  dispatch_once_f(&sSystemVersionOnce, nullptr, ProbeSystemVersion);
  return sSystemVersion;
}

unsigned IGraphicsMac::GetUserOSVersion()
{
  const unsigned version = CachedSystemVersion();
  EmitTrace("GetUserOSVersion", 940, "%x", version);
  return version;
}

// ---- Editor operations ----------------------------------------------------------------

bool IGraphicsMac::ComputeTextRect(IText& text, const char* str, IRECT& rect)
{
  ScopedPool pool;
  return IGraphics::ComputeTextRect(text, str, rect);
}

void IGraphicsMac::CancelTextEntry()
{
  if (mCocoaView) [mCocoaView endUserInput];
}

void IGraphicsMac::ResizeEditor(int width, int height)
{
  if (width == Width() && height == Height()) return;
  IGraphics::ResizeEditor(width, height); // ends an open text entry first
  if (mCocoaView) [mCocoaView setFrameSize:NSMakeSize(width, height)];
}

int IGraphicsMac::MessageDialog(const char* text, const char* caption, int type)
{
  // Win32 message-box types and answers, so callers read the same codes on
  // both platforms.
  enum
  {
    kOk = 1,
    kCancel = 2,
    kYes = 6,
    kNo = 7
  };
  CFStringRef message = CFStringCreateWithCStringNoCopy(nullptr, text ? text : "",
                                                        kCFStringEncodingUTF8, kCFAllocatorNull);
  CFStringRef header = CFStringCreateWithCStringNoCopy(nullptr, caption ? caption : "",
                                                       kCFStringEncodingUTF8, kCFAllocatorNull);
  CFStringRef yes = nullptr, no = nullptr, cancel = nullptr, defaultButton = nullptr,
              alternateButton = nullptr, otherButton = nullptr;
  int answers[4] = {kOk, 0, 0, 0}; // by response: default, alternate, other, none
  switch (type)
  {
  case 1: // OK, Cancel
    cancel =
        CFStringCreateWithCStringNoCopy(nullptr, "Cancel", kCFStringEncodingUTF8, kCFAllocatorNull);
    alternateButton = cancel;
    answers[1] = kCancel;
    answers[3] = kCancel;
    break;
  case 3: // Yes, No, Cancel
  case 4: // Yes, No
    yes = CFStringCreateWithCStringNoCopy(nullptr, "Yes", kCFStringEncodingUTF8, kCFAllocatorNull);
    no = CFStringCreateWithCStringNoCopy(nullptr, "No", kCFStringEncodingUTF8, kCFAllocatorNull);
    defaultButton = yes;
    alternateButton = no;
    answers[0] = kYes;
    answers[1] = kNo;
    if (type == 3)
    {
      cancel = CFStringCreateWithCStringNoCopy(nullptr, "Cancel", kCFStringEncodingUTF8,
                                               kCFAllocatorNull);
      otherButton = cancel;
      answers[2] = kCancel;
      answers[3] = kCancel;
    }
    break;
  default: // OK
    answers[3] = kOk;
    break;
  }
  CFOptionFlags response = kCFUserNotificationCancelResponse;
  CFUserNotificationDisplayAlert(0, kCFUserNotificationNoteAlertLevel, nullptr, nullptr, nullptr,
                                 header, message, defaultButton, alternateButton, otherButton,
                                 &response);
  for (CFStringRef s : {message, header, yes, no, cancel})
    if (s) CFRelease(s);
  switch (response & 3)
  {
  case kCFUserNotificationDefaultResponse:
    return answers[0];
  case kCFUserNotificationAlternateResponse:
    return answers[1];
  case kCFUserNotificationOtherResponse:
    return answers[2];
  default:
    return answers[3];
  }
}

IPopupMenu* IGraphicsMac::RunPopupMenu(IPopupMenu& menu, const IRECT& rect)
{
  DropMouseCapture();
  if (!mCocoaView) return nullptr;
  return [mCocoaView createIPopupMenu:&menu:ToNSRect(Height(), rect)];
}

void IGraphicsMac::OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                                 const char* initialText, IParam* param)
{
  if (!mCocoaView) return;
  [mCocoaView createTextEntry:control:param:&text:initialText:ToNSRect(Height(), rect)];
}

void IGraphicsMac::HostProgramPath(WDL_String& out)
{
  ScopedPool pool;
  NSString* path = [[NSBundle mainBundle] executablePath];
  if (path) SetFromNSString(out, path);
}

void IGraphicsMac::PluginFolderPath(WDL_String& out)
{
  ScopedPool pool;
  NSBundle* bundle = FindBundle(mBundleIdentifier.Get());
  if (!bundle) return;
  SetFromNSString(out, [[bundle bundlePath] stringByDeletingLastPathComponent]);
  out.Append("/");
}

void IGraphicsMac::DesktopFolderPath(WDL_String& out)
{
  ScopedPool pool;
  NSArray* paths = NSSearchPathForDirectoriesInDomains(NSDesktopDirectory, NSUserDomainMask, YES);
  if ([paths count]) SetFromNSString(out, [[paths objectAtIndex:0] stringByExpandingTildeInPath]);
}

void IGraphicsMac::AppDataFolderPath(WDL_String& out, bool allUsers)
{
  ScopedPool pool;
  NSArray* paths = NSSearchPathForDirectoriesInDomains(
      NSApplicationSupportDirectory, allUsers ? NSSystemDomainMask : NSUserDomainMask, YES);
  if ([paths count]) SetFromNSString(out, [[paths objectAtIndex:0] stringByExpandingTildeInPath]);
}

void IGraphicsMac::UserContentFolderPath(WDL_String& out)
{
  ScopedPool pool;
  SetFromNSString(out, [NSHomeDirectory() stringByAppendingString:@"/Music"]);
}

void IGraphicsMac::ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                                    const char* extensions)
{
  if (!mCocoaView)
  {
    file.Set("");
    return;
  }
  ScopedPool pool;
  NSString* name = MakeNSStringUtf8(file.Get());
  if (!folder.GetLength()) SetFromNSString(folder, [@"~/Desktop" stringByExpandingTildeInPath]);
  NSString* start = [MakeNSStringUtf8(folder.Get()) stringByExpandingTildeInPath];
  file.Set("");

  // No extensions allow any type (nil), not one empty type.
  NSMutableArray* types = nil;
  if (extensions && *extensions)
  {
    NSArray* parts = [MakeNSStringUtf8(extensions) componentsSeparatedByString:@" "];
    types = [NSMutableArray array];
    for (NSUInteger i = 0; i < [parts count]; ++i)
      if ([[parts objectAtIndex:i] length]) [types addObject:[parts objectAtIndex:i]];
    if (![types count]) types = nil;
  }

  NSSavePanel* panel = nil;
  NSInteger rc;
  if (action == 1)
  {
    panel = [NSSavePanel savePanel];
    [panel setAllowedFileTypes:types];
    [panel setAllowsOtherFileTypes:NO];
    rc = [panel runModalForDirectory:start file:name];
  }
  else
  {
    NSOpenPanel* open = [NSOpenPanel openPanel];
    [open setCanChooseFiles:YES];
    [open setCanChooseDirectories:NO];
    [open setResolvesAliases:YES];
    panel = open;
    rc = [open runModalForDirectory:start file:name types:types];
  }
  if (rc == NSOKButton)
  {
    NSString* chosen = [panel filename];
    if (chosen && [chosen length])
    {
      SetFromNSString(file, chosen);
      SetFromNSString(folder, [chosen stringByDeletingLastPathComponent]);
      folder.Append("/");
    }
  }
}

bool IGraphicsMac::ChooseColorDialog(IColor& color, const char* prompt)
{
  unsigned char pascalPrompt[256] = {0};
  const size_t len = prompt ? std::min<size_t>(std::strlen(prompt), 255) : 0;
  pascalPrompt[0] = static_cast<unsigned char>(len);
  if (len) std::memcpy(pascalPrompt + 1, prompt, len);
  const RGBColor in = {static_cast<unsigned short>(color.R * 256),
                       static_cast<unsigned short>(color.G * 256),
                       static_cast<unsigned short>(color.B * 256)};
  RGBColor out = in;
  const Point where = {0, 0};
  if (!GetColor(where, pascalPrompt, &in, &out)) return false;
  color.R = out.red >> 8;
  color.G = out.green >> 8;
  color.B = out.blue >> 8;
  return true;
}

bool IGraphicsMac::LaunchUrl(const char* url, const char* caption, const char* confirmText,
                             const char* errorText)
{
  if (!IsOpenableAddress(url)) return false;
  ScopedPool pool;
  NSURL* address = [NSURL URLWithString:MakeNSStringUtf8(url)];
  return address && [[NSWorkspace sharedWorkspace] openURL:address];
}

void* IGraphicsMac::OpenView(void* parent)
{
  CloseView();
  IGraphicsCocoa* view = [[IGraphicsCocoa alloc] initWithIGraphics:this];
  mCocoaView = view;
  if (parent) [(NSView*)parent addSubview:view];
  RefreshTooltips();
  return view;
}

void IGraphicsMac::AttachToHostWindow(void* hostWindow)
{
  if (!hostWindow) return;
  if (mCarbonHostWindow) DetachFromHostWindow();
  ScopedPool pool;
#ifdef QV_GNUSTEP
  NSWindow* host = QvStandInWrapCarbonWindow(static_cast<WindowRef>(hostWindow));
#else
  NSWindow* host = [[NSWindow alloc] initWithWindowRef:hostWindow];
#endif
  if (!host) return;
  // The host's window stays the host's: never released when closed by us,
  // never closed by us.
  [host setCanHide:YES];
  [host setReleasedWhenClosed:NO];

  const NSRect frame = [host frame];
  int offset = 0;
  if (frame.size.width > Width()) offset = static_cast<int>((frame.size.width - Width()) * 0.5);
  CustomCocoaWindow* child = [[CustomCocoaWindow alloc]
      initWithContentRect:NSMakeRect(frame.origin.x + offset, frame.origin.y, Width(), Height())
                styleMask:NSBorderlessWindowMask
                  backing:NSBackingStoreBuffered
                    defer:NO];
  [child setOpaque:YES];
  [child setCanHide:YES];
  [child setHasShadow:NO];
  [child setReleasedWhenClosed:NO];
  OpenView([child contentView]);
  [host addChildWindow:child ordered:NSWindowAbove];
  [host orderFront:nil];
  [host display];
  [child performSelector:@selector(orderFront:) withObject:nil afterDelay:0.05];
  mCarbonHostWindow = host;
  mCarbonChildWindow = child;
}

void IGraphicsMac::DetachFromHostWindow()
{
  if (!mCarbonHostWindow) return;
  ScopedPool pool;
  NSWindow* host = mCarbonHostWindow;
  NSWindow* child = mCarbonChildWindow;
  NSArray* children = [host childWindows];
  if (!child && [children count]) // tolerate a host whose child list is empty
    child = [[children objectAtIndex:0] retain];
  CloseView();
  if (child)
  {
    [NSObject cancelPreviousPerformRequestsWithTarget:child];
    [child orderOut:nil];
    [host removeChildWindow:child];
    [child close];
    [child release];
  }
  mCarbonChildWindow = nullptr;
  mCarbonHostWindow = nullptr;
  [host release]; // our wrapper only: the host's window stays open
}

void IGraphicsMac::CloseView()
{
  if (!mCocoaView) return;
  IGraphicsCocoa* view = mCocoaView;
  [view removeAllToolTips];
  [view killTimer];
  mCocoaView = nullptr;
  [view endUserInput];
  if ([view graphics])
  {
    [view detachGraphics];
    [view removeFromSuperview];
  }
  [view release];
}

bool IGraphicsMac::ReadClipboardText(WDL_String& out)
{
  ScopedPool pool;
  NSString* text = [[NSPasteboard generalPasteboard] stringForType:NSStringPboardType];
  if (!text)
  {
    out.Set("");
    return false;
  }
  SetFromNSString(out, text);
  return true;
}

void IGraphicsMac::HideCursor()
{
  if (mCursorHidden) return;
  if (CGDisplayHideCursor(CGMainDisplayID()) == kCGErrorSuccess) mCursorHidden = true;
  const NSPoint p = [NSEvent mouseLocation];
  mHiddenMousePointX = static_cast<int>(p.x);
  mHiddenMousePointY = static_cast<int>(CGDisplayPixelsHigh(CGMainDisplayID()) - p.y);
}

void IGraphicsMac::RevealCursor()
{
  if (!mCursorHidden) return;
  CGDisplayMoveCursorToPoint(CGMainDisplayID(),
                             CGPointMake(mHiddenMousePointX, mHiddenMousePointY));
  if (CGDisplayShowCursor(CGMainDisplayID()) == kCGErrorSuccess) mCursorHidden = false;
}

void IGraphicsMac::RefreshTooltips()
{
  if (!mCocoaView || !TooltipsEnabled()) return;
  ScopedPool pool;
  [mCocoaView removeAllToolTips];
  for (int i = 0; i < NControls(); ++i)
  {
    IControl* control = GetControl(i);
    const IRECT& target = control->GetTargetRECT();
    const char* tip = control->GetTooltip();
    if (tip && *tip && !control->IsHidden() && !target.Empty())
      [mCocoaView registerToolTip:&target];
  }
}

LICE_IBitmap* IGraphicsMac::LoadPlatformBitmap(int resourceId, const char* fileName)
{
  return LoadPngFromBundle(mBundleIdentifier.Get(), fileName);
}

LICE_IBitmap* IGraphicsMac::LoadPngFromBundle(const char* bundleIdentifier, const char* fileName)
{
  if (!fileName) return nullptr;
  const char* dot = std::strrchr(fileName, '.');
  const char* ext = dot ? dot + 1 : fileName;
  if (strcasecmp(ext, "png") != 0) return nullptr;
  ScopedPool pool;
  NSBundle* bundle = FindBundle(bundleIdentifier);
  NSString* name = [[MakeNSStringUtf8(fileName) lastPathComponent] stringByDeletingPathExtension];
  if (!bundle || ![name length]) return nullptr;
  NSString* path = [bundle pathForResource:name ofType:@"png"];
  const char* file = path ? [path fileSystemRepresentation] : nullptr;
  if (!file || !*file) return nullptr;
  auto* bitmap = new LICE_MemBitmap();
  if (!LICE_LoadPNG(file, bitmap))
  {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}
