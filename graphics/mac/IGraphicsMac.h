#pragma once
// IGraphicsMac: the editor surface of the macOS bundle, IGraphics bound to
// Cocoa. It owns one editor view (IGraphicsCocoa, see IGraphicsCocoa.h),
// copies the painted draw bitmap into it, and carries out every platform
// operation of IGraphics: text entry and popup menus (through the view),
// alerts, file and colour dialogs, folders, addresses, clipboard, pointer
// hiding, tooltips, PNG images from the plug-in bundle and embedding in a
// Carbon host window. Host user-interface (main) thread only.
//
// The same sources build for macOS and, with QV_GNUSTEP, against GNUstep on
// Linux, where platform/macos stands in for the Apple frameworks that are
// missing there.

#include "CocoaClassNames.h"
#include "IGraphics.h"
#include "WDL_HeapBuf.h"
#include "WDL_String.h"

struct CGColorSpace;
#ifdef __OBJC__
@class IGraphicsCocoa;
@class NSWindow;
@class NSString;
#else
typedef struct objc_object IGraphicsCocoa;
typedef struct objc_object NSWindow;
#endif

// The bundle of the effect's editor images.
constexpr const char* kMacBundleIdentifier = "com.Quabel.vst3.QuabelVexmira";

class IGraphicsMac : public IGraphics
{
public:
  IGraphicsMac(IPlugBase* plug, int width, int height, int frameRate = 0);
  ~IGraphicsMac() override;

  // ---- Platform operations ----
  bool BlitToWindow(const IRECT& rect) override;
  bool ComputeTextRect(IText& text, const char* str, IRECT& rect) override;
  void CancelTextEntry() override;
  void ResizeEditor(int width, int height) override;
  bool IsViewOpen() override { return mCocoaView != nullptr; }
  const char* GraphicsApiName() override { return "Cocoa GUI"; }
  // Answers the Windows layer's codes for the same buttons: OK 1, Cancel 2,
  // Yes 6, No 7.
  int MessageDialog(const char* text, const char* caption, int type) override;
  IPopupMenu* RunPopupMenu(IPopupMenu& menu, const IRECT& rect) override;
  void OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                     const char* initialText, IParam* param) override;
  // The host application's executable.
  void HostProgramPath(WDL_String& out) override;
  // The folder holding the plug-in bundle, with a trailing "/".
  void PluginFolderPath(WDL_String& out) override;
  void DesktopFolderPath(WDL_String& out) override;
  void AppDataFolderPath(WDL_String& out, bool allUsers) override;
  void UserContentFolderPath(WDL_String& out) override;
  void ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                        const char* extensions) override;
  // False when the user cancels (the colour is then unchanged).
  bool ChooseColorDialog(IColor& color, const char* prompt) override;
  // Opens http, https and mailto addresses only.
  bool LaunchUrl(const char* url, const char* caption, const char* confirmText,
                 const char* errorText) override;
  void* OpenView(void* parent) override;
  void AttachToHostWindow(void* hostWindow) override;
  void DetachFromHostWindow() override;
  void CloseView() override;
  void* NativeView() override { return mCocoaView; }
  bool ReadClipboardText(WDL_String& out) override;
  void HideCursor() override;
  void RevealCursor() override;
  void RefreshTooltips() override;
  LICE_IBitmap* LoadPlatformBitmap(int resourceId, const char* fileName) override;

  // ---- macOS helpers ----
  void SetBundleIdentifier(const char* identifier) { mBundleIdentifier.Set(identifier); }
  const char* GetBundleIdentifier() const { return mBundleIdentifier.Get(); }
  // A PNG resource of the bundle with that identifier, by file name (the last
  // path component without its extension, which must be png in any case).
  static LICE_IBitmap* LoadPngFromBundle(const char* bundleIdentifier, const char* fileName);
  // The Cocoa window around a Carbon host window while embedded, else null.
  NSWindow* CarbonHostWindow() const { return mCarbonHostWindow; }
  // The colour space of the blits, null before the first blit.
  CGColorSpace* DisplayColorSpace() const { return mDisplayColorSpace; }
  // The doubled-pixel buffer of the Retina blit.
  const WDL_HeapBuf& DoubledPixels() const { return mDoubledPixels; }

  // ---- Operating-system version ----
  // The version as 0xMMmr... hex digits of "major.minor[.patch]" (10.9.5
  // gives 0x1095, 10.7 gives 0x1070, 10.10 gives 0x10100); 0 when the text
  // is not a version.
  static unsigned ParseSystemVersion(const char* productVersion);
  // The file the version is read from (SystemVersion.plist); settable before
  // the first use, for systems that keep it elsewhere and for tests.
  static void SetSystemVersionPlistPath(const char* path);
  // Probed once per process; 0 when the file or its key cannot be read.
  static unsigned CachedSystemVersion();
  static unsigned GetUserOSVersion();
  // The blits' colour space for a system version: the main display's from
  // 0x1070 on (when it has one), device RGB before. +1 reference.
  static CGColorSpace* CreateBlitColorSpace(unsigned systemVersion);

  // ---- Doubled-pixel (Retina) blit ----
  // Row span in pixels of a doubled image of width w: 2w rounded up to a
  // multiple of 4.
  static int DoubledRowSpan(int width) { return (2 * width + 3) & ~3; }
  // Writes every pixel of the w x h image src (row span srcSpan) into the
  // four pixels (2x, 2y) .. (2x+1, 2y+1) of dst (row span dstSpan).
  static void DoublePixels(const unsigned* src, int w, int h, int srcSpan, unsigned* dst,
                           int dstSpan);

private:
  IGraphicsCocoa* mCocoaView = nullptr;
  WDL_String mBundleIdentifier{128};
  CGColorSpace* mDisplayColorSpace = nullptr;
  WDL_HeapBuf mDoubledPixels{4096};
  NSWindow* mCarbonHostWindow = nullptr;
  NSWindow* mCarbonChildWindow = nullptr;
};

// The effect's surface: an IGraphicsMac that finds its images in the bundle
// kMacBundleIdentifier.
IGraphicsMac* CreateEditorSurface(IPlugBase* plug, int width, int height, int frameRate);
