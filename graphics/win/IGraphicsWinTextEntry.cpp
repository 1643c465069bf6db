// IGraphicsWin text entry: the EDIT child that serves as in-place text
// entry, its keys and characters, and closing it. The redraw timer
// (IGraphicsWin.cpp) applies or discards the text at its next tick.

#include "IGraphicsWin.h"

#include "IControl.h"
#include "IParam.h"

void IGraphicsWin::CloseTextEntry()
{
  if (mParamEditWnd)
  {
    if (mDefEditProc)
      SetWindowLongPtrA(mParamEditWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mDefEditProc));
    DestroyWindow(mParamEditWnd);
  }
  if (mEditFont) DeleteObject(mEditFont);
  mEditFont = nullptr;
  mParamEditWnd = nullptr;
  mEdParam = nullptr;
  mEdControl = nullptr;
  mDefEditProc = nullptr;
  mEntryState = kEntryIdle;
}

void IGraphicsWin::CancelTextEntry()
{
  mEntryState = kEntryCancel;
}

void IGraphicsWin::OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                                 const char* initialText, IParam* param)
{
  if (!control || mParamEditWnd || !mPlugWnd) return;
  DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;
  if (text.mAlign == kAlignCentre)
    style |= ES_CENTER;
  else if (text.mAlign == kAlignRight)
    style |= ES_RIGHT;
  mParamEditWnd = CreateWindowA(
      "EDIT", initialText ? initialText : "", style, rect.L, rect.T, rect.W() + 1, rect.H() + 1,
      mPlugWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextEntryId)), mHInstance, nullptr);
  if (!mParamEditWnd) return;
  mEditFont = CreateFontA(text.mSize, 0, 0, 0, text.mStyle == kTextBold ? FW_BOLD : 0,
                          text.mStyle == kTextItalic, 0, 0, 0, 0, 0, 0, 0, text.mFont);
  if (mEditFont) SendMessageA(mParamEditWnd, WM_SETFONT, reinterpret_cast<WPARAM>(mEditFont), 0);
  SendMessageA(mParamEditWnd, EM_LIMITTEXT, static_cast<WPARAM>(control->GetTextEntryLength()), 0);
  SendMessageA(mParamEditWnd, EM_SETSEL, 0, -1);
  mEdParam = param;
  mEdControl = control;
  // The focus first, before the entry's procedure is in place: that first
  // focus leaves the entry idle, so the timer keeps repainting around it and
  // a press in the editor applies the typed text.
  SetFocus(mParamEditWnd);
  mDefEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(mParamEditWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TextEntryProc)));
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
  case WM_SETFOCUS:
    self->mEntryState = kEntryFocused;
    break;
  case WM_KILLFOCUS:
    // Losing the focus commits, unless the user has already cancelled: text
    // dismissed with Escape stays dismissed.
    if (self->mEntryState != kEntryCancel) self->mEntryState = kEntryCommit;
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
      if ((type == kParamBool || type == kParamInt || type == kParamEnum) && !digit) return 0;
      if (type == kParamDouble && !digit && wParam != '.') return 0;
    }
    break;
  case WM_COMMAND:
    if (HIWORD(wParam) == 1)
    {
      self->mEntryState = kEntryCommit;
      return 0;
    }
    break;
  default:
    break;
  }
  return CallWindowProcA(edit, hWnd, msg, wParam, lParam);
}
