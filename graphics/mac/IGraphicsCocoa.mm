// The editor view and its helper classes (see IGraphicsCocoa.h).
#import "IGraphicsCocoa.h"

#include "GuiKey.h"
#include "IControl.h"
#include "IGraphicsMac.h"
#include "IParam.h"
#include "IPopupMenu.h"
#include "IText.h"

#include <cmath>
#include <cstdio>

NSRect ToNSRect(int h, const IRECT& r)
{
  return NSMakeRect(r.L, h - r.B - 1, r.R - r.L + 1, r.B - r.T + 1);
}

unsigned short MacKeyCodeOf(unsigned short eventKeyCode)
{
#ifdef QV_GNUSTEP
  // X11 key codes of the keys mapped by code (the XFree86/evdev layout).
  switch (eventKeyCode)
  {
  case 111:
    return 126; // Up
  case 116:
    return 125; // Down
  case 113:
    return 123; // Left
  case 114:
    return 124; // Right
  case 65:
    return 49; // space
  default:
    return 0xFFFF;
  }
#else
  return eventKeyCode;
#endif
}

int GuiKeyOfKeyEvent(unsigned short keyCode, unichar k)
{
  switch (keyCode)
  {
  case 126:
    return kKeyUp;
  case 125:
    return kKeyDown;
  case 123:
    return kKeyLeft;
  case 124:
    return kKeyRight;
  case 49:
    return kKeySpace;
  default:
    break;
  }
  if (k >= '0' && k <= '9') return k - 43;
  if (k >= 'A' && k <= 'Z') return k - 50;
  if (k >= 'a' && k <= 'z') return k - 82;
  return -1;
}

namespace
{
NSString* Utf8String(const char* text)
{
  return [NSString stringWithCString:(text ? text : "") encoding:NSUTF8StringEncoding];
}

NSColor* ToNSColor(const IColor& c)
{
  return [NSColor colorWithCalibratedRed:c.R / 255.0
                                   green:c.G / 255.0
                                    blue:c.B / 255.0
                                   alpha:c.A / 255.0];
}

// The buttons of a left-button event: Command makes it a right click too.
IMouseState LeftButtonState(NSEvent* event)
{
  const NSUInteger mods = [event modifierFlags];
  return IMouseState(true, (mods & NSCommandKeyMask) != 0, (mods & NSShiftKeyMask) != 0,
                     (mods & NSControlKeyMask) != 0, (mods & NSAlternateKeyMask) != 0);
}

IMouseState RightButtonState(NSEvent* event)
{
  const NSUInteger mods = [event modifierFlags];
  return IMouseState(false, true, (mods & NSShiftKeyMask) != 0, (mods & NSControlKeyMask) != 0,
                     (mods & NSAlternateKeyMask) != 0);
}
} // namespace

@implementation IGraphicsCocoa

- (id)init
{
  self = [super init];
  if (self)
  {
    mTimer = nil;
    mTextFieldView = nil;
    mEdControl = nullptr;
    mEdParam = nullptr;
    mPrevX = mPrevY = 0;
    mGraphics = nullptr;
    mWheelRemainder = 0;
    mLeftHeld = mRightHeld = NO;
  }
  return self;
}

- (id)initWithIGraphics:(IGraphicsMac*)graphics
{
  self = [super initWithFrame:NSMakeRect(0, 0, graphics->Width(), graphics->Height())];
  if (!self) return nil;
  mTextFieldView = nil;
  mEdControl = nullptr;
  mEdParam = nullptr;
  mPrevX = mPrevY = 0;
  mWheelRemainder = 0;
  mLeftHeld = mRightHeld = NO;
  mGraphics = graphics;
  const double interval = 1.0 / graphics->FPS();
  mTimer = [NSTimer timerWithTimeInterval:interval
                                   target:self
                                 selector:@selector(onTimer:)
                                 userInfo:nil
                                  repeats:YES];
  NSRunLoop* loop = [NSRunLoop currentRunLoop];
#ifdef QV_GNUSTEP
  // GNUstep never fires a timer added for the common modes: add it to each
  // of them, so it also ticks while a menu tracks or a modal panel runs.
  [loop addTimer:mTimer forMode:NSDefaultRunLoopMode];
  [loop addTimer:mTimer forMode:NSEventTrackingRunLoopMode];
  [loop addTimer:mTimer forMode:NSModalPanelRunLoopMode];
#else
  [loop addTimer:mTimer forMode:(NSString*)kCFRunLoopCommonModes];
#endif
  return self;
}

