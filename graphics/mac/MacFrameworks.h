#pragma once
// The Apple frameworks of the macOS window layer: the real ones on macOS; on
// Linux (QV_GNUSTEP) GNUstep's AppKit and our stand-ins (platform/macos) for
// CoreGraphics, CoreFoundation, Carbon and libdispatch.

#ifdef QV_GNUSTEP
#import <AppKit/AppKit.h>
#include "qv_macos/AppKitExtras.h"
#include "qv_macos/Carbon.h"
#include "qv_macos/CoreFoundation.h"
#include "qv_macos/CoreGraphics.h"
#include "qv_macos/Dispatch.h"
#else
#import <Cocoa/Cocoa.h>
#include <Carbon/Carbon.h>
#include <dispatch/dispatch.h>
#endif
