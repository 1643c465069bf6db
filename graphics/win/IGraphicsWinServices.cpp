// IGraphicsWin services: popup menus, message boxes, file and colour dialogs,
// folders, opening addresses, the clipboard, tooltips and the host's
// top-level window. Every fixed buffer handed to Win32 is bounded, and a text
// that would not fit counts as a failure, never as a shorter result.

#include "IGraphicsWin.h"

#include "IControl.h"
#include "OpenableAddress.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wininet.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The same limit bounds the file dialog's buffers and the folder paths returned below.
constexpr int kPathBufferSize = 256; // ANSI paths of at most 255 characters

// Copies text into a fixed buffer; false (buffer emptied) when it does not fit.
bool CopyBounded(char* dest, size_t size, const char* text)
{
  // A null text counts as empty; with size 256, texts of up to 255 characters fit, so the copy
  // always carries its terminating zero.
  const size_t len = text ? std::strlen(text) : 0;
  if (len >= size)
  {
    dest[0] = 0;
    return false;
  }
  std::memcpy(dest, text ? text : "", len + 1);
  return true;
}

// Counts the entries of a menu tree and refuses trees that contain a cycle.
bool CountMenuEntries(IPopupMenu& menu, std::vector<const IPopupMenu*>& path, long& count)
{
  // path holds the menus from the root down to this one; meeting this menu on it means the tree
  // loops back into itself.
  for (const IPopupMenu* p : path)
    if (p == &menu) return false;
  count += menu.GetNumItems();
  // Ids run from 0, so kMaxMenuIds + 1 entries is the most the tree may hold; the total runs
  // across all branches and fails as soon as it passes that.
  if (count > IGraphicsWin::kMaxMenuIds + 1L) return false;
  path.push_back(&menu);
  for (int i = 0; i < menu.GetNumItems(); ++i)
  {
    IPopupMenu* sub = menu.ItemAt(i)->mSubmenu;
    if (sub && !CountMenuEntries(*sub, path, count)) return false;
  }
  // Popped on the way out, so a submenu reached from two branches is counted twice but not taken
  // for a cycle.
  path.pop_back();
  return true;
}

// Builds the file-dialog filter "*.a;*.b\0*.a;*.b\0\0" and the default
// extension from an extension list separated by spaces; false when either
// does not fit its buffer.
bool BuildFileFilter(const char* extensions, char (&filter)[256], char (&defExt)[16])
{
  // Both buffers start zeroed, so the filter ends in its double zero and an empty list leaves no
  // filter and no default extension.
  std::memset(filter, 0, sizeof filter);
  std::memset(defExt, 0, sizeof defExt);
  if (!extensions || !*extensions) return true;
  std::string pattern, first;
  const char* p = extensions;
  while (*p)
  {
    // Runs of spaces, leading and trailing, are skipped; a token ends at the next space or the end
    // of the list.
    while (*p == ' ')
      ++p;
    const char* start = p;
    while (*p && *p != ' ')
      ++p;
    // Only trailing spaces were left.
    if (p == start) break;
    if (!pattern.empty()) pattern += ';';
    pattern += "*.";
    pattern.append(start, static_cast<size_t>(p - start));
    // Example: "wav aif" gives the pattern "*.wav;*.aif" (11 characters), a 25-byte filter, and
    // the default extension "wav", the first token.
    if (first.empty()) first.assign(start, static_cast<size_t>(p - start));
  }
  // The pattern twice (description and pattern), each with its zero, and the
  // closing zero.
  if (2 * (pattern.size() + 1) + 1 > sizeof filter || first.size() >= sizeof defExt) return false;
  // The check above lets the pattern reach 126 characters: 2 * 127 + 1 = 255 bytes.
  std::memcpy(filter, pattern.c_str(), pattern.size() + 1);
  std::memcpy(filter + pattern.size() + 1, pattern.c_str(), pattern.size() + 1);
  std::memcpy(defExt, first.c_str(), first.size() + 1);
  return true;
}

} // namespace

// ---- Popup menus -------------------------------------------------------------------

