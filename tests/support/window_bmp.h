// The client area of a window as it is on the screen, as the bytes of a
// bottom-up 24-bit BMP file: what the editor test hosts under wine write for
// their "capture" command. Header only, for the Windows test hosts; call it
// on the thread that owns the window.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace qvtest
{
// Empty when the window has no client area or the screen cannot be read.
inline std::string CaptureClientBmp(HWND window)
{
  RECT client{};
  GetClientRect(window, &client);
  const int w = client.right, h = client.bottom;
  if (w <= 0 || h <= 0) return {};
  HDC windowDc = GetDC(window);
  HDC memDc = CreateCompatibleDC(windowDc);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(windowDc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (dib && bits)
  {
    HGDIOBJ old = SelectObject(memDc, dib);
    ok = BitBlt(memDc, 0, 0, w, h, windowDc, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memDc, old);
  }
  const int stride = (w * 3 + 3) & ~3;
  std::string out;
  if (ok)
  {
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
    out.append(reinterpret_cast<const char*>(&fh), sizeof fh);
    out.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
    out.append(static_cast<const char*>(bits), static_cast<std::size_t>(stride * h));
  }
  if (dib) DeleteObject(dib);
  DeleteDC(memDc);
  ReleaseDC(window, windowDc);
  return out;
}
} // namespace qvtest
