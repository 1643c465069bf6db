#pragma once
// IGraphicsWin: the editor surface of the Windows modules, shown as a Win32
// child window ("IPlugWndClass") inside a window the host provides. A redraw
// timer collects the dirty controls and lets WM_PAINT blit the draw bitmap;
// mouse, wheel and key messages go to the surface's dispatch; an EDIT child
// serves as in-place text entry. One file per concern: the window, its
// painting, timer, resizing and resources in IGraphicsWin.cpp, input in
// IGraphicsWinInput.cpp, the text entry in IGraphicsWinTextEntry.cpp, the
// services (popup menus, dialogs, folders, addresses, clipboard, tooltips) in
// IGraphicsWinServices.cpp.
//
// Threads: everything runs on the thread that owns the host's window (the
// host's user-interface thread), one message at a time.

#include "IGraphics.h"

#include <windows.h>

class IGraphicsWin : public IGraphics
{
public:
  // What the open text entry does at the next timer tick.
  enum TextEntryState
  {
    kEntryIdle = 0,    // nothing pending; the next tick repaints around it
    kEntryFocused = 1, // the edit window has just taken the keyboard focus
    kEntryRedrawn = 2, // a tick repainted around the open edit window
    kEntryCancel = 3,  // close without applying the text
    kEntryCommit = 4   // apply the text, then close
  };

  static constexpr const char* kWindowClassName = "IPlugWndClass";
  static constexpr const char* kWindowTitle = "IPlug";
  static constexpr UINT_PTR kRedrawTimerId = 2;
  static constexpr int kTextEntryId = 0x63;
  // Tooltip texts are cut to this many characters.
  static constexpr int kMaxTooltipLength = 79;
  // Native menu ids run from 0 to this; larger menu trees are refused.
  static constexpr int kMaxMenuIds = 0xFFFF;

  IGraphicsWin(IPlugBase* plug, int width, int height, int frameRate = 0);
  ~IGraphicsWin() override;

  void SetHInstance(HINSTANCE instance) { mHInstance = instance; }
  HINSTANCE GetHInstance() const { return mHInstance; }

