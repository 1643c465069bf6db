// IGraphicsWin: the child window itself: opening and closing it, painting
// and the redraw timer, resizing, pointer hiding and PNG resources. Input is
// in IGraphicsWinInput.cpp, the in-place text entry in
// IGraphicsWinTextEntry.cpp, the services in IGraphicsWinServices.cpp.

#include "IGraphicsWin.h"

#include "IControl.h"
#include "IParam.h"
#include "IPlugBase.h"
#include "lice/lice.h"

#include <cctype>
#include <cstring>

namespace
{
// How many editor windows of this module exist (the class is registered
// while there is one) and the frame rate handed to the window being created.
// Touched only on the user-interface thread.
int sWndClassRefs = 0;
double sFPS = 0.0;
} // namespace

IGraphicsWin* IGraphicsWin::FromWindow(HWND hWnd)
{
  return reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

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
  mPlugWnd =
      CreateWindowExA(0, kWindowClassName, kWindowTitle, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x,
                      y, w, h, mParentWnd, nullptr, mHInstance, this);
  if (!mPlugWnd)
  {
    ReleaseWindowClass();
    return nullptr;
  }
  for (int i = 0; i < NControls(); ++i)
    GetControl(i)->MarkDirty(false);
  if (TooltipsEnabled() && !CreateTooltipWindow()) EnableTooltips(false);
  return mPlugWnd;
}

void IGraphicsWin::ReleaseWindowClass()
{
  if (!mClassHeld) return;
  mClassHeld = false;
  if (--sWndClassRefs == 0) UnregisterClassA(kWindowClassName, mHInstance);
}

void IGraphicsWin::CloseView()
{
  if (!mPlugWnd) return;
  HWND wnd = mPlugWnd;
  // DestroyWindow sends WM_DESTROY, which forgets the window (ForgetWindow).
  DestroyWindow(wnd);
  if (mPlugWnd == wnd) ForgetWindow();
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
  if (mParamEditWnd) CloseTextEntry();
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

// ---- Painting --------------------------------------------------------------------

bool IGraphicsWin::BlitToWindow(const IRECT& rect)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(mPlugWnd, &ps);
  HDC src = mDrawBitmap ? static_cast<HDC>(mDrawBitmap->getDC()) : nullptr;
  if (dc && src) BitBlt(dc, rect.L, rect.T, rect.W(), rect.H(), src, rect.L, rect.T, SRCCOPY);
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
  if (mShowControlBounds && !RunsInProTools())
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
  if (!self || self->mPlugWnd != hWnd) return DefWindowProcA(hWnd, msg, wParam, lParam);
  return self->HandleMessage(hWnd, msg, wParam, lParam);
}

// ---- Resizing and the pointer ----------------------------------------------------

void IGraphicsWin::ResizeEditor(int width, int height)
{
  if (width == Width() && height == Height()) return;
  const int dw = width - Width(), dh = height - Height();
  IGraphics::ResizeEditor(width, height);
  if (!mPlugWnd) return;

  auto sizeOf = [](HWND w)
  {
    RECT r = {};
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  auto grow = [&](HWND w, SIZE s)
  {
    SetWindowPos(w, nullptr, 0, 0, s.cx + dw, s.cy + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const SIZE own = sizeOf(mPlugWnd);
  HWND p1 = nullptr, p2 = nullptr;
  SIZE s1 = {}, s2 = {};
  if (IsEmbeddedChild(mPlugWnd) && (p1 = GetParent(mPlugWnd)) != nullptr)
  {
    s1 = sizeOf(p1);
    if (IsEmbeddedChild(p1) && (p2 = GetParent(p1)) != nullptr) s2 = sizeOf(p2);
  }
  grow(mPlugWnd, own);
  if (!(GetPlug() && GetPlug()->HostResizesEditorFrame())) // else the host resizes them itself
  {
    if (p1) grow(p1, s1);
    if (p2) grow(p2, s2);
  }
  RECT all = {0, 0, width, height};
  InvalidateRect(mPlugWnd, &all, FALSE);
}

void IGraphicsWin::WindowRectLessFrame(IRECT* out)
{
  if (!out) return;
  *out = IRECT();
  RECT r;
  if (!mPlugWnd || !GetWindowRect(mPlugWnd, &r)) return;
  *out = IRECT(r.left, r.top, r.right - 6, r.bottom - 23);
}

void IGraphicsWin::SetPlugWindowText(const char* text)
{
  if (mPlugWnd) SetWindowTextA(mPlugWnd, text ? text : "");
}

void IGraphicsWin::HideCursor()
{
  if (mCursorHidden) return;
  POINT p;
  GetCursorPos(&p);
  mHiddenMousePointX = p.x;
  mHiddenMousePointY = p.y;
  ShowCursor(FALSE);
  mCursorHidden = true;
}

void IGraphicsWin::RevealCursor()
{
  if (!mCursorHidden) return;
  SetCursorPos(mHiddenMousePointX, mHiddenMousePointY);
  ShowCursor(TRUE);
  mCursorHidden = false;
}

// ---- Resources ---------------------------------------------------------------------

LICE_IBitmap* IGraphicsWin::LoadPlatformBitmap(int resourceId, const char* fileName)
{
  const char* dot = fileName ? std::strrchr(fileName, '.') : nullptr;
  if (!dot) return nullptr;
  const char* ext = dot + 1;
  if (std::strlen(ext) != 3 || std::tolower(static_cast<unsigned char>(ext[0])) != 'p' ||
      std::tolower(static_cast<unsigned char>(ext[1])) != 'n' ||
      std::tolower(static_cast<unsigned char>(ext[2])) != 'g')
    return nullptr;
  return LICE_LoadPNGFromResource(mHInstance, resourceId, nullptr);
}
