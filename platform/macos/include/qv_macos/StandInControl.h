#pragma once
// Test controls of the platform stand-in layer (GNUstep build only): they let
// a test play the display and the user where the stand-ins would otherwise
// ask a real one, and report what the stand-ins were asked to do.
// Main thread only.

#include <cstddef>
#include <string>

typedef struct CGColorSpace* CGColorSpaceRef;

// Device pixels per user-space unit of every port (CGContextConvertSizeToDeviceSpace);
// 0 (the default) takes the window's backing scale factor.
void QvStandInSetDeviceScale(double scale);

// The last image drawn with CGContextDrawImage.
struct QvStandInDrawRecord
{
  int draws = 0;    // images drawn so far
  size_t width = 0; // of the last image
  size_t height = 0;
  size_t bytesPerRow = 0;
  double rectWidth = 0; // the rectangle it was drawn into
  double rectHeight = 0;
  bool copiedOpaque = false; // drawn from an opaque copy (first byte skipped)
};
QvStandInDrawRecord QvStandInLastDraw();

// Colour spaces: 1 device RGB, 2 the display's; 0 for null.
int QvStandInColorSpaceKind(CGColorSpaceRef space);
// Colour spaces and data providers alive now (each one made and not yet
// released); data-provider release callbacks run so far.
int QvStandInLiveColorSpaces();
int QvStandInLiveDataProviders();
int QvStandInProviderReleaseCallbacks();

// Answers alerts instead of a user: gets the header, the message and the
// three button titles ("" for none) and returns the pressed button's
// position (kCFUserNotification...Response). Null shows real alerts.
typedef int (*QvStandInAlertResponder)(const std::string& header, const std::string& message,
                                       const std::string& defaultButton,
                                       const std::string& alternateButton,
                                       const std::string& otherButton);
void QvStandInSetAlertResponder(QvStandInAlertResponder responder);

// Answers the colour picker instead of a user: gets the prompt and the
// incoming colour (16-bit components); true with *out set to confirm, false
// to cancel. Null shows the real colour panel.
typedef bool (*QvStandInColorResponder)(const std::string& prompt, const unsigned short in[3],
                                        unsigned short out[3]);
void QvStandInSetColorResponder(QvStandInColorResponder responder);

// Whether the pointer is hidden through CGDisplayHideCursor, and where
// CGDisplayMoveCursorToPoint last moved it (top-left display coordinates).
bool QvStandInCursorHidden();
bool QvStandInLastCursorMove(double& x, double& y);
