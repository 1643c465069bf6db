// Carbon stand-in over GNUstep's AppKit (see qv_macos/Carbon.h): the host's
// "Carbon" window is an NSWindow behind an opaque reference, and the colour
// picker is the shared colour panel run modally with OK and Cancel buttons.
#import <AppKit/AppKit.h>

#include "qv_macos/Carbon.h"
#include "StandInState.h"

struct OpaqueWindowPtr
{
  NSWindow* window = nil; // retained by the reference
  bool closed = false;
};

// Notices when someone closes the host's window.
@interface QvStandInCarbonWatcher : NSObject
{
@public
  OpaqueWindowPtr* mRef;
}
- (void)windowWillClose:(NSNotification*)note;
@end

@implementation QvStandInCarbonWatcher
- (void)windowWillClose:(NSNotification*)note
{
  if (mRef) mRef->closed = true;
}
@end

// Ends the modal colour panel with OK (1) or Cancel (0).
@interface QvStandInColorButtons : NSObject
- (void)ok:(id)sender;
- (void)cancel:(id)sender;
@end

@implementation QvStandInColorButtons
- (void)ok:(id)sender
{
  [NSApp stopModalWithCode:1];
}
- (void)cancel:(id)sender
{
  [NSApp stopModalWithCode:0];
}
@end

namespace
{
NSMutableDictionary* Watchers()
{
  static NSMutableDictionary* watchers = [[NSMutableDictionary alloc] init];
  return watchers;
}

NSValue* KeyOf(WindowRef ref)
{
  return [NSValue valueWithPointer:ref];
}
} // namespace

WindowRef QvStandInCreateCarbonWindow(NSRect contentRect)
{
  auto* ref = new OpaqueWindowPtr;
  ref->window = [[NSWindow alloc] initWithContentRect:contentRect
                                            styleMask:NSTitledWindowMask
                                              backing:NSBackingStoreBuffered
                                                defer:NO];
  [ref->window setReleasedWhenClosed:NO];
  [ref->window setTitle:@"Carbon host window"];
  QvStandInCarbonWatcher* watcher = [[QvStandInCarbonWatcher alloc] init];
  watcher->mRef = ref;
  [[NSNotificationCenter defaultCenter] addObserver:watcher
                                           selector:@selector(windowWillClose:)
                                               name:NSWindowWillCloseNotification
                                             object:ref->window];
  [Watchers() setObject:watcher forKey:KeyOf(ref)];
  [watcher release];
  [ref->window orderFront:nil];
  return ref;
}

void QvStandInDisposeCarbonWindow(WindowRef ref)
{
  if (!ref) return;
  QvStandInCarbonWatcher* watcher = [Watchers() objectForKey:KeyOf(ref)];
  if (watcher)
  {
    watcher->mRef = nullptr;
    [[NSNotificationCenter defaultCenter] removeObserver:watcher];
    [Watchers() removeObjectForKey:KeyOf(ref)];
  }
  if (!ref->closed) [ref->window close];
  [ref->window release];
  delete ref;
}

bool QvStandInCarbonWindowIsOpen(WindowRef ref)
{
  return ref && !ref->closed;
}

NSWindow* QvStandInWrapCarbonWindow(WindowRef ref)
{
  return ref ? [ref->window retain] : nil;
}

Boolean GetColor(Point where, ConstStr255Param prompt, const RGBColor* inColor, RGBColor* outColor)
{
  if (!inColor || !outColor) return false;
  std::string promptText;
  if (prompt) promptText.assign(reinterpret_cast<const char*>(prompt + 1), prompt[0]);
  if (QvStandInColorResponder responder = qvmacos::State().colorResponder)
  {
    const unsigned short in[3] = {inColor->red, inColor->green, inColor->blue};
    unsigned short out[3] = {0, 0, 0};
    if (!responder(promptText, in, out)) return false;
    outColor->red = out[0];
    outColor->green = out[1];
    outColor->blue = out[2];
    return true;
  }

  NSColorPanel* panel = [NSColorPanel sharedColorPanel];
  [panel setTitle:[NSString stringWithUTF8String:promptText.c_str()]];
  [panel setColor:[NSColor colorWithCalibratedRed:inColor->red / 65535.0
                                            green:inColor->green / 65535.0
                                             blue:inColor->blue / 65535.0
                                            alpha:1.0]];
  QvStandInColorButtons* buttons = [[QvStandInColorButtons alloc] init];
  NSView* accessory = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 180, 32)];
  NSButton* cancel = [[NSButton alloc] initWithFrame:NSMakeRect(4, 4, 80, 24)];
  [cancel setTitle:@"Cancel"];
  [cancel setTarget:buttons];
  [cancel setAction:@selector(cancel:)];
  NSButton* ok = [[NSButton alloc] initWithFrame:NSMakeRect(92, 4, 80, 24)];
  [ok setTitle:@"OK"];
  [ok setTarget:buttons];
  [ok setAction:@selector(ok:)];
  [accessory addSubview:cancel];
  [accessory addSubview:ok];
  [panel setAccessoryView:accessory];
  const NSInteger code = [NSApp runModalForWindow:panel];
  [panel orderOut:nil];
  [panel setAccessoryView:nil];
  [ok release];
  [cancel release];
  [accessory release];
  [buttons release];
  if (code != 1) return false;
  NSColor* chosen = [[panel color] colorUsingColorSpaceName:NSCalibratedRGBColorSpace];
  if (!chosen) return false;
  outColor->red = (unsigned short)([chosen redComponent] * 65535.0 + 0.5);
  outColor->green = (unsigned short)([chosen greenComponent] * 65535.0 + 0.5);
  outColor->blue = (unsigned short)([chosen blueComponent] * 65535.0 + 0.5);
  return true;
}

void QvStandInSetColorResponder(QvStandInColorResponder responder)
{
  qvmacos::State().colorResponder = responder;
}
