#pragma once
// Stand-in for the Carbon parts of the macOS editor window, for the GNUstep
// build: a Carbon window reference and the colour picker. A "Carbon window"
// here is a window a test host makes with QvStandInCreateCarbonWindow; the
// editor wraps it as the real AppKit's initWithWindowRef: would.
// Main thread only.

typedef unsigned char Boolean;
typedef const unsigned char* ConstStr255Param; // length byte, then the text
typedef struct OpaqueWindowPtr* WindowRef;

struct Point
{
  short v;
  short h;
};

struct RGBColor
{
  unsigned short red;
  unsigned short green;
  unsigned short blue;
};

// The system colour picker: shows inColor, lets the user choose one. True,
// with outColor set, when confirmed; false, outColor untouched, when
// cancelled. where (0, 0) is the default position.
Boolean GetColor(Point where, ConstStr255Param prompt, const RGBColor* inColor, RGBColor* outColor);

@class NSWindow;

// A host's window given to the editor as a Carbon window reference.
WindowRef QvStandInCreateCarbonWindow(NSRect contentRect);
// Closes and frees it (the host's business, never the editor's).
void QvStandInDisposeCarbonWindow(WindowRef window);
// Whether the host's window is still open (not closed by anyone else).
bool QvStandInCarbonWindowIsOpen(WindowRef window);
// The Cocoa window over a Carbon window reference, retained (+1), as
// [[NSWindow alloc] initWithWindowRef:] gives it; nil for a null reference.
NSWindow* QvStandInWrapCarbonWindow(WindowRef window);