HMENU IGraphicsWin::BuildNativeMenu(IPopupMenu& menu, int& nextId)
{
  // Only the outermost call starts at 0; calls for submenus arrive with nextId past their parent's
  // items and skip the check.
  if (nextId == 0)
  {
    // The whole tree is checked once, from its root: a submenu that contains
    // itself would recurse for ever; more entries than ids could not be told
    // apart in WM_COMMAND.
    std::vector<const IPopupMenu*> path;
    long count = 0;
    if (!CountMenuEntries(menu, path, count)) return nullptr;
  }
  HMENU native = CreatePopupMenu();
  if (!native) return nullptr;
  // Ids are given depth-first: a menu's own items take firstId to firstId + n - 1 before any
  // submenu is numbered, the order FindMenuOfItemId replays. Example: a root of 3 items whose item
  // 1 holds a 2-item submenu gives the root ids 0 to 2 and the submenu ids 3 and 4.
  const int firstId = nextId;
  const int n = menu.GetNumItems();
  nextId += n;
  for (int i = 0; i < n; ++i)
  {
    IPopupMenuItem* item = menu.ItemAt(i);
    // Separators and submenu entries still use up their id slot, keeping ids aligned with item
    // indices.
    if (item->GetIsSeparator())
    {
      AppendMenuA(native, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    WDL_String text;
    menu.ItemDisplayText(i, text);
    if (item->mSubmenu)
    {
      // A submenu whose native menu cannot be made is left out, its ids already taken.
      HMENU sub = BuildNativeMenu(*item->mSubmenu, nextId);
      if (sub) AppendMenuA(native, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.Get());
      continue;
    }
    UINT flags = MF_STRING;
    if (item->mFlags & kItemDisabled) flags |= MF_GRAYED;
    // Title items are shown but cannot be chosen.
    if (item->mFlags & kItemTitle) flags |= MF_DISABLED;
    if (item->mFlags & kItemChecked) flags |= MF_CHECKED;
    AppendMenuA(native, flags, static_cast<UINT_PTR>(firstId + i), text.Get());
  }
  return native;
}

IPopupMenu* IGraphicsWin::FindMenuOfItemId(int id, int& itemIdx, int& nextId, IPopupMenu& menu)
{
  const int firstId = nextId;
  const int n = menu.GetNumItems();
  nextId += n;
  // In the example, id 4 misses the root's 0 to 2 (nextId is now 3), so the search reaches item
  // 1's submenu, which covers 3 and 4 and yields item index 1.
  if (id >= firstId && id < firstId + n)
  {
    itemIdx = id - firstId;
    return &menu;
  }
  // Every submenu is walked in order even when it lacks the id, so nextId advances as it did while
  // building.
  for (int i = 0; i < n; ++i)
  {
    IPopupMenu* sub = menu.ItemAt(i)->mSubmenu;
    if (sub)
      if (IPopupMenu* found = FindMenuOfItemId(id, itemIdx, nextId, *sub)) return found;
  }
  return nullptr;
}

IPopupMenu* IGraphicsWin::RunPopupMenu(IPopupMenu& menu, const IRECT& rect)
{
  DropMouseCapture();
  if (!mPlugWnd) return nullptr;
  int nextId = 0;
  HMENU native = BuildNativeMenu(menu, nextId);
  if (!native) return nullptr;

  // The menu opens under the rectangle's bottom-left corner, converted from client to screen
  // coordinates.
  POINT p = {rect.L, rect.B};
  ClientToScreen(mPlugWnd, &p);
  IPopupMenu* result = nullptr;
  // Without TPM_RETURNCMD the choice arrives as a WM_COMMAND posted to the editor window, taken
  // from the queue here; a high word of 0 marks a menu command.
  if (TrackPopupMenu(native, TPM_LEFTBUTTON, p.x, p.y, 0, mPlugWnd, nullptr))
  {
    MSG msg;
    if (PeekMessageA(&msg, mPlugWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) && HIWORD(msg.wParam) == 0)
    {
      int itemIdx = -1;
      // Reset so the lookup numbers the tree the same way BuildNativeMenu did.
      nextId = 0;
      result = FindMenuOfItemId(LOWORD(msg.wParam), itemIdx, nextId, menu);
      if (result) result->SetChosenItemIdx(itemIdx);
    }
  }
  DestroyMenu(native); // submenus go with it
  // The area the menu covered is repainted on the next WM_PAINT.
  RECT all = {0, 0, Width(), Height()};
  if (mPlugWnd) InvalidateRect(mPlugWnd, &all, FALSE);
  return result;
}

// ---- Message box and dialogs ---------------------------------------------------------

int IGraphicsWin::MessageDialog(const char* text, const char* caption, int type)
{
  // The host's top-level window owns the box; type is passed through as MessageBox flags and the
  // pressed button's id returned.
  return MessageBoxA(FindTopLevelWindow(), text, caption, static_cast<UINT>(type));
}

void IGraphicsWin::ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                                    const char* extensions)
{
  if (!mPlugWnd)
  {
    file.Set("");
    return;
  }
  // An empty start folder falls back to the desktop.
  if (!folder.GetLength()) DesktopFolderPath(folder);

  char fileBuf[kPathBufferSize], dirBuf[kPathBufferSize], filter[256], defExt[16];
  // A start path or extension list too long for the dialog's buffers is
  // refused rather than cut: a cut path names another file.
  if (!CopyBounded(fileBuf, sizeof fileBuf, file.Get()) ||
      !CopyBounded(dirBuf, sizeof dirBuf, folder.Get()) ||
      !BuildFileFilter(extensions, filter, defExt))
  {
    file.Set("");
    return;
  }

  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = mPlugWnd;
  ofn.lpstrFile = fileBuf;
  // One less than the buffer, with the zero forced below, keeps the returned path terminated.
  ofn.nMaxFile = sizeof fileBuf - 1;
  ofn.lpstrInitialDir = dirBuf;
  if (filter[0])
  {
    ofn.lpstrFilter = filter;
    ofn.lpstrDefExt = defExt;
  }
  BOOL ok;
  // Action 1 asks for a file to save, confirming an overwrite; any other value opens an existing
  // file.
  if (action == 1)
  {
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    ok = GetSaveFileNameA(&ofn);
  }
  else
  {
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ok = GetOpenFileNameA(&ofn);
  }
  fileBuf[sizeof fileBuf - 1] = 0;
  if (!ok)
  {
    file.Set("");
    return;
  }
  file.Set(fileBuf);
  // The folder is the drive and directory of the chosen path, with its
  // final backslash.
  const char* slash = std::strrchr(fileBuf, '\\');
  // Either separator counts, whichever comes last; "C:\a\b.wav" leaves folder "C:\a\". With
  // neither, folder keeps its value.
  if (const char* fwd = std::strrchr(fileBuf, '/'))
    if (!slash || fwd > slash) slash = fwd;
  if (slash) folder.Set(fileBuf, static_cast<int>(slash - fileBuf + 1));
}

UINT_PTR CALLBACK IGraphicsWin::ColorDialogHookProc(HWND hWnd, UINT msg, WPARAM wParam,
                                                    LPARAM lParam)
{
  // The dialog passes its CHOOSECOLORA with WM_INITDIALOG; lCustData carries the prompt, which
  // becomes the title. Returning 0 leaves every message to the default dialog procedure.
  if (msg == WM_INITDIALOG && lParam)
  {
    const auto* cc = reinterpret_cast<const CHOOSECOLORA*>(lParam);
    if (cc->lCustData) SetWindowTextA(hWnd, reinterpret_cast<const char*>(cc->lCustData));
  }
  return 0;
}

bool IGraphicsWin::ChooseColorDialog(IColor& color, const char* prompt)
{
  if (!mPlugWnd) return false;
  // Sixteen custom colours, zeroed, kept for the life of the surface so they carry over between
  // dialogs; the destructor frees them.
  if (!mCustomColorStorage) mCustomColorStorage = new COLORREF[16]();
  CHOOSECOLORA cc = {};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = mPlugWnd;
  // Only red, green and blue are read and written; any other field of the colour keeps its value.
  cc.rgbResult = RGB(color.R, color.G, color.B);
  cc.lpCustColors = mCustomColorStorage;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR;
  cc.lCustData = reinterpret_cast<LPARAM>(prompt);
  cc.lpfnHook = ColorDialogHookProc;
  // Cancelling leaves the colour untouched.
  if (!ChooseColorA(&cc)) return false;
  color.R = GetRValue(cc.rgbResult);
  color.G = GetGValue(cc.rgbResult);
  color.B = GetBValue(cc.rgbResult);
  return true;
}

// ---- Folders --------------------------------------------------------------------------

void IGraphicsWin::ModuleFolderPath(HINSTANCE module, WDL_String& out)
{
  out.Set("");
  char path[kPathBufferSize] = {};
  const DWORD n = GetModuleFileNameA(module, path, sizeof path);
  if (n == 0 || n >= sizeof path) // a full buffer means the path was cut
    return;
  char* slash = std::strrchr(path, '\\');
  // A path ending in a backslash gives "". Example: "C:\Host\host.exe" gives "C:\Host\".
  if (!slash || slash[1] == 0) return;
  slash[1] = 0;
  out.Set(path);
}

void IGraphicsWin::HostProgramPath(WDL_String& out)
{
  ModuleFolderPath(nullptr, out);
}

void IGraphicsWin::PluginFolderPath(WDL_String& out)
{
  ModuleFolderPath(mHInstance, out);
}

void IGraphicsWin::DesktopFolderPath(WDL_String& out)
{
  char path[MAX_PATH + 1] = {};
  // A path of 256 characters or more yields "", matching the limit of the path buffers.
  if (SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOP, FALSE) &&
      std::strlen(path) < kPathBufferSize)
    out.Set(path);
  else
    out.Set("");
}