- (void)dealloc
{
  [self killTimer];
  [super dealloc];
}

- (BOOL)isOpaque
{
  return mGraphics ? YES : NO;
}

- (BOOL)acceptsFirstResponder
{
  return YES;
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event
{
  return YES;
}

- (void)viewDidMoveToWindow
{
  NSWindow* window = [self window];
  if (window)
  {
    [window makeFirstResponder:self];
    [window setAcceptsMouseMovedEvents:YES];
  }
}

- (void)drawRect:(NSRect)rect
{
  if (!mGraphics) return;
  const int x = (int)rect.origin.x, y = (int)rect.origin.y;
  const int w = (int)rect.size.width, h = (int)rect.size.height;
  const int H = mGraphics->Height();
  mGraphics->PaintRect(IRECT(x, H - (y + h), x + w, H - y));
}

- (void)onTimer:(NSTimer*)timer
{
  if (timer != mTimer || !mGraphics) return;
  IRECT dirty;
  if (mGraphics->CollectDirtyRect(dirty))
    [self setNeedsDisplayInRect:ToNSRect(mGraphics->Height(), dirty)];
}

- (void)getMouseXY:(NSEvent*)event x:(int*)px y:(int*)py
{
  const NSPoint p = [self convertPoint:[event locationInWindow] fromView:nil];
  mPrevX = (int)p.x - 2;
  mPrevY = (mGraphics ? mGraphics->Height() : 0) - (int)p.y - 3;
  *px = mPrevX;
  *py = mPrevY;
}

// The buttons actually held (moves and wheel turns carry no button of their
// own), with the event's modifier keys.
- (IMouseState)heldState:(NSEvent*)event
{
  const NSUInteger mods = [event modifierFlags];
  return IMouseState(mLeftHeld == YES, mRightHeld == YES, (mods & NSShiftKeyMask) != 0,
                     (mods & NSControlKeyMask) != 0, (mods & NSAlternateKeyMask) != 0);
}

- (void)mouseDown:(NSEvent*)event
{
  if (!mGraphics) return;
  mLeftHeld = YES;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = LeftButtonState(event);
  if ([event clickCount] > 1)
    mGraphics->HandleDoubleClick(x, y, &ms);
  else
    mGraphics->HandleMouseDown(x, y, &ms);
}

- (void)mouseUp:(NSEvent*)event
{
  mLeftHeld = NO;
  if (!mGraphics) return;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = LeftButtonState(event);
  mGraphics->HandleMouseUp(x, y, &ms);
}

- (void)mouseDragged:(NSEvent*)event
{
  if (!mGraphics) return;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = LeftButtonState(event);
  if (!mTextFieldView) mGraphics->HandleMouseDrag(x, y, &ms);
}

- (void)rightMouseDown:(NSEvent*)event
{
  if (!mGraphics) return;
  mRightHeld = YES;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = RightButtonState(event);
  mGraphics->HandleMouseDown(x, y, &ms);
}

- (void)rightMouseUp:(NSEvent*)event
{
  mRightHeld = NO;
  if (!mGraphics) return;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = RightButtonState(event);
  mGraphics->HandleMouseUp(x, y, &ms);
}

- (void)rightMouseDragged:(NSEvent*)event
{
  if (!mGraphics) return;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = RightButtonState(event);
  if (!mTextFieldView) mGraphics->HandleMouseDrag(x, y, &ms);
}

- (void)mouseMoved:(NSEvent*)event
{
  if (!mGraphics) return;
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = [self heldState:event];
  mGraphics->HandleMouseHover(x, y, &ms);
}

- (void)scrollWheel:(NSEvent*)event
{
  if (!mGraphics) return;
  if (mTextFieldView) [self endUserInput];
  int x, y;
  [self getMouseXY:event x:&x y:&y];
  IMouseState ms = [self heldState:event];
  // Fine-grained wheels and trackpads send fractions of a notch: they add up
  // until they make whole notches (a turn the other way starts afresh).
  const double delta = [event deltaY];
  if ((delta > 0 && mWheelRemainder < 0) || (delta < 0 && mWheelRemainder > 0)) mWheelRemainder = 0;
  const double total = mWheelRemainder + delta;
  const int notches = (int)total;
  mWheelRemainder = total - notches;
  mGraphics->HandleWheel(x, y, &ms, notches);
}

- (void)keyDown:(NSEvent*)event
{
  if (!mGraphics)
  {
    [[self nextResponder] keyDown:event];
    return;
  }
  NSString* chars = [event charactersIgnoringModifiers];
  if ([chars length] != 1) return;
  const int key = GuiKeyOfKeyEvent(MacKeyCodeOf([event keyCode]), [chars characterAtIndex:0]);
  if (key < 0 || !mGraphics->HandleKeyDown(mPrevX, mPrevY, static_cast<GuiKey>(key)))
    [[self nextResponder] keyDown:event];
}

- (void)killTimer
{
  [mTimer invalidate];
  mTimer = nil;
}

- (BOOL)timerRunning
{
  return mTimer != nil;
}

- (NSTimeInterval)timerInterval
{
  return mTimer ? [mTimer timeInterval] : 0;
}

- (void)removeFromSuperview
{
#ifdef QV_GNUSTEP
  // GNUstep sends removeFromSuperview to a view that addSubview: is about to
  // add (it has no superview then): only a view that really leaves its
  // superview closes the editor.
  if ([self superview] == nil)
  {
    [super removeFromSuperview];
    return;
  }
#endif
  [self retain]; // the surface may drop the last other reference
  if (mTextFieldView) [self endUserInput];
  if (mGraphics)
  {
    IGraphicsMac* graphics = mGraphics;
    mGraphics = nullptr;
    graphics->CloseView();
  }
  [super removeFromSuperview];
  [self release];
}

- (void)controlTextDidEndEditing:(NSNotification*)notification
{
  if (!mTextFieldView || !mEdControl) return;
  const char* text = [[mTextFieldView stringValue] UTF8String];
  IControl* control = mEdControl;
  IParam* param = mEdParam;
  [self endUserInput];
  if (mGraphics)
  {
    if (param)
      mGraphics->ApplyEnteredText(control, param, text ? text : "");
    else
      control->AcceptEnteredText(text ? text : "");
  }
  [self setNeedsDisplay:YES];
}

- (IPopupMenu*)createIPopupMenu:(IPopupMenu*)menu:(NSRect)rect
{
  IGraphicsMenuRcvr* receiver = [[IGraphicsMenuRcvr alloc] initWithFrame:rect];
  IGraphicsNSMenu* nsMenu = [[IGraphicsNSMenu alloc] initWithIPopupMenuAndReciever:(menu
                                                                                    ):(receiver)];

  NSWindow* window = [self window];
  NSPoint where = [self convertPoint:NSMakePoint(rect.origin.x, rect.origin.y - 4) toView:nil];
  float scale = 1.0f;
  NSScreen* screen = [window screen];
  if (screen && [screen respondsToSelector:@selector(backingScaleFactor)])
    scale = (float)[screen backingScaleFactor];
  if (scale > 0)
  {
    where.x /= scale;
    where.y /= scale;
  }
  NSEvent* event = [NSEvent otherEventWithType:NSApplicationDefined
                                      location:where
                                 modifierFlags:0
                                     timestamp:0
                                  windowNumber:[window windowNumber]
                                       context:[NSGraphicsContext currentContext]
                                       subtype:0
                                         data1:0
                                         data2:0];
#ifdef QV_GNUSTEP
  // GNUstep positions a context menu from a view inside a window.
  [NSMenu popUpContextMenu:nsMenu withEvent:event forView:self];
#else
  [NSMenu popUpContextMenu:nsMenu withEvent:event forView:receiver];
#endif

  IPopupMenu* result = nullptr;
  NSMenuItem* chosen = [receiver MenuItem];
  if (chosen)
  {
    IGraphicsNSMenu* owner = (IGraphicsNSMenu*)[chosen menu];
    if ([owner respondsToSelector:@selector(AssociatedIPopupMenu)])
    {
      const NSInteger index = [owner indexOfItem:chosen];
      result = [owner AssociatedIPopupMenu];
      if (result && index >= 0)
        result->SetChosenItemIdx((int)index);
      else
        result = nullptr;
    }
  }
  [nsMenu release];
  [receiver release];
  return result;
}

- (void)createTextEntry:(IControl*)
                control:(IParam*)param
                       :(const IText*)text
                       :(const char*)str
                       :(NSRect)rect
{
  if (!control || mTextFieldView || !text) return;
  mTextFieldView = [[NSTextField alloc] initWithFrame:rect];
  NSFont* font = [NSFont fontWithName:Utf8String(text->mFont) size:(int)(text->mSize * 0.9)];
#ifdef QV_GNUSTEP
  // GNUstep has no "Arial": take the system's sans-serif face of that size.
  if (!font) font = [NSFont userFontOfSize:(int)(text->mSize * 0.9)];
#endif
  if (font) [mTextFieldView setFont:font];
  switch (text->mAlign)
  {
  case kAlignLeft:
    [mTextFieldView setAlignment:NSLeftTextAlignment];
    break;
  case kAlignCentre:
    [mTextFieldView setAlignment:NSCenterTextAlignment];
    break;
  case kAlignRight:
    [mTextFieldView setAlignment:NSRightTextAlignment];
    break;
  default:
    break;
  }
  if (param)
  {
    NSMutableCharacterSet* chars = [[NSMutableCharacterSet alloc] init];
    switch (param->mType)
    {
    case kParamBool:
    case kParamInt:
    case kParamEnum:
      [chars addCharactersInString:@"0123456789-+"];
      break;
    case kParamDouble:
      [chars addCharactersInString:@"0123456789.-+"];
      break;
    default:
      break;
    }
    CocoaFormatter* formatter = [[CocoaFormatter alloc] init];
    [formatter setAcceptableCharacterSet:chars];
    [formatter setMaximumLength:control->GetTextEntryLength()];
    [mTextFieldView setFormatter:formatter];
    [formatter release];
    [chars release];
  }
  [[mTextFieldView cell] setLineBreakMode:NSLineBreakByTruncatingTail];
  [mTextFieldView setAllowsEditingTextAttributes:NO];
  [mTextFieldView setTextColor:ToNSColor(text->mTextEntryFGColor)];
  [mTextFieldView setBackgroundColor:ToNSColor(text->mTextEntryBGColor)];
  [mTextFieldView setStringValue:Utf8String(str)];
  [mTextFieldView setBordered:NO];
  [mTextFieldView setFocusRingType:NSFocusRingTypeNone];
  [mTextFieldView setDelegate:(id)self];
  [self addSubview:mTextFieldView];
  NSWindow* window = [self window];
  [window makeKeyAndOrderFront:nil];
  [window makeFirstResponder:mTextFieldView];
#ifdef QV_GNUSTEP
  // AppKit selects a text field's whole text when it takes the focus, so
  // typing replaces it; GNUstep puts the caret at the start.
  [mTextFieldView selectText:nil];
#endif
  mEdParam = param;
  mEdControl = control;
}

- (void)endUserInput
{
  if (mTextFieldView)
  {
    // No end-of-editing notification while it goes away: nothing is applied.
    NSTextField* field = mTextFieldView;
    mTextFieldView = nil;
    [field setDelegate:nil];
    [field abortEditing];
    [field removeFromSuperview];
    // The field may be inside its own end-of-editing call (a commit): it
    // must outlive that call.
    [field autorelease];
  }
  [[self window] makeFirstResponder:self];
  mEdControl = nullptr;
  mEdParam = nullptr;
}

- (NSTextField*)textField
{
  return mTextFieldView;
}

- (NSString*)view:(NSView*)view
    stringForToolTip:(NSToolTipTag)tag
               point:(NSPoint)point
            userData:(void*)data
{
  if (mGraphics)
  {
    const int idx = mGraphics->GetHoverIdx();
    IControl* control = idx >= 0 ? mGraphics->GetControl(idx) : nullptr;
    const char* tip = control ? control->GetTooltip() : nullptr;
    if (tip && *tip) return Utf8String(tip);
  }
  return @"";
}

- (void)registerToolTip:(const IRECT*)rect
{
  if (!rect || !mGraphics) return;
  [self addToolTipRect:ToNSRect(mGraphics->Height(), *rect) owner:self userData:NULL];
}

- (IGraphicsMac*)graphics
{
  return mGraphics;
}

- (void)detachGraphics
{
  mGraphics = nullptr;
}

@end

@implementation IGraphicsMenuRcvr

- (void)OnMenuSelection:(id)sender
{
  nsMenuItem = sender;
}

- (NSMenuItem*)MenuItem
{
  return nsMenuItem;
}

@end

@implementation IGraphicsNSMenu

- (id)initWithIPopupMenuAndReciever:(IPopupMenu*)menu:(NSView*)receiver
{
  self = [super initWithTitle:@""];
  if (!self) return nil;
  [self setAutoenablesItems:NO];
  mIPopupMenu = menu;
  const int prefix = menu->GetPrefix();
  for (int i = 0; i < menu->GetNumItems(); ++i)
  {
    IPopupMenuItem* item = menu->ItemAt(i);
    char number[16] = "";
    if (prefix == 1)
      std::snprintf(number, sizeof number, "%1d: ", i + 1);
    else if (prefix == 2)
      std::snprintf(number, sizeof number, "%02d: ", i + 1);
    else if (prefix == 3)
      std::snprintf(number, sizeof number, "%03d: ", i + 1);
    NSString* title = [Utf8String(number) stringByAppendingString:Utf8String(item->mText.Get())];

    if (item->mSubmenu)
    {
      NSMenuItem* entry = [self addItemWithTitle:title action:NULL keyEquivalent:@""];
      IGraphicsNSMenu* sub = [[IGraphicsNSMenu alloc] initWithIPopupMenuAndReciever:(item->mSubmenu
                                                                                     ):(receiver)];
      [self setSubmenu:sub forItem:entry];
      [sub release];
    }
    else if (item->mFlags & kItemSeparator)
    {
      [self addItem:[NSMenuItem separatorItem]];
    }
    else
    {
      NSMenuItem* entry = [self addItemWithTitle:title
                                          action:@selector(OnMenuSelection:)
                                   keyEquivalent:@""];
#ifdef QV_GNUSTEP
      // GNUstep sends a target-less action to the first responder, not to
      // the view the menu is shown for: every item names its receiver.
      [entry setTarget:receiver];
#endif
      if (item->mFlags & kItemTitle) [entry setIndentationLevel:1];
      [entry setState:(item->mFlags & kItemChecked) ? NSOnState : NSOffState];
      // A heading names the items below it: it is not a choice.
      [entry setEnabled:(item->mFlags & (kItemDisabled | kItemTitle)) ? NO : YES];
    }
  }
  return self;
}

- (IPopupMenu*)AssociatedIPopupMenu
{
  return mIPopupMenu;
}

@end

@implementation CocoaFormatter

- (void)dealloc
{
  [filterCharacterSet release];
  [super dealloc];
}

- (void)setAcceptableCharacterSet:(NSCharacterSet*)characterSet
{
  [characterSet retain];
  [filterCharacterSet release];
  filterCharacterSet = characterSet;
}

- (void)setMaximumLength:(int)length
{
  maxLength = length;
}

- (void)setMaximumValue:(int)value
{
  maxValue = value;
}

- (NSString*)stringForObjectValue:(id)object
{
  return [object isKindOfClass:[NSString class]] ? (NSString*)object : nil;
}

- (BOOL)getObjectValue:(id*)object forString:(NSString*)string errorDescription:(NSString**)error
{
  if (object && string) *object = [NSString stringWithString:string];
  return YES;
}

- (BOOL)isPartialStringValid:(NSString*)partial
            newEditingString:(NSString**)newString
            errorDescription:(NSString**)error
{
  if (filterCharacterSet)
  {
    const NSUInteger n = [partial length];
    for (NSUInteger i = 0; i < n; ++i)
      if (![filterCharacterSet characterIsMember:[partial characterAtIndex:i]]) return NO;
  }
  if (maxLength && (int)[partial length] > maxLength) return NO;
  if (maxValue && [partial intValue] > maxValue) return NO;
  return YES;
}

@end

@implementation CustomCocoaWindow

- (BOOL)canBecomeKeyWindow
{
  return YES;
}

@end
