#pragma once
// IGraphicsHeadless: the editor surface without a window, for Linux. It
// paints into its memory draw bitmap like every surface and records what it
// would hand a window: blitted rectangles, popup menus, text-entry requests,
// message boxes and URLs. Tests drive it as a window layer would (timer
// ticks, mouse events, committing a text entry); the editor-render tool
// saves its draw bitmap as a PNG file. Images are read from PNG files under
// a resource root (the source tree unless told otherwise).
// User-interface thread, like every surface.

#include "IGraphics.h"

#include <string>
#include <vector>

class IGraphicsHeadless : public IGraphics
{
public:
  // A popup menu as the surface was asked to show it.
  struct PopupRecord
  {
    std::vector<std::string> texts; // shown texts, with their number prefix
    std::vector<int> flags;
    IRECT rect;
  };

  // An open (or last opened) text entry.
  struct TextEntryRecord
  {
    IControl* control = nullptr;
    IParam* param = nullptr;
    IRECT rect;
    std::string initialText;
    IText text;
  };

  IGraphicsHeadless(IPlugBase* plug, int width, int height, int frameRate = 0);
  ~IGraphicsHeadless() override;

  // Folder the image file names are relative to; process-wide. Set it before
  // an editor loads its images.
  static void SetResourceRoot(const char* folder);
  static std::string ResourceRoot();

  // ---- Platform operations ----
  bool BlitToWindow(const IRECT& rect) override;
  void CancelTextEntry() override;
  const char* GraphicsApiName() override { return "Headless"; }
  int MessageDialog(const char* text, const char* caption, int type) override;
  IPopupMenu* RunPopupMenu(IPopupMenu& menu, const IRECT& rect) override;
  void OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                     const char* initialText, IParam* param) override;
  void HostProgramPath(WDL_String& out) override { out.Set(""); }
  void PluginFolderPath(WDL_String& out) override { out.Set(ResourceRoot().c_str()); }
  void DesktopFolderPath(WDL_String& out) override { out.Set(""); }
  void AppDataFolderPath(WDL_String& out, bool allUsers) override { out.Set(""); }
  void UserContentFolderPath(WDL_String& out) override { out.Set(""); }
  // Records the request and answers with the file set by SetNextChosenFile
  // ("" when none: the dialog was cancelled), used once.
  void ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                        const char* extensions) override;
  bool ChooseColorDialog(IColor& color, const char* prompt) override { return false; }
  bool LaunchUrl(const char* url, const char* caption, const char* confirmText,
                 const char* errorText) override;
  void* OpenView(void* parent) override;
  void CloseView() override;
  void* NativeView() override { return mViewOpen ? this : nullptr; }
  bool ReadClipboardText(WDL_String& out) override;
  void RefreshTooltips() override {}
  LICE_IBitmap* LoadPlatformBitmap(int resourceId, const char* fileName) override;

  // ---- What a window layer does ----
  // One redraw-timer tick: collects the dirty rectangle and paints it.
  // Returns whether anything was painted.
  bool Tick();
  // Repaints the whole editor (every control, background first).
  bool PaintAll();
  // The user confirms the open text entry with text: applied to its
  // parameter, or handed to the control when it was opened without one. The
  // text is cut to the control's text-entry length, as the field would.
  // False when no entry is open.
  bool CommitTextEntry(const char* text);
  bool TextEntryOpen() const { return mEntryOpen; }
  const TextEntryRecord& LastTextEntry() const { return mEntry; }

  // The item the next popup menu returns (-1: dismissed), used once.
  void SetNextPopupChoice(int index) { mNextPopupChoice = index; }
  const std::vector<PopupRecord>& Popups() const { return mPopups; }
  const std::vector<IRECT>& Blits() const { return mBlits; }
  void ClearRecords();
  int CancelledTextEntries() const { return mCancelledEntries; }
  void SetClipboardText(const char* text) { mClipboard = text ? text : ""; }
  void SetMessageDialogAnswer(int answer) { mDialogAnswer = answer; }
  const std::vector<std::string>& Messages() const { return mMessages; }
  const std::vector<std::string>& Urls() const { return mUrls; }
  // What LaunchUrl answers (false until set: no browser here).
  void SetLaunchUrlAnswer(bool opened) { mLaunchUrlAnswer = opened; }
  // A file dialog as the surface was asked to show it.
  struct FileDialogRecord
  {
    int action;
    std::string folder;
    std::string extensions;
  };
  const std::vector<FileDialogRecord>& FileDialogs() const { return mFileDialogs; }
  void SetNextChosenFile(const char* path) { mNextChosenFile = path ? path : ""; }

  // Writes the draw bitmap to a PNG file (8-bit RGBA); false on failure.
  bool SavePNG(const char* path) const;

private:
  bool mViewOpen = false;
  bool mEntryOpen = false;
  TextEntryRecord mEntry;
  int mCancelledEntries = 0;
  int mNextPopupChoice = -1;
  int mDialogAnswer = 1;
  std::string mClipboard;
  std::vector<PopupRecord> mPopups;
  std::vector<IRECT> mBlits;
  std::vector<std::string> mMessages;
  std::vector<std::string> mUrls;
  bool mLaunchUrlAnswer = false;
  std::vector<FileDialogRecord> mFileDialogs;
  std::string mNextChosenFile;
};