void IGraphicsWin::AppDataFolderPath(WDL_String& out, bool allUsers)
{
  char path[MAX_PATH + 1] = {};
  // For all users the shared application data folder, otherwise the user's local one.
  const int csidl = allUsers ? CSIDL_COMMON_APPDATA : CSIDL_LOCAL_APPDATA;
  if (SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, 0, path)) &&
      std::strlen(path) < kPathBufferSize)
    out.Set(path);
  else
    out.Set("");
}

void IGraphicsWin::UserContentFolderPath(WDL_String& out)
{
  AppDataFolderPath(out, false);
}

// ---- Addresses ------------------------------------------------------------------------

bool IGraphicsWin::LaunchUrl(const char* url, const char* caption, const char* confirmText,
                             const char* errorText)
{
  if (!IsOpenableAddress(url)) return false;
  // With a confirmation text only a Yes answer goes on; a null one opens at once.
  if (confirmText && MessageBoxA(mPlugWnd, confirmText, caption, MB_YESNO) != IDYES) return false;
  DWORD state = 0;
  // No connection, or ShellExecute returning 32 or less (its error codes), both count as failure
  // and show errorText if given.
  if (InternetGetConnectedState(&state, 0) &&
      reinterpret_cast<INT_PTR>(
          ShellExecuteA(mPlugWnd, "open", url, nullptr, nullptr, SW_SHOWNORMAL)) > 32)
    return true;
  if (errorText) MessageBoxA(mPlugWnd, errorText, caption, MB_OK);
  return false;
}

