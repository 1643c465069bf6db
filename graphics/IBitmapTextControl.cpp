/*
 * Lays out a bitmap-font string and blits one strip frame per character, and wraps that routine in
 * a control that holds the text, the font and the glyph geometry. SetText marks the control dirty
 * only on a real change, and Paint hands the stored settings and the current blend to
 * PaintBitmapFontText.
 */
#include "IBitmapTextControl.h"

#include "IGraphics.h"
#include "SaturatingMath.h"

#include <cstring>

void PaintBitmapFontText(IGraphics& graphics, const IBitmapStrip& font, const IRECT& rect,
                         const IText& textStyle, const IChannelBlend* blend, const char* text,
                         bool centreVertically, bool wrap, int glyphWidth, int glyphHeight,
                         int glyphSpacing)
{
  if (!text || !*text || glyphWidth < 1 || glyphHeight < 1) return;
  const long long gw = glyphWidth, gh = glyphHeight, sp = glyphSpacing;
  const long long n = static_cast<long long>(std::strlen(text));
  const long long L = rect.L, T = rect.T, R = rect.R, B = rect.B;
  // Only the first line is centred: a 20-pixel rect with 12-pixel glyphs puts it 4 pixels down,
  // and further lines stack gh below it with no gap.
  const long long top = centreVertically ? T + (B - T - gh) / 2 : T;
  long long x0 = L;
  // Alignment uses gw * n, with spacing left out: 4 glyphs of 10 centred in 100 pixels start 30
  // pixels in. Every wrapped line restarts at this x0.
  if (textStyle.mAlign == kAlignRight)
    x0 = R - gw * n;
  else if (textStyle.mAlign == kAlignCentre)
    x0 = L + (R - L - gw * n) / 2;

  const long long width = R - L;
  long long perLine, lines = 1;
  if (!wrap)
    perLine = width / gw;
  else if (gw * n <= width)
    perLine = n;
  else
  {
    if (width <= 0) return;
    perLine = width / gw;
    // Example: gw 10, n 5 and width 30 give 3 glyphs per line and 50 / 30 + 1 = 2 lines.
    lines = (gw * n) / width + 1;
  }
  if (perLine <= 0) return;

  const char* p = text;
  for (long long line = 0; line < lines && *p; ++line)
  {
    const long long cellTop = top + line * gh;
    long long x = x0;
    for (long long i = 0; i < perLine && *p; ++i, ++p)
    {
      // Going through signed char makes codes from 128 up come out below 1; 'A' (65) selects frame
      // 34.
      const int frame = static_cast<int>(static_cast<signed char>(*p)) - 31;
      const IRECT cell(SatInt(x), SatInt(cellTop), SatInt(x + gw), SatInt(cellTop + gh));
      graphics.BlitBitmapFrame(font, cell, frame, blend);
      x += gw + sp;
    }
  }
}

IBitmapTextControl::IBitmapTextControl(IPlugBase* plug, const IRECT& rect, const IBitmapStrip& font,
                                       const char* text, const IText& textStyle, int glyphWidth,
                                       int glyphHeight, int glyphSpacing, bool wrap,
                                       bool centreVertically)
    : IControl(plug, rect, -1, IChannelBlend(kMixAlpha, 1.0f)), mStr(text ? text : ""),
      mGlyphWidth(glyphWidth), mGlyphHeight(glyphHeight), mGlyphSpacing(glyphSpacing), mFont(font),
      mWrap(wrap), mCentreVertically(centreVertically)
{
  // Set in the body because the base constructor takes no text style.
  mText = textStyle;
}

void IBitmapTextControl::SetText(const char* text)
{
  if (!text) text = "";
  // The same text returns before MarkDirty, so repeated calls cost no repaint.
  if (std::strcmp(text, mStr.Get()) == 0) return;
  MarkDirty();
  mStr.Set(text);
}

bool IBitmapTextControl::Paint(IGraphics& graphics)
{
  if (mStr.GetLength())
  {
    const IChannelBlend blend = GetBlend();
    PaintBitmapFontText(graphics, mFont, mRECT, mText, &blend, mStr.Get(), mCentreVertically, mWrap,
                        mGlyphWidth, mGlyphHeight, mGlyphSpacing);
  }
  // True even when the text is empty and nothing was drawn.
  return true;
}
