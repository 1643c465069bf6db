// LICE_CachedFont: line breaking, alignment, clipping and measuring on top of
// the platform's text back end, which rasterises and caches the glyphs.
#include "lice_text_backend.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// One line of the string: a pointer into the caller's text, its length in bytes without the line
// break, and its width, which stays 0 until it is measured.
struct Line
{
  const char* text;
  int len;
  int width;
};

} // namespace

LICE_CachedFont::~LICE_CachedFont()
{
  SetFromHFont(nullptr, 0);
}

void LICE_CachedFont::SetFromHFont(HFONT__* font, int flags)
{
  // The old font is destroyed only when it is owned and differs from the new one, so setting the
  // current font again keeps it alive; the flags are replaced either way.
  if (mFont && mFont != font && (mFlags & LICE_FONT_FLAG_OWNS_HFONT)) LICE_DestroyFont(mFont);
  mFont = font;
  mFlags = flags;
}

int LICE_CachedFont::GetLineHeight() const
{
  lice_text::Metrics m;
  if (!mFont || !lice_text::GetMetrics(mFont, m)) return 0;
  return m.ascent + m.descent;
}

int LICE_CachedFont::DrawText(LICE_IBitmap* bm, const char* str, int strcnt, LICE_RECT* rect,
                              int dtFlags)
{
  lice_text::Metrics m;
  if (!mFont || !rect || !lice_text::GetMetrics(mFont, m)) return 0;
  if (!str) str = "";
  // A negative strcnt takes the whole NUL-terminated string, and a larger count is cut at the
  // terminator.
  size_t len = std::strlen(str);
  if (strcnt >= 0) len = std::min(len, static_cast<size_t>(strcnt));
  const int lineHeight = m.ascent + m.descent;

  std::vector<Line> lines;
  if (dtFlags & LICE_DT_SINGLELINE)
  {
    lines.push_back({str, static_cast<int>(len), 0});
  }
  else
  {
    const char* p = str;
    const char* end = str + len;
    for (;;)
    {
      // Each '\n' ends a line, so "a\r\nb\n" gives "a", "b" and an empty last line, and every
      // line, even an empty one, adds a line height.
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = nl ? nl : end;
      int n = static_cast<int>(stop - p);
      if (n > 0 && p[n - 1] == '\r') --n;
      lines.push_back({p, n, 0});
      if (!nl) break;
      p = nl + 1;
    }
  }
  int textWidth = 0;
  for (Line& line : lines)
  {
    line.width = lice_text::MeasureRun(mFont, line.text, line.len);
    textWidth = std::max(textWidth, line.width);
  }
  const int textHeight = lineHeight * static_cast<int>(lines.size());

  // Only right and bottom change, measured from left and top; nothing is drawn.
  if (dtFlags & LICE_DT_CALCRECT)
  {
    rect->right = rect->left + textWidth;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }
  if (!bm || !bm->getBits()) return textHeight;

  int y = rect->top;
  // Vertical centring and bottom alignment apply only to single-line text; multi-line text always
  // starts at rect->top.
  if ((dtFlags & LICE_DT_SINGLELINE) && (dtFlags & LICE_DT_VCENTER))
    y = (rect->top + rect->bottom - textHeight) / 2;
  else if ((dtFlags & LICE_DT_SINGLELINE) && (dtFlags & LICE_DT_BOTTOM))
    y = rect->bottom - textHeight;

  LICE_RECT clip = {0, 0, bm->getWidth(), bm->getHeight()};
  if (!(dtFlags & LICE_DT_NOCLIP))
  {
    clip.left = std::max(clip.left, rect->left);
    clip.top = std::max(clip.top, rect->top);
    clip.right = std::min(clip.right, rect->right);
    clip.bottom = std::min(clip.bottom, rect->bottom);
  }
  // The height is returned even when the clip area is empty and nothing is drawn.
  if (clip.left >= clip.right || clip.top >= clip.bottom) return textHeight;

  // Without LICE_DT_USEFGALPHA the text is drawn opaque whatever the colour's alpha.
  const LICE_pixel color =
      (dtFlags & LICE_DT_USEFGALPHA)
          ? mColor
          : LICE_RGBA(LICE_GETR(mColor), LICE_GETG(mColor), LICE_GETB(mColor), 255);
  for (const Line& line : lines)
  {
    int x = rect->left;
    if (dtFlags & LICE_DT_CENTER)
      x = (rect->left + rect->right - line.width) / 2;
    else if (dtFlags & LICE_DT_RIGHT)
      x = rect->right - line.width;
    if (line.len > 0)
      lice_text::DrawRun(mFont, bm, line.text, line.len, x, y + m.ascent, clip, color, 256);
    y += lineHeight;
  }
  return textHeight;
}
