// AppKit additions of the stand-in layer (see qv_macos/AppKitExtras.h).
#import <AppKit/AppKit.h>

#include "qv_macos/AppKitExtras.h"

BOOL NSApplicationLoad(void)
{
  [NSApplication sharedApplication];
  return YES;
}