// ---- Clipboard ------------------------------------------------------------------------

bool IGraphicsWin::ReadClipboardText(WDL_String& out)
{
  out.Set("");
  // Once the clipboard is open, every path below reaches CloseClipboard.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(mPlugWnd)) return false;
  bool ok = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
  {
    const SIZE_T bytes = GlobalSize(data);
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data)))
    {
      // The text ends at its zero or at the end of the block, whichever
      // comes first: the data may lack its terminator.
      const size_t maxChars = bytes / sizeof(wchar_t);
      size_t len = 0;
      while (len < maxChars && wide[len])
        ++len;
      // A UTF-16 unit yields at most four UTF-8 bytes, so this bound keeps both the length and the
      // converted size within int.
      if (len <= 0x7fffffff / 4)
      {
        const int wlen = static_cast<int>(len);
        const int need =
            wlen ? WideCharToMultiByte(CP_UTF8, 0, wide, wlen, nullptr, 0, nullptr, nullptr) : 0;
        // An empty text succeeds with "", the vector holding just its zero.
        if (wlen == 0 || need > 0)
        {
          std::vector<char> utf8(static_cast<size_t>(need) + 1, 0);
          if (wlen == 0 || WideCharToMultiByte(CP_UTF8, 0, wide, wlen, utf8.data(), need, nullptr,
                                               nullptr) == need)
          {
            out.Set(utf8.data());
            ok = true;
          }
        }
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return ok;
}

// ---- Tooltips ---------------------------------------------------------------------------

bool IGraphicsWin::CreateTooltipWindow()
{
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
  if (!InitCommonControlsEx(&icc)) return false;
  mTooltipWnd = CreateWindowExA(
      0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mPlugWnd, nullptr, mHInstance, nullptr);
  if (!mTooltipWnd) return false;
  // Topmost so the tip shows above the host's windows.
  SetWindowPos(mTooltipWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TTTOOLINFOA ti = {};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  // The tool is the whole editor window, its handle as id, and the tooltip subclasses it to see
  // its mouse messages itself.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = mPlugWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(mPlugWnd);
  ti.lpszText = const_cast<char*>("");
  // If the tool cannot be added the tooltip window goes too, and OpenView then turns tooltips off.
  if (!SendMessageA(mTooltipWnd, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)))
  {
    DestroyWindow(mTooltipWnd);
    mTooltipWnd = nullptr;
    return false;
  }
  return true;
}

void IGraphicsWin::SetTooltipText(const char* text)
{
  if (!mTooltipWnd) return;
  // Longer texts are cut, not refused: a tooltip is only a hint.
  char buf[kMaxTooltipLength + 1] = {};
  // A null text leaves the buffer empty, which HideTooltip uses to clear the tip.
  if (text) std::snprintf(buf, sizeof buf, "%s", text);
  TTTOOLINFOA ti = {};
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.hwnd = mPlugWnd;
  ti.uId = reinterpret_cast<UINT_PTR>(mPlugWnd);
  ti.lpszText = buf;
  SendMessageA(mTooltipWnd, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void IGraphicsWin::ShowHoverTooltip()
{
  // mTooltipIdx is the hovered control recorded by TrackPointer when it asked for WM_MOUSEHOVER; a
  // control without a tip shows nothing and the flag stays false.
  IControl* c = GetControl(mTooltipIdx);
  const char* tip = c ? c->GetTooltip() : nullptr;
  if (!tip) return;
  SetTooltipText(tip);
  mShowingTooltip = true;
}

void IGraphicsWin::HideTooltip()
{
  if (!mShowingTooltip) return;
  SetTooltipText(nullptr);
  mShowingTooltip = false;
}

// ---- The host's top-level window --------------------------------------------------------

BOOL CALLBACK IGraphicsWin::MatchMainWindowProc(HWND hWnd, LPARAM lParam)
{
  auto* self = reinterpret_cast<IGraphicsWin*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  // TRUE continues the enumeration; only a window of this process with the remembered class name
  // matches, and FALSE stops at the first.
  if (pid != self->mPID) return TRUE;
  WDL_String name;
  ReadWindowClassName(hWnd, name);
  if (std::strcmp(name.Get(), self->mMainWndClassName.Get()) != 0) return TRUE;
  self->mMainWnd = hWnd;
  return FALSE;
}

HWND IGraphicsWin::FindTopLevelWindow()
{
  if (mMainWnd && !IsWindow(mMainWnd)) mMainWnd = nullptr; // died since it was cached
  if (mMainWnd) return mMainWnd;
  // First choice: the root of the host's parent chain, whose class name is kept for later
  // searches.
  if (mParentWnd && IsWindow(mParentWnd))
  {
    HWND w = mParentWnd;
    while (HWND up = GetParent(w))
      w = up;
    mMainWnd = w;
    ReadWindowClassName(w, mMainWndClassName);
    return mMainWnd;
  }
  // After ForgetWindow clears the cached window, the remembered class name still lets a top-level
  // window of this process be found; with no name yet the result is null.
  if (mMainWndClassName.GetLength())
  {
    mPID = GetCurrentProcessId();
    EnumWindows(MatchMainWindowProc, reinterpret_cast<LPARAM>(this));
  }
  return mMainWnd;
}

bool IGraphicsWin::IsEmbeddedChild(HWND window)
{
  // ResizeEditor grows only parents that pass this: child windows that are not MDI children.
  return window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) &&
         !(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_MDICHILD);
}

void IGraphicsWin::ReadWindowClassName(HWND window, WDL_String& out)
{
  char name[128] = {};
  // A failed lookup yields ""; the buffer holds at most 127 characters.
  if (GetClassNameA(window, name, sizeof name) <= 0) name[0] = 0;
  out.Set(name);
}
