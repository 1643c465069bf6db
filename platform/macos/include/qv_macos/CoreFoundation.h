#pragma once
// Stand-in for the few CoreFoundation calls of the macOS editor window, for
// the GNUstep build: strings (backed by NSString, so they can be handed to
// AppKit like the real toll-free bridged ones), CFRelease, the bundle
// reference handed to bundleEntry, and the blocking user-notification alert.
// Main thread only.

#include <cstdint>

typedef const void* CFTypeRef;
typedef const struct __CFString* CFStringRef;
typedef const struct __CFAllocator* CFAllocatorRef;
typedef const struct __CFURL* CFURLRef;
typedef struct __CFBundle* CFBundleRef;
typedef uint32_t CFStringEncoding;
typedef unsigned long CFOptionFlags;
typedef double CFTimeInterval;
typedef int32_t SInt32;

#define kCFAllocatorDefault ((CFAllocatorRef) nullptr)
extern const CFAllocatorRef kCFAllocatorNull;

enum
{
  kCFStringEncodingUTF8 = 0x08000100
};

// Null when the text is null or not valid in the encoding.
CFStringRef CFStringCreateWithCStringNoCopy(CFAllocatorRef alloc, const char* text,
                                            CFStringEncoding encoding,
                                            CFAllocatorRef contentsDeallocator);
CFTypeRef CFRetain(CFTypeRef object);
// Like the real one, releasing null is a programming error: it aborts.
void CFRelease(CFTypeRef object);

enum
{
  kCFUserNotificationStopAlertLevel = 0,
  kCFUserNotificationNoteAlertLevel = 1,
  kCFUserNotificationCautionAlertLevel = 2,
  kCFUserNotificationPlainAlertLevel = 3
};
enum
{
  kCFUserNotificationDefaultResponse = 0,
  kCFUserNotificationAlternateResponse = 1,
  kCFUserNotificationOtherResponse = 2,
  kCFUserNotificationCancelResponse = 3
};

// Shows a modal alert and waits for a button. A null default button title
// shows "OK"; null alternate and other titles show no such button. The
// pressed button's position is stored in responseFlags. 0 when shown.
SInt32 CFUserNotificationDisplayAlert(CFTimeInterval timeout, CFOptionFlags flags, CFURLRef iconURL,
                                      CFURLRef soundURL, CFURLRef localizationURL,
                                      CFStringRef alertHeader, CFStringRef alertMessage,
                                      CFStringRef defaultButtonTitle,
                                      CFStringRef alternateButtonTitle,
                                      CFStringRef otherButtonTitle, CFOptionFlags* responseFlags);