  // ---- Platform operations ----
  bool BlitToWindow(const IRECT& rect) override;
  void CancelTextEntry() override;
  void ResizeEditor(int width, int height) override;
  bool IsViewOpen() override { return mPlugWnd != nullptr; }
  const char* GraphicsApiName() override { return "Windows GDI"; }
  int MessageDialog(const char* text, const char* caption, int type) override;
  IPopupMenu* RunPopupMenu(IPopupMenu& menu, const IRECT& rect) override;
  void OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                     const char* initialText, IParam* param) override;
  void HostProgramPath(WDL_String& out) override;
  void PluginFolderPath(WDL_String& out) override;
  void DesktopFolderPath(WDL_String& out) override;
  void AppDataFolderPath(WDL_String& out, bool allUsers) override;
  void UserContentFolderPath(WDL_String& out) override;
  void ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                        const char* extensions) override;
  bool ChooseColorDialog(IColor& color, const char* prompt) override;
  bool LaunchUrl(const char* url, const char* caption, const char* confirmText,
                 const char* errorText) override;
  void* OpenView(void* parent) override;
  void CloseView() override;
  void* NativeView() override { return mPlugWnd; }
  // The editor window's screen rectangle less a frame of 6 on the right and
  // 23 at the bottom; all four 0 while no window exists (UI thread).
  void WindowRectLessFrame(IRECT* out);
  // Sets the editor window's text (UI thread); nothing while it is closed.
  void SetPlugWindowText(const char* text);
  bool ReadClipboardText(WDL_String& out) override;
  void HideCursor() override;
  void RevealCursor() override;
  void RefreshTooltips() override {}
  LICE_IBitmap* LoadPlatformBitmap(int resourceId, const char* fileName) override;

  // ---- Menus (numbered in one depth-first pass from next id) ----
  // Null for an empty result, a submenu that contains itself, or a tree with
  // more than kMaxMenuIds entries.
  HMENU BuildNativeMenu(IPopupMenu& menu, int& nextId);
  IPopupMenu* FindMenuOfItemId(int id, int& itemIdx, int& nextId, IPopupMenu& menu);

  // ---- Folders, tooltips, windows ----
  // The folder (with its final backslash) of the module, or of the host's
  // executable for null; "" when the path has no folder or does not fit.
  static void ModuleFolderPath(HINSTANCE module, WDL_String& out);
  void SetTooltipText(const char* text);
  void ShowHoverTooltip();
  HWND FindTopLevelWindow();
  static bool IsEmbeddedChild(HWND window);
  static void ReadWindowClassName(HWND window, WDL_String& out);

  // ---- State, for the window layer and its tests ----
  HWND GetEditWindow() const { return mParamEditWnd; }
  HWND GetTooltipWindow() const { return mTooltipWnd; }
  TextEntryState GetTextEntryState() const { return mEntryState; }
  // Redraw period in milliseconds for a frame rate: 1000 / fps, truncated.
  static UINT TimerPeriod(int frameRate);
  // Notches of a wheel message, carrying over what is left of a notch.
  int TakeWheelNotches(int delta);

  // ---- Hosts whose editor window procedure differs (Pro Tools) ----
  // For a plug-in on the RTAS interface: item messages go to the root
  // window; the host's key state (its own key numbering) gives the alt key
  // (58) and, with keys 55 and 59 held, hands a press to the host as its
  // automation shortcut, after recording the parameter under the mouse
  // (ParamUnderMouse); the redraw tick always collects the dirty area. The
  // RTAS module installs the key-state query, process-wide; without it no
  // host key is held.
  struct HostInput
  {
    bool (*keyDown)(int hostKey) = nullptr;
  };
  static void SetHostInput(const HostInput& input);

  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK TextEntryProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static BOOL CALLBACK MatchMainWindowProc(HWND hWnd, LPARAM lParam);
  static UINT_PTR CALLBACK ColorDialogHookProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

private:
  // The surface a window of ours belongs to; null before WM_CREATE and after
  // the window is forgotten.
  static IGraphicsWin* FromWindow(HWND hWnd);
  LRESULT HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT ForwardKey(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnTimer();
  void TrackPointer();
  void HideTooltip();
  bool CreateTooltipWindow();
  // Closes the text entry: restores the edit procedure, destroys the edit
  // window and its font, clears the entry fields.
  void CloseTextEntry();
  // The child window is gone (closed, or destroyed with the host's window):
  // forgets it and everything tied to it, and releases the window class.
  void ForgetWindow();
  void ReleaseWindowClass();
  IMouseState MouseStateFrom(WPARAM wParam) const;
  // Pro Tools' window procedure (IGraphicsWinHostInput.cpp).
  bool RunsInProTools() const;
  static bool HostKeyDown(int hostKey);
  // The automation shortcut: true when the press went to the host.
  bool HandPressToHost(HWND hWnd, UINT msg, WPARAM wParam, int x, int y);
  // WM_DRAWITEM / WM_MEASUREITEM sent to the root window; false elsewhere.
  bool ForwardItemMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

  HINSTANCE mHInstance = nullptr;
  HWND mPlugWnd = nullptr;
  HWND mParamEditWnd = nullptr;
  HWND mTooltipWnd = nullptr;
  IControl* mEdControl = nullptr;
  IParam* mEdParam = nullptr;
  WNDPROC mDefEditProc = nullptr;
  TextEntryState mEntryState = kEntryIdle;
  bool mShowingTooltip = false;
  int mTooltipIdx = -1;
  COLORREF* mCustomColorStorage = nullptr;
  DWORD mPID = 0;
  HWND mParentWnd = nullptr;
  HWND mMainWnd = nullptr;
  WDL_String mMainWndClassName;
  HFONT mEditFont = nullptr;
  int mWheelRemainder = 0;
  bool mForwardingKey = false;
  bool mClassHeld = false;
};
