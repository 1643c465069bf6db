// The window procedure's differences for a plug-in in Pro Tools (the RTAS
// interface): item messages to the root window, the host's key state for
// the alt key and for the automation shortcut, which hands a press to the
// host after recording the parameter under the mouse.
#include "IGraphicsWin.h"

#include "IPlugBase.h"

namespace
{
IGraphicsWin::HostInput gHostInput;
constexpr int kShortcutKeyA = 55;
constexpr int kShortcutKeyB = 59;
} // namespace

void IGraphicsWin::SetHostInput(const HostInput& input)
{
  gHostInput = input;
}

bool IGraphicsWin::RunsInProTools() const
{
  return GetPlug() && GetPlug()->PluginApiCode() == kAPIRTAS;
}

bool IGraphicsWin::HostKeyDown(int hostKey)
{
  return gHostInput.keyDown && gHostInput.keyDown(hostKey);
}

bool IGraphicsWin::HandPressToHost(HWND hWnd, UINT msg, WPARAM wParam, int x, int y)
{
  if (!RunsInProTools() || !HostKeyDown(kShortcutKeyA) || !HostKeyDown(kShortcutKeyB)) return false;
  // The host takes this press: the controls never see it.
  const int param = ParamUnderMouse(x, y);
  if (param >= 0)
  {
    HWND root = GetAncestor(hWnd, GA_ROOT);
    if (root && root != hWnd)
    {
      POINT p = {x, y};
      MapWindowPoints(hWnd, root, &p, 1);
      SendMessageA(root, msg, wParam, MAKELPARAM(p.x, p.y));
    }
  }
  return true;
}

bool IGraphicsWin::ForwardItemMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                      LRESULT* result)
{
  if ((msg != WM_DRAWITEM && msg != WM_MEASUREITEM) || !RunsInProTools()) return false;
  HWND root = GetAncestor(hWnd, GA_ROOT);
  *result = root && root != hWnd ? SendMessageA(root, msg, wParam, lParam) : 0;
  return true;
}
