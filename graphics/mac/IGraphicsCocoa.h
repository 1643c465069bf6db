#pragma once
// The Cocoa classes through which IGraphicsMac meets AppKit. Main thread only.
//
// IGraphicsCocoa: the editor view (not flipped). It shows the surface, asks
// for repainting on a timer, turns mouse, wheel and key events into the
// surface's handlers, hosts the in-place text field, shows popup menus and
// answers tooltip requests.
// IGraphicsNSMenu / IGraphicsMenuRcvr: an NSMenu built from an IPopupMenu,
// and the view that records the chosen item.
// CocoaFormatter: the text field's input filter.
// CustomCocoaWindow: the borderless window used inside a Carbon host window.
// The real names carry the plug-in's suffix (CocoaClassNames.h).

#include "MacFrameworks.h"

#include "CocoaClassNames.h"
#include "IRECT.h"

class IControl;
class IGraphicsMac;
class IParam;
class IPopupMenu;
struct IText;

// The flipped rectangle Cocoa gets for r in an editor of height h: origin
// (L, h - B - 1), size (R - L + 1, B - T + 1).
NSRect ToNSRect(int h, const IRECT& r);

// Maps a key event's key code and character to a GuiKey; -1 when the key has
// none. keyCode is a Mac virtual key code.
int GuiKeyOfKeyEvent(unsigned short keyCode, unichar character);
// The Mac virtual key code of an event's key code (GNUstep gives X11 key
// codes: they are translated for the keys mapped by code; any other key gets
// a code that maps to nothing, so its character decides).
unsigned short MacKeyCodeOf(unsigned short eventKeyCode);

@interface IGraphicsCocoa : NSView
{
  NSTimer* mTimer;
  NSTextField* mTextFieldView;
  IControl* mEdControl;
  IParam* mEdParam;
  int mPrevX;
  int mPrevY;
  IGraphicsMac* mGraphics;
  double mWheelRemainder; // wheel movement not yet a whole notch
  BOOL mLeftHeld;         // buttons held, for moves and wheel turns
  BOOL mRightHeld;
}
- (id)init;
- (id)initWithIGraphics:(IGraphicsMac*)graphics;
- (BOOL)isOpaque;
- (BOOL)acceptsFirstResponder;
- (BOOL)acceptsFirstMouse:(NSEvent*)event;
- (void)viewDidMoveToWindow;
- (void)drawRect:(NSRect)rect;
- (void)onTimer:(NSTimer*)timer;
- (void)getMouseXY:(NSEvent*)event x:(int*)px y:(int*)py;
- (void)mouseDown:(NSEvent*)event;
- (void)mouseUp:(NSEvent*)event;
- (void)mouseDragged:(NSEvent*)event;
- (void)rightMouseDown:(NSEvent*)event;
- (void)rightMouseUp:(NSEvent*)event;
- (void)rightMouseDragged:(NSEvent*)event;
- (void)mouseMoved:(NSEvent*)event;
- (void)scrollWheel:(NSEvent*)event;
- (void)keyDown:(NSEvent*)event;
- (void)killTimer;
- (BOOL)timerRunning;
- (NSTimeInterval)timerInterval;
- (void)removeFromSuperview;
- (void)controlTextDidEndEditing:(NSNotification*)notification;
- (IPopupMenu*)createIPopupMenu:(IPopupMenu*)menu:(NSRect)rect;
- (void)createTextEntry:(IControl*)
                control:(IParam*)param
                       :(const IText*)text
                       :(const char*)str
                       :(NSRect)rect;
- (void)endUserInput;
- (NSTextField*)textField;
- (NSString*)view:(NSView*)view
    stringForToolTip:(NSToolTipTag)tag
               point:(NSPoint)point
            userData:(void*)data;
- (void)registerToolTip:(const IRECT*)rect;
// The surface shown, or null once detached; detaching clears it.
- (IGraphicsMac*)graphics;
- (void)detachGraphics;
@end

@interface IGraphicsMenuRcvr : NSView
{
  NSMenuItem* nsMenuItem;
}
- (void)OnMenuSelection:(id)sender;
- (NSMenuItem*)MenuItem;
@end

@interface IGraphicsNSMenu : NSMenu
{
  IPopupMenu* mIPopupMenu;
}
- (id)initWithIPopupMenuAndReciever:(IPopupMenu*)menu:(NSView*)receiver;
- (IPopupMenu*)AssociatedIPopupMenu;
@end

@interface CocoaFormatter : NSFormatter
{
  NSCharacterSet* filterCharacterSet;
  int maxLength;
  int maxValue;
}
- (void)setAcceptableCharacterSet:(NSCharacterSet*)characterSet;
- (void)setMaximumLength:(int)length;
- (void)setMaximumValue:(int)value;
@end

@interface CustomCocoaWindow : NSWindow
- (BOOL)canBecomeKeyWindow;
@end
