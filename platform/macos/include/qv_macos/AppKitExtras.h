#pragma once
// Stand-in for what the macOS editor window takes from AppKit and GNUstep's
// AppKit lacks or does differently: NSApplicationLoad, and a CoreGraphics
// port over the current graphics context (GNUstep's graphicsPort is nil).
// Main thread only.

// Makes Cocoa usable in a program that is not a Cocoa application; YES.
BOOL NSApplicationLoad(void);

// The CoreGraphics port of [NSGraphicsContext currentContext]; null when
// there is no current context. Valid until the next call; not to be freed.
CGContextRef QvStandInCurrentPort();
