// IGraphicsWin: the child window, its redraw timer, input, in-place text
// entry, blit, resizing, pointer hiding and PNG resources.

#include "IGraphicsWin.h"

#include "IControl.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "lice/lice.h"

#include <windowsx.h>

#include <cctype>
#include <cstring>

namespace
{
// How many editor windows of this module exist (the class is registered
// while there is one) and the frame rate handed to the window being created.
// Touched only on the user-interface thread.
int sWndClassRefs = 0;
double sFPS = 0.0;

COLORREF ToColorRef(const IColor& c) { return RGB(c.R, c.G, c.B); }

IGraphicsWin* FromWindow(HWND hWnd)
{
  return reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

// Win32 virtual key to editor key; -1 for keys the editor does not use.
int MapKey(WPARAM vk)
{
  switch (vk)
  {
  case VK_SPACE: return kKeySpace;
  case VK_UP: return kKeyUp;
  case VK_DOWN: return kKeyDown;
  case VK_LEFT: return kKeyLeft;
  case VK_RIGHT: return kKeyRight;
  default: break;
  }
  if (vk >= '0' && vk <= '9')
    return kKey0 + static_cast<int>(vk - '0');
  if (vk >= 'A' && vk <= 'Z')
    return kKeyA + static_cast<int>(vk - 'A');
  return -1;
}
} // namespace

IGraphicsWin::IGraphicsWin(IPlugBase* plug, int width, int height, int frameRate)
  : IGraphics(plug, width, height, frameRate), mMainWndClassName(128)
{
}

IGraphicsWin::~IGraphicsWin()
{
  CloseView();
  ReleaseWindowClass();
  delete[] mCustomColorStorage;
}

UINT IGraphicsWin::TimerPeriod(int frameRate)
{
  const double fps = frameRate > 0 ? frameRate : kDefaultFPS;
  return static_cast<UINT>(1000.0 / fps);
}

int IGraphicsWin::TakeWheelNotches(int delta)
{
  // Fine-grained wheels and touch pads send parts of a notch; they add up.
  mWheelRemainder += delta;
  const int notches = mWheelRemainder / WHEEL_DELTA;
  mWheelRemainder -= notches * WHEEL_DELTA;
  return notches;
}

// ---- Opening and closing -----------------------------------------------------

void* IGraphicsWin::OpenView(void* parent)
{
  mParentWnd = static_cast<HWND>(parent);
  int x = 0, y = 0, w = Width(), h = Height();
  if (mPlugWnd)
  {
    // Reopened without a close: keep the place and size of the window. The
    // place is taken in the old parent's client coordinates, where a child
    // window is placed (its window rectangle would add the frame each time).
    RECT cr = {};
    GetWindowRect(mPlugWnd, &cr);
    POINT origin = {cr.left, cr.top};
    MapWindowPoints(HWND_DESKTOP, GetParent(mPlugWnd), &origin, 1);
    x = origin.x;
    y = origin.y;
    w = cr.right - cr.left;
    h = cr.bottom - cr.top;
    CloseView();
  }

  ReleaseWindowClass(); // held still when the host destroyed the last window
  if (sWndClassRefs++ == 0)
  {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = mHInstance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    RegisterClassA(&wc);
  }
  mClassHeld = true;
  sFPS = FPS();

  // WS_CLIPCHILDREN: the editor's blit never paints over the text entry.
  mPlugWnd = CreateWindowExA(0, kWindowClassName, kWindowTitle,
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, w, h, mParentWnd,
                             nullptr, mHInstance, this);
  if (!mPlugWnd)
  {
    ReleaseWindowClass();
    return nullptr;
  }
  for (int i = 0; i < NControls(); ++i)
    GetControl(i)->MarkDirty(false);
  if (TooltipsEnabled() && !CreateTooltipWindow())
    EnableTooltips(false);
  return mPlugWnd;
}

void IGraphicsWin::ReleaseWindowClass()
{
  if (!mClassHeld)
    return;
  mClassHeld = false;
  if (--sWndClassRefs == 0)
    UnregisterClassA(kWindowClassName, mHInstance);
}

void IGraphicsWin::CloseView()
{
  if (!mPlugWnd)
    return;
  HWND wnd = mPlugWnd;
  // DestroyWindow sends WM_DESTROY, which forgets the window (ForgetWindow).
  DestroyWindow(wnd);
  if (mPlugWnd == wnd)
    ForgetWindow();
  // The class can go only once its last window is gone. When the host
  // destroys the window with its own, the class is released at the next
  // open or with the surface.
  ReleaseWindowClass();
}

void IGraphicsWin::ForgetWindow()
{
  if (mTooltipWnd)
  {
    DestroyWindow(mTooltipWnd);
    mTooltipWnd = nullptr;
  }
  mShowingTooltip = false;
  mTooltipIdx = -1;
  // An open entry is discarded, its text not applied.
  if (mParamEditWnd)
    CloseTextEntry();
  mEntryState = kEntryIdle;
  if (mPlugWnd)
  {
    KillTimer(mPlugWnd, kRedrawTimerId);
    SetWindowLongPtrA(mPlugWnd, GWLP_USERDATA, 0);
  }
  mPlugWnd = nullptr;
  mMainWnd = nullptr; // the cached top-level window may belong to another host window next time
  mWheelRemainder = 0;
}

void IGraphicsWin::CloseTextEntry()
{
  if (mParamEditWnd)
  {
    if (mDefEditProc)
      SetWindowLongPtrA(mParamEditWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mDefEditProc));
    DestroyWindow(mParamEditWnd);
  }
  if (mEditFont)
    DeleteObject(mEditFont);
  mEditFont = nullptr;
  mParamEditWnd = nullptr;
  mEdParam = nullptr;
  mEdControl = nullptr;
  mDefEditProc = nullptr;
  mEntryState = kEntryIdle;
}

