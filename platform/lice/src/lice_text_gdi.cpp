// Text back end on GDI (Windows). A native font is the GDI HFONT itself, made
// by CreateFont with the descriptor's arguments. Runs are rendered by GDI in
// white onto a black scratch DIB section, whose brightness is then the glyph
// coverage that is blended into the target bitmap in the text colour, the
// same way the FreeType back end blends its coverage maps. Every call makes
// its own memory device context, so fonts can be used from any thread.
#include "lice_text_backend.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace
{

// UTF-8 to UTF-16. A byte that starts no valid sequence stands for itself
// (Latin-1), so 8-bit texts still show.
std::vector<wchar_t> Widen(const char* text, int len)
{
  std::vector<wchar_t> out;
  out.reserve(static_cast<size_t>(len));
  for (int i = 0; i < len;)
  {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const int extra = b0 >= 0xc2 && b0 <= 0xdf   ? 1
                      : b0 >= 0xe0 && b0 <= 0xef ? 2
                      : b0 >= 0xf0 && b0 <= 0xf4 ? 3
                                                 : 0;
    std::uint32_t cp = b0;
    int used = 1;
    if (extra > 0 && i + extra < len)
    {
      std::uint32_t v = b0 & (0x3fu >> extra);
      bool ok = true;
      for (int k = 1; ok && k <= extra; ++k)
      {
        const auto b = static_cast<unsigned char>(text[i + k]);
        ok = (b & 0xc0) == 0x80;
        v = (v << 6) | (b & 0x3fu);
      }
      if (ok)
      {
        cp = v;
        used = extra + 1;
      }
    }
    i += used;
    if (cp >= 0x10000)
    {
      cp -= 0x10000;
      out.push_back(static_cast<wchar_t>(0xd800 + (cp >> 10)));
      out.push_back(static_cast<wchar_t>(0xdc00 + (cp & 0x3ff)));
    }
    else
    {
      out.push_back(static_cast<wchar_t>(cp));
    }
  }
  return out;
}

// A memory DC with the font selected, released on scope exit.
class FontDC
{
public:
  explicit FontDC(HFONT font) : mDC(CreateCompatibleDC(nullptr))
  {
    if (mDC) mOld = SelectObject(mDC, font);
  }
  ~FontDC()
  {
    if (mDC)
    {
      if (mOld) SelectObject(mDC, mOld);
      DeleteDC(mDC);
    }
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC get() const { return mOld ? mDC : nullptr; }

private:
  HDC mDC;
  HGDIOBJ mOld = nullptr;
};

// The cell height asked for by each font made here with a positive height.
// GDI rounds the cell to whole pixels of ascent and descent and can miss the
// request by one (Liberation Sans at 8 pixels gives 7); like the FreeType back
// end, the metrics keep the ascent and make the descent fill the asked cell,
// so text lays out alike on every platform.
struct CellHeights
{
  std::mutex lock;
  std::map<HFONT, int> heights;
};

CellHeights& Cells()
{
  static CellHeights* cells = new CellHeights; // fonts may outlive static destructors
  return *cells;
}

} // namespace

HFONT__* LICE_CreateFont(const LICE_FontDesc& desc)
{
  char face[LF_FACESIZE] = {};
  for (size_t i = 0; i + 1 < sizeof face && i < sizeof desc.face && desc.face[i]; ++i)
    face[i] = desc.face[i];
  const int height = desc.height == 0 ? 12 : desc.height;
  HFONT font = CreateFontA(height, desc.width, desc.escapement, desc.orientation, desc.weight,
                           desc.italic, desc.underline, desc.strikeOut, 0, 0, 0,
                           static_cast<DWORD>(desc.quality), 0, face);
  if (font && height > 0)
  {
    CellHeights& cells = Cells();
    std::lock_guard<std::mutex> guard(cells.lock);
    cells.heights[font] = height;
  }
  return font;
}

void LICE_DestroyFont(HFONT__* font)
{
  if (!font) return;
  {
    CellHeights& cells = Cells();
    std::lock_guard<std::mutex> guard(cells.lock);
    cells.heights.erase(font);
  }
  DeleteObject(font);
}

// The name lives in a buffer of the calling thread until its next call.
const char* LICE_FontFamilyName(HFONT__* font)
{
  static thread_local char name[LF_FACESIZE];
  name[0] = 0;
  if (!font) return name;
  FontDC dc(font);
  if (!dc.get() || GetTextFaceA(dc.get(), sizeof name, name) <= 0) name[0] = 0;
  name[sizeof name - 1] = 0;
  return name;
}

namespace lice_text
{

bool GetMetrics(HFONT__* font, Metrics& out)
{
  if (!font) return false;
  FontDC dc(font);
  TEXTMETRICW tm;
  if (!dc.get() || !GetTextMetricsW(dc.get(), &tm)) return false;
  out.ascent = tm.tmAscent;
  out.descent = tm.tmDescent;
  CellHeights& cells = Cells();
  std::lock_guard<std::mutex> guard(cells.lock);
  const auto it = cells.heights.find(font);
  if (it != cells.heights.end()) out.descent = it->second - tm.tmAscent;
  return true;
}

int MeasureRun(HFONT__* font, const char* text, int len)
{
  if (!font || !text || len <= 0) return 0;
  const std::vector<wchar_t> wide = Widen(text, len);
  FontDC dc(font);
  SIZE size = {};
  if (!dc.get() ||
      !GetTextExtentPoint32W(dc.get(), wide.data(), static_cast<int>(wide.size()), &size))
    return 0;
  return size.cx;
}

void DrawRun(HFONT__* font, LICE_IBitmap* bm, const char* text, int len, int x, int y,
             const LICE_RECT& clip, LICE_pixel color, int w)
{
  if (!font || !text || len <= 0 || !bm || !bm->getBits()) return;
  const int cl = std::max(clip.left, 0), ct = std::max(clip.top, 0);
  const int cr = std::min(clip.right, bm->getWidth()), cb = std::min(clip.bottom, bm->getHeight());
  if (cl >= cr || ct >= cb) return;

  const std::vector<wchar_t> wide = Widen(text, len);
  FontDC dc(font);
  TEXTMETRICW tm;
  SIZE size = {};
  if (!dc.get() || !GetTextMetricsW(dc.get(), &tm) ||
      !GetTextExtentPoint32W(dc.get(), wide.data(), static_cast<int>(wide.size()), &size))
    return;

  // Scratch area around the run: a margin for overhangs (italics, accents).
  const int pad = tm.tmHeight / 2 + tm.tmOverhang + 2;
  const long left = static_cast<long>(x) - pad, top = static_cast<long>(y) - tm.tmAscent - pad;
  // Only the part that can land inside the clip rectangle is rendered.
  const long x0 = std::max<long>(left, cl), x1 = std::min<long>(left + size.cx + 2L * pad, cr);
  const long y0 = std::max<long>(top, ct), y1 = std::min<long>(top + tm.tmHeight + 2L * pad, cb);
  if (x0 >= x1 || y0 >= y1) return;
  const int sw = static_cast<int>(x1 - x0), sh = static_cast<int>(y1 - y0);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = sw;
  info.bmiHeader.biHeight = -sh;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP scratch = CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!scratch || !bits)
  {
    if (scratch) DeleteObject(scratch);
    return;
  }
  HGDIOBJ old = SelectObject(dc.get(), scratch);
  std::fill_n(static_cast<std::uint32_t*>(bits), static_cast<size_t>(sw) * static_cast<size_t>(sh),
              0u);
  SetTextColor(dc.get(), RGB(255, 255, 255));
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextAlign(dc.get(), TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  ExtTextOutW(dc.get(), static_cast<int>(x - x0), static_cast<int>(y - y0), 0, nullptr, wide.data(),
              static_cast<UINT>(wide.size()), nullptr);
  GdiFlush();

  const auto* cov = static_cast<const std::uint32_t*>(bits);
  LICE_pixel* dest = bm->getBits();
  const long span = bm->getRowSpan();
  for (int sy = 0; sy < sh; ++sy)
  {
    LICE_pixel* row = dest + (y0 + sy) * span + x0;
    const std::uint32_t* src = cov + static_cast<size_t>(sy) * static_cast<size_t>(sw);
    for (int sx = 0; sx < sw; ++sx)
    {
      const std::uint32_t p = src[sx];
      // Grey for plain and antialiased text; ClearType's coloured fringes
      // count by their mean.
      const int c = static_cast<int>(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
      if (c == 0) continue;
      row[sx] = LICE_BlendPixel(row[sx], color, (w * c + 127) / 255, LICE_BLIT_USE_ALPHA);
    }
  }
  SelectObject(dc.get(), old);
  DeleteObject(scratch);
}

} // namespace lice_text
