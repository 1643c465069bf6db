#pragma once
// IBitmapTextControl draws its text from a bitmap font: a strip with one
// frame per character, frame 1 the space (code 32), code c frame c - 31.
// PaintBitmapFontText is the routine behind it. Part of the control library
// (qv_controls). UI thread.

#include "IControl.h"
#include "WDL_String.h"

class IGraphics;

// Draws text in glyph cells of glyphWidth x glyphHeight, each followed by
// glyphSpacing pixels, starting where the style's alignment puts the run
// (spacing not counted). Without wrap, one line of as many glyphs as fit;
// with wrap, as many lines as the text needs. Codes below 33 or from 128 up
// draw the first cell; codes past the strip draw its last frame. Nothing is
// drawn for an empty text, a glyph width or height below 1, or a line that
// holds no glyph. Geometry is computed in 64 bits and saturated, so extreme
// sizes draw what lies inside the paint rect or nothing.
void PaintBitmapFontText(IGraphics& graphics, const IBitmapStrip& font, const IRECT& rect,
                         const IText& textStyle, const IChannelBlend* blend, const char* text,
                         bool centreVertically, bool wrap, int glyphWidth, int glyphHeight,
                         int glyphSpacing);

class IBitmapTextControl : public IControl
{
public:
  IBitmapTextControl(IPlugBase* plug, const IRECT& rect, const IBitmapStrip& font, const char* text,
                     const IText& textStyle, int glyphWidth, int glyphHeight, int glyphSpacing = 0,
                     bool wrap = false, bool centreVertically = false);

  // The same text changes nothing; another one marks the control dirty.
  void SetText(const char* text);
  const char* GetTextString() const { return mStr.Get(); }
  bool Paint(IGraphics& graphics) override;

private:
  WDL_String mStr;
  int mGlyphWidth, mGlyphHeight, mGlyphSpacing;
  IBitmapStrip mFont;
  bool mWrap, mCentreVertically;
};