// ---- Painting --------------------------------------------------------------------

bool IGraphicsWin::BlitToWindow(const IRECT& rect)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(mPlugWnd, &ps);
  HDC src = mDrawBitmap ? static_cast<HDC>(mDrawBitmap->getDC()) : nullptr;
  if (dc && src)
    BitBlt(dc, rect.L, rect.T, rect.W(), rect.H(), src, rect.L, rect.T, SRCCOPY);
  EndPaint(mPlugWnd, &ps);
  return true;
}

void IGraphicsWin::OnTimer()
{
  if (mParamEditWnd && mEntryState != kEntryIdle)
  {
    if (mEntryState == kEntryCommit)
    {
      char text[32] = {};
      SendMessageA(mParamEditWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
      text[sizeof text - 1] = 0;
      IControl* control = mEdControl;
      IParam* param = mEdParam;
      CloseTextEntry();
      if (param)
        ApplyEnteredText(control, param, text);
      else if (control)
        control->AcceptEnteredText(text);
    }
    else if (mEntryState == kEntryCancel)
    {
      CloseTextEntry();
    }
    else
    {
      mEntryState = kEntryIdle;
    }
    return;
  }

  IRECT r;
  if (mShowControlBounds)
    r = GetPaintRect();
  else if (!CollectDirtyRect(r))
    return;
  RECT wr = {r.L, r.T, r.R, r.B};
  InvalidateRect(mPlugWnd, &wr, FALSE);
  if (mParamEditWnd && mEdControl)
  {
    const IRECT& er = mEdControl->GetRECT();
    RECT vr = {er.L, er.T, er.R, er.B};
    ValidateRect(mPlugWnd, &vr);
    UpdateWindow(mPlugWnd);
    mEntryState = kEntryRedrawn;
  }
  else
  {
    UpdateWindow(mPlugWnd);
  }
}

// ---- Window procedure ------------------------------------------------------------

IMouseState IGraphicsWin::MouseStateFrom(WPARAM wParam) const
{
  return IMouseState((wParam & MK_LBUTTON) != 0, (wParam & MK_RBUTTON) != 0,
                     (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0,
                     GetKeyState(VK_MENU) < 0);
}

LRESULT CALLBACK IGraphicsWin::WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_CREATE)
  {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    SetTimer(hWnd, kRedrawTimerId, TimerPeriod(static_cast<int>(sFPS)), nullptr);
    SetFocus(hWnd);
    return 0;
  }
  IGraphicsWin* self = FromWindow(hWnd);
  if (!self || self->mPlugWnd != hWnd)
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  return self->HandleMessage(hWnd, msg, wParam, lParam);
}

