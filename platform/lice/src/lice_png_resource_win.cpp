// PNG images stored as resources of type "PNG" inside a Windows module.
#include "lice/lice_png.h"

#include <windows.h>

LICE_IBitmap* LICE_LoadPNGFromResource(HINSTANCE__* hInst, int resid, LICE_IBitmap* bmp)
{
  HRSRC res = FindResourceA(hInst, MAKEINTRESOURCEA(resid), "PNG");
  if (!res) return nullptr;
  const DWORD size = SizeofResource(hInst, res);
  if (size < 8 || size > 0x7fffffff) return nullptr;
  HGLOBAL handle = LoadResource(hInst, res);
  if (!handle) return nullptr;
  const void* data = LockResource(handle);
  if (!data) return nullptr;
  return LICE_LoadPNGFromMemory(data, static_cast<int>(size), bmp);
}
