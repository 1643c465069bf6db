// CoreFoundation stand-in over GNUstep's Foundation and AppKit (see
// qv_macos/CoreFoundation.h). Strings are NSStrings, so AppKit takes them.
#import <AppKit/AppKit.h>

#include "qv_macos/CoreFoundation.h"
#include "StandInState.h"

#include <cstdio>
#include <cstdlib>

struct __CFAllocator
{
  int unused;
};
namespace
{
const __CFAllocator sNullAllocator = {0};

std::string Utf8(CFStringRef s)
{
  const char* text = s ? [(NSString*)s UTF8String] : nullptr;
  return text ? text : "";
}
} // namespace
const CFAllocatorRef kCFAllocatorNull = &sNullAllocator;

CFStringRef CFStringCreateWithCStringNoCopy(CFAllocatorRef alloc, const char* text,
                                            CFStringEncoding encoding,
                                            CFAllocatorRef contentsDeallocator)
{
  if (!text || encoding != kCFStringEncodingUTF8) return nullptr;
  NSString* s = [[NSString alloc] initWithUTF8String:text];
  return (CFStringRef)s; // nil for text that is not UTF-8
}

CFTypeRef CFRetain(CFTypeRef object)
{
  if (!object)
  {
    std::fprintf(stderr, "CFRetain(NULL)\n");
    std::abort();
  }
  return [(id)object retain];
}

void CFRelease(CFTypeRef object)
{
  if (!object)
  {
    std::fprintf(stderr, "CFRelease(NULL)\n");
    std::abort();
  }
  [(id)object release];
}

SInt32 CFUserNotificationDisplayAlert(CFTimeInterval timeout, CFOptionFlags flags, CFURLRef iconURL,
                                      CFURLRef soundURL, CFURLRef localizationURL,
                                      CFStringRef alertHeader, CFStringRef alertMessage,
                                      CFStringRef defaultButtonTitle,
                                      CFStringRef alternateButtonTitle,
                                      CFStringRef otherButtonTitle, CFOptionFlags* responseFlags)
{
  const std::string defaultTitle = defaultButtonTitle ? Utf8(defaultButtonTitle) : "OK";
  int response = kCFUserNotificationCancelResponse;
  if (QvStandInAlertResponder responder = qvmacos::State().alertResponder)
  {
    response = responder(Utf8(alertHeader), Utf8(alertMessage), defaultTitle,
                         Utf8(alternateButtonTitle), Utf8(otherButtonTitle));
  }
  else
  {
    NSString* def = [NSString stringWithUTF8String:defaultTitle.c_str()];
    const NSInteger pressed = NSRunAlertPanel(
        alertHeader ? (NSString*)alertHeader : @"", @"%@", def, (NSString*)alternateButtonTitle,
        (NSString*)otherButtonTitle, alertMessage ? (NSString*)alertMessage : @"");
    if (pressed == NSAlertDefaultReturn)
      response = kCFUserNotificationDefaultResponse;
    else if (pressed == NSAlertAlternateReturn)
      response = kCFUserNotificationAlternateResponse;
    else if (pressed == NSAlertOtherReturn)
      response = kCFUserNotificationOtherResponse;
  }
  if (responseFlags) *responseFlags = (CFOptionFlags)response;
  return 0;
}

void QvStandInSetAlertResponder(QvStandInAlertResponder responder)
{
  qvmacos::State().alertResponder = responder;
}
