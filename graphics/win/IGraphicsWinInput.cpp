// IGraphicsWin input: the window's messages (mouse, wheel, keys, focus, the
// text entry's colours) handed to the surface's dispatch, keys forwarded to
// the host, and pointer tracking for hover and tooltips.

#include "IGraphicsWin.h"

#include "IControl.h"

#include <windowsx.h>

namespace
{
COLORREF ToColorRef(const IColor& c)
{
  return RGB(c.R, c.G, c.B);
}

// Win32 virtual key to editor key; -1 for keys the editor does not use.
int MapKey(WPARAM vk)
{
  switch (vk)
  {
  case VK_SPACE:
    return kKeySpace;
  case VK_UP:
    return kKeyUp;
  case VK_DOWN:
    return kKeyDown;
  case VK_LEFT:
    return kKeyLeft;
  case VK_RIGHT:
    return kKeyRight;
  default:
    break;
  }
  if (vk >= '0' && vk <= '9') return kKey0 + static_cast<int>(vk - '0');
  if (vk >= 'A' && vk <= 'Z') return kKeyA + static_cast<int>(vk - 'A');
  return -1;
}
} // namespace

int IGraphicsWin::TakeWheelNotches(int delta)
{
  // Fine-grained wheels and touch pads send parts of a notch; they add up.
  mWheelRemainder += delta;
  const int notches = mWheelRemainder / WHEEL_DELTA;
  mWheelRemainder -= notches * WHEEL_DELTA;
  return notches;
}

IMouseState IGraphicsWin::MouseStateFrom(WPARAM wParam) const
{
  const bool alt = RunsInProTools() ? HostKeyDown(58) : GetKeyState(VK_MENU) < 0;
  return IMouseState((wParam & MK_LBUTTON) != 0, (wParam & MK_RBUTTON) != 0,
                     (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, alt);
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
  LRESULT itemResult = 0;
  if (ForwardItemMessage(hWnd, msg, wParam, lParam, &itemResult)) return itemResult;
  switch (msg)
  {
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    return 0;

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

  case WM_CLOSE:
    CloseView();
    return 0;

  case WM_TIMER:
    if (wParam == kRedrawTimerId) OnTimer();
    return 0;

  case WM_KEYDOWN:
  {
    const int key = MapKey(wParam);
    if (key >= 0)
    {
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hWnd, &p);
      if (HandleKeyDown(p.x, p.y, static_cast<GuiKey>(key))) return 0;
    }
    return ForwardKey(hWnd, msg, wParam, lParam);
  }
  case WM_KEYUP:
    return ForwardKey(hWnd, msg, wParam, lParam);

  case WM_CTLCOLOREDIT:
  {
    if (!mEdControl) return 0;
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
      if (GetCapture() == hWnd && !mParamEditWnd) HandleMouseDrag(x, y, &ms);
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
    if (HandPressToHost(hWnd, msg, wParam, x, y)) return 0;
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
    if (HandleDoubleClick(x, y, &ms)) SetCapture(hWnd);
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
    if (notches == 0) return 0;
    RECT wr;
    GetWindowRect(hWnd, &wr);
    IMouseState ms = MouseStateFrom(GET_KEYSTATE_WPARAM(wParam));
    HandleWheel(x - wr.left, y - wr.top, &ms, notches);
    return 0;
  }

  case WM_MOUSEHOVER:
    ShowHoverTooltip();
    return 0;

  case WM_MOUSELEAVE:
    HideTooltip();
    HandleMouseLeave();
    return 0;

  default:
    break;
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
    if (hover >= 0) tme.dwFlags |= TME_HOVER;
  }
  TrackMouseEvent(&tme);
}