LRESULT IGraphicsWin::HandleMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_DESTROY)
  {
    // Closed by us, or destroyed with the host's window before a close.
    ForgetWindow();
    return 0;
  }
  // A release still ends the press that opened the entry: the host was told
  // that an edit began, and must hear that it ended.
  const bool release = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
  if (mParamEditWnd && mEntryState == kEntryFocused && !release)
  {
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
    {
      mEntryState = kEntryCancel;
      return 0;
    }
    if (msg == WM_PAINT)
      ValidateRect(hWnd, nullptr); // nothing repaints now, but the window must not ask again
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }

  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (msg)
  {
  case WM_SETFOCUS:
  case WM_KILLFOCUS: return 0;

  case WM_PAINT:
  {
    RECT r;
    if (GetUpdateRect(hWnd, &r, FALSE) && NControls() > 0)
      PaintRect(IRECT(r.left, r.top, r.right, r.bottom)); // the blit validates it
    // Whatever was painted, the update region is validated, or Windows
    // would send WM_PAINT again at once, for ever.
    ValidateRect(hWnd, nullptr);
    return 0;
  }

  case WM_CLOSE: CloseView(); return 0;

  case WM_TIMER:
    if (wParam == kRedrawTimerId)
      OnTimer();
    return 0;

  case WM_KEYDOWN:
  {
    const int key = MapKey(wParam);
    if (key >= 0)
    {
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hWnd, &p);
      if (HandleKeyDown(p.x, p.y, static_cast<GuiKey>(key)))
        return 0;
    }
    return ForwardKey(hWnd, msg, wParam, lParam);
  }
  case WM_KEYUP: return ForwardKey(hWnd, msg, wParam, lParam);

  case WM_CTLCOLOREDIT:
  {
    if (!mEdControl)
      return 0;
    const IText& t = mEdControl->GetText();
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkColor(dc, ToColorRef(t.mTextEntryBGColor));
    SetTextColor(dc, ToColorRef(t.mTextEntryFGColor));
    SetDCBrushColor(dc, ToColorRef(t.mTextEntryBGColor));
    SetBkMode(dc, OPAQUE);
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
  }

  case WM_MOUSEMOVE:
  {
    IMouseState ms = MouseStateFrom(wParam);
    if (wParam & (MK_LBUTTON | MK_RBUTTON))
    {
      if (GetCapture() == hWnd && !mParamEditWnd)
        HandleMouseDrag(x, y, &ms);
    }
    else if (HandleMouseHover(x, y, &ms))
    {
      TrackPointer();
    }
    return 0;
  }

  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
  {
    HideTooltip();
    if (mParamEditWnd)
    {
      mEntryState = kEntryCommit;
      return 0;
    }
    SetFocus(hWnd);
    SetCapture(hWnd);
    IMouseState ms = MouseStateFrom(wParam);
    HandleMouseDown(x, y, &ms);
    return 0;
  }

  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
  {
    ReleaseCapture();
    IMouseState ms = MouseStateFrom(wParam);
    HandleMouseUp(x, y, &ms);
    return 0;
  }

  case WM_LBUTTONDBLCLK:
  {
    IMouseState ms = MouseStateFrom(wParam);
    if (HandleDoubleClick(x, y, &ms))
      SetCapture(hWnd);
    return 0;
  }

  case WM_MOUSEWHEEL:
  {
    if (mParamEditWnd)
    {
      mEntryState = kEntryCancel;
      return 0;
    }
    const int notches = TakeWheelNotches(GET_WHEEL_DELTA_WPARAM(wParam));
    if (notches == 0)
      return 0;
    RECT wr;
    GetWindowRect(hWnd, &wr);
    IMouseState ms = MouseStateFrom(GET_KEYSTATE_WPARAM(wParam));
    HandleWheel(x - wr.left, y - wr.top, &ms, notches);
    return 0;
  }

  case WM_MOUSEHOVER: ShowHoverTooltip(); return 0;

  case WM_MOUSELEAVE:
    HideTooltip();
    HandleMouseLeave();
    return 0;

  default: break;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

