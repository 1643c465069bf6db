// The custom editor's windows on Win32: the module's class "IPlugLocal" and
// the child window inside the host's window.
#include "CustomUIWindow.h"

#include <windows.h>

namespace
{
// Editors holding the class; gAtom is non-zero only while this module has registered the class
// itself.
int gUsers = 0;
ATOM gAtom = 0;
// The instance the class was registered under, used by UnregisterClassA and by every child
// creation.
HINSTANCE gClassInstance = nullptr;

// The child window draws nothing itself; every message goes to the default procedure.
LRESULT CALLBACK ChildWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Does nothing when the class was found already registered (gAtom stayed 0), so such a class is
// never unregistered here.
void Unregister()
{
  if (gAtom)
  {
    UnregisterClassA(CustomUIWindow::kClassName, gClassInstance);
    gAtom = 0;
    gClassInstance = nullptr;
  }
}
} // namespace

void CustomUIWindow::AcquireClass(void* instance)
{
  // While gAtom is zero, even after ERROR_CLASS_ALREADY_EXISTS, each acquire tries to register
  // again; the user count rises either way.
  if (!gAtom)
  {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ChildWindowProc;
    wc.hInstance = static_cast<HINSTANCE>(instance);
    wc.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // The stock brush: nothing to free, whatever the class's lifetime.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    ATOM atom = RegisterClassExA(&wc);
    if (!atom)
    {
      DWORD err = GetLastError();
      // The throw comes before ++gUsers, so a failed acquire leaves the count unchanged.
      if (err != ERROR_CLASS_ALREADY_EXISTS) throw static_cast<uint32_t>(err);
      // Registered by someone else under this module: use it, never
      // unregister it.
    }
    else
    {
      gAtom = atom;
      gClassInstance = wc.hInstance;
    }
  }
  ++gUsers;
}

void CustomUIWindow::ReleaseClass()
{
  if (gUsers > 0 && --gUsers == 0) Unregister();
}

void CustomUIWindow::ReleaseClassAtModuleClose()
{
  if (gUsers == 0) Unregister();
}

bool CustomUIWindow::ClassIsRegistered()
{
  return gAtom != 0;
}

int CustomUIWindow::ClassUsers()
{
  return gUsers;
}

bool CustomUIWindow::ParentClientRect(void* parent, int* left, int* top, int* right, int* bottom)
{
  RECT r;
  if (!GetClientRect(static_cast<HWND>(parent), &r)) return false;
  *left = r.left;
  *top = r.top;
  *right = r.right;
  *bottom = r.bottom;
  return true;
}

void* CustomUIWindow::CreateChild(void* parent, int x, int y, int w, int h)
{
  // Uses the instance the class was registered with; when this module did not register it,
  // gClassInstance is null.
  HWND child = CreateWindowExA(0, kClassName, kWindowTitle, WS_CHILD | WS_VISIBLE, x, y, w, h,
                               static_cast<HWND>(parent), nullptr, gClassInstance, nullptr);
  if (!child) throw static_cast<uint32_t>(GetLastError());
  // WS_VISIBLE already shows the window; the three calls below force its first paint at once.
  ShowWindow(child, SW_SHOWNORMAL);
  InvalidateRect(child, nullptr, FALSE);
  UpdateWindow(child);
  return child;
}

bool CustomUIWindow::DestroyChild(void* child)
{
  // A null handle counts as failure without calling DestroyWindow.
  return child && DestroyWindow(static_cast<HWND>(child));
}