LRESULT IGraphicsWin::ForwardKey(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  // Keys the editor does not use go to the host's window for its shortcuts.
  // A host that sends them back (or a root that is this window) must not
  // start an endless exchange: one forward at a time.
  HWND root = GetAncestor(hWnd, GA_ROOT);
  if (root && root != hWnd && !mForwardingKey)
  {
    mForwardingKey = true;
    SendMessageA(root, msg, wParam, lParam);
    mForwardingKey = false;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

void IGraphicsWin::TrackPointer()
{
  TRACKMOUSEEVENT tme = {};
  tme.cbSize = sizeof tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = mPlugWnd;
  tme.dwHoverTime = HOVER_DEFAULT;
  const int hover = GetHoverIdx();
  if (TooltipsEnabled() && hover != mTooltipIdx)
  {
    mTooltipIdx = hover;
    HideTooltip();
    if (hover >= 0)
      tme.dwFlags |= TME_HOVER;
  }
  TrackMouseEvent(&tme);
}

// ---- Text entry --------------------------------------------------------------------

void IGraphicsWin::CancelTextEntry() { mEntryState = kEntryCancel; }

void IGraphicsWin::OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                                 const char* initialText, IParam* param)
{
  if (!control || mParamEditWnd || !mPlugWnd)
    return;
  DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;
  if (text.mAlign == kAlignCentre)
    style |= ES_CENTER;
  else if (text.mAlign == kAlignRight)
    style |= ES_RIGHT;
  mParamEditWnd = CreateWindowA("EDIT", initialText ? initialText : "", style, rect.L, rect.T,
                                rect.W() + 1, rect.H() + 1, mPlugWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextEntryId)),
                                mHInstance, nullptr);
  if (!mParamEditWnd)
    return;
  mEditFont = CreateFontA(text.mSize, 0, 0, 0, text.mStyle == kTextBold ? FW_BOLD : 0,
                          text.mStyle == kTextItalic, 0, 0, 0, 0, 0, 0, 0, text.mFont);
  if (mEditFont)
    SendMessageA(mParamEditWnd, WM_SETFONT, reinterpret_cast<WPARAM>(mEditFont), 0);
  SendMessageA(mParamEditWnd, EM_LIMITTEXT, static_cast<WPARAM>(control->GetTextEntryLength()), 0);
  SendMessageA(mParamEditWnd, EM_SETSEL, 0, -1);
  mEdParam = param;
  mEdControl = control;
  mDefEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
    mParamEditWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TextEntryProc)));
  SetFocus(mParamEditWnd);
}

LRESULT CALLBACK IGraphicsWin::TextEntryProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  IGraphicsWin* self = FromWindow(GetParent(hWnd));
  if (!self || self->mParamEditWnd != hWnd || !self->mDefEditProc)
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  const WNDPROC edit = self->mDefEditProc;
  self->HideTooltip();

  switch (msg)
  {
  case WM_SETFOCUS: self->mEntryState = kEntryFocused; break;
  case WM_KILLFOCUS:
    // Losing the focus commits, unless the user has already cancelled: text
    // dismissed with Escape stays dismissed.
    if (self->mEntryState != kEntryCancel)
      self->mEntryState = kEntryCommit;
    break;
  case WM_GETDLGCODE:
  {
    LRESULT code = CallWindowProcA(edit, hWnd, msg, wParam, lParam);
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    if (!self->mEdParam && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
      code |= DLGC_WANTALLKEYS;
    return code;
  }
  case WM_KEYDOWN:
    if (wParam == VK_RETURN)
    {
      self->mEntryState = kEntryCommit;
      return 0;
    }
    if (wParam == VK_ESCAPE)
    {
      self->mEntryState = kEntryCancel;
      return 0;
    }
    break;
  case WM_CHAR:
    if (self->mEdParam && wParam != VK_BACK)
    {
      const int type = self->mEdParam->mType;
      const bool digit = (wParam >= '0' && wParam <= '9') || wParam == '+' || wParam == '-';
      if ((type == kParamBool || type == kParamInt || type == kParamEnum) && !digit)
        return 0;
      if (type == kParamDouble && !digit && wParam != '.')
        return 0;
    }
    break;
  case WM_COMMAND:
    if (HIWORD(wParam) == 1)
    {
      self->mEntryState = kEntryCommit;
      return 0;
    }
    break;
  default: break;
  }
  return CallWindowProcA(edit, hWnd, msg, wParam, lParam);
}

// ---- Resizing and the pointer ----------------------------------------------------

void IGraphicsWin::ResizeEditor(int width, int height)
{
  if (width == Width() && height == Height())
    return;
  const int dw = width - Width(), dh = height - Height();
  IGraphics::ResizeEditor(width, height);
  if (!mPlugWnd)
    return;

  auto sizeOf = [](HWND w) {
    RECT r = {};
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  auto grow = [&](HWND w, SIZE s) {
    SetWindowPos(w, nullptr, 0, 0, s.cx + dw, s.cy + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const SIZE own = sizeOf(mPlugWnd);
  HWND p1 = nullptr, p2 = nullptr;
  SIZE s1 = {}, s2 = {};
  if (IsEmbeddedChild(mPlugWnd) && (p1 = GetParent(mPlugWnd)) != nullptr)
  {
    s1 = sizeOf(p1);
    if (IsEmbeddedChild(p1) && (p2 = GetParent(p1)) != nullptr)
      s2 = sizeOf(p2);
  }
  grow(mPlugWnd, own);
  if (!(GetPlug() && GetPlug()->HostResizesEditorFrame())) // else the host resizes them itself
  {
    if (p1)
      grow(p1, s1);
    if (p2)
      grow(p2, s2);
  }
  RECT all = {0, 0, width, height};
  InvalidateRect(mPlugWnd, &all, FALSE);
}

void IGraphicsWin::HideCursor()
{
  if (mCursorHidden)
    return;
  POINT p;
  GetCursorPos(&p);
  mHiddenMousePointX = p.x;
  mHiddenMousePointY = p.y;
  ShowCursor(FALSE);
  mCursorHidden = true;
}

void IGraphicsWin::RevealCursor()
{
  if (!mCursorHidden)
    return;
  SetCursorPos(mHiddenMousePointX, mHiddenMousePointY);
  ShowCursor(TRUE);
  mCursorHidden = false;
}

// ---- Resources ---------------------------------------------------------------------

LICE_IBitmap* IGraphicsWin::LoadPlatformBitmap(int resourceId, const char* fileName)
{
  const char* dot = fileName ? std::strrchr(fileName, '.') : nullptr;
  if (!dot)
    return nullptr;
  const char* ext = dot + 1;
  if (std::strlen(ext) != 3 || std::tolower(static_cast<unsigned char>(ext[0])) != 'p' ||
      std::tolower(static_cast<unsigned char>(ext[1])) != 'n' ||
      std::tolower(static_cast<unsigned char>(ext[2])) != 'g')
    return nullptr;
  return LICE_LoadPNGFromResource(mHInstance, resourceId, nullptr);
}
