// Blits, text and outlines into the draw bitmap, clipped to the paint rect.

#include "IGraphics.h"

#include "IGraphicsCaches.h"
#include "LiceClipView.h"
#include "lice/lice.h"

#include <cmath>
#include <cstring>

// A null blend means an alpha-using copy; kMixOverwrite alone drops the alpha flag, so source
// pixels replace the destination outright.
int LiceBlitModeOf(const IChannelBlend* blend)
{
  if (!blend) return LICE_BLIT_USE_ALPHA | LICE_BLIT_MODE_COPY;
  switch (blend->mMethod)
  {
  case kMixOverwrite:
    return LICE_BLIT_MODE_COPY;
  case kMixAdd:
    return LICE_BLIT_USE_ALPHA | LICE_BLIT_MODE_ADD;
  case kMixDodge:
    return LICE_BLIT_USE_ALPHA | LICE_BLIT_MODE_DODGE;
  case kMixAlpha:
  default:
    return LICE_BLIT_USE_ALPHA | LICE_BLIT_MODE_COPY;
  }
}

unsigned int LiceColorOf(const IColor& c)
{
  // Each channel is masked to its low byte before being packed.
  return LICE_RGBA(c.R & 0xFF, c.G & 0xFF, c.B & 0xFF, c.A & 0xFF);
}

namespace
{

int LiceFontQualityOf(int quality)
{
  switch (quality)
  {
  case kRenderDefault:
    return LICE_FONT_QUALITY_DEFAULT;
  case kRenderAliased:
    return LICE_FONT_QUALITY_NONANTIALIASED;
  case kRenderSmoothed:
    return LICE_FONT_QUALITY_ANTIALIASED;
#if defined(__APPLE__) || defined(QV_GNUSTEP)
  // On Apple and GNUstep builds ClearType falls back to ordinary antialiasing.
  case kRenderClearType:
    return LICE_FONT_QUALITY_ANTIALIASED;
#else
  case kRenderClearType:
    return LICE_FONT_QUALITY_CLEARTYPE;
#endif
  // An unknown quality value is drawn without antialiasing.
  default:
    return LICE_FONT_QUALITY_NONANTIALIASED;
  }
}

} // namespace

bool IGraphics::BlitBitmap(const IBitmapStrip& bitmap, const IRECT& dest, int srcX, int srcY,
                           const IChannelBlend* blend)
{
  // Only the part of dest inside the paint rect is drawn; an empty overlap, or a missing draw
  // bitmap or image, returns true without drawing anything.
  const IRECT r = dest.Intersect(mPaintRect);
  if (r.Empty() || !mDrawBitmap || !bitmap.mImage) return true;
  // The source moves by as much as dest was cut; for example, dest.L 10 with a paint rect starting
  // at 30 gives r.L 30 and srcX + 20.
  srcX += r.L - dest.L;
  srcY += r.T - dest.T;
  // Without a blend the blit is drawn at full weight 1.
  const float alpha = blend ? blend->mWeight : 1.0f;
  LICE_Blit(mDrawBitmap, bitmap.mImage, r.L, r.T, srcX, srcY, r.W(), r.H(), alpha,
            LiceBlitModeOf(blend));
  return true;
}

bool IGraphics::BlitBitmapFrame(const IBitmapStrip& bitmap, const IRECT& dest, int frame,
                                const IChannelBlend* blend)
{
  int srcX = 0, srcY = 0;
  const int n = bitmap.FrameCount();
  // A frame above the count is cut down to the last frame; a frame of 1 or lower keeps offset 0,
  // which is frame 1.
  if (frame > n) frame = n;
  if (n >= 2 && frame >= 2)
  {
    const int size = bitmap.mSideBySide ? bitmap.W : bitmap.H;
    // The offset is rounded to the nearest pixel; for example, H 300, n 3 and frame 2 give 300 * 1
    // / 3 + 0.5 = 100.5, so the offset is 100.
    const int offset = static_cast<int>(double(size) * double(frame - 1) / double(n) + 0.5);
    if (bitmap.mSideBySide)
      srcX = offset;
    else
      srcY = offset;
  }
  return BlitBitmap(bitmap, dest, srcX, srcY, blend);
}

LICE_CachedFont* IGraphics::ResolveFont(IText& text)
{
  if (LICE_CachedFont* cached = FontCache::Find(text))
  {
    // The font is stored on the style, so later PaintText calls skip the cache search.
    text.mCached = cached;
    return cached;
  }
  LICE_FontDesc desc;
  desc.height = text.mSize;
  desc.width = 0;
  // The orientation is scaled by 10 for both escapement and orientation.
  desc.escapement = desc.orientation = text.mOrientation * 10;
  // Only kTextBold gives weight 700 and only kTextItalic gives italic; any other style gives a
  // regular, upright font.
  desc.weight = text.mStyle == kTextBold ? 700 : 400;
  desc.italic = text.mStyle == kTextItalic;
  desc.quality = LiceFontQualityOf(text.mQuality);
  std::strncpy(desc.face, text.mFont, sizeof(desc.face) - 1);
  // strncpy leaves the last byte alone on a long name, so it is terminated explicitly.
  desc.face[sizeof(desc.face) - 1] = '\0';
  HFONT__* native = LICE_CreateFont(desc);
  // When font creation fails nothing is cached, so PaintText returns false and the next call tries
  // again.
  if (!native) return nullptr;
  LICE_CachedFont* font = new LICE_CachedFont;
  // The cached font takes ownership of the native handle.
  font->SetFromHFont(native, LICE_FONT_FLAG_OWNS_HFONT | LICE_FONT_FLAG_FORCE_NATIVE);
  FontCache::Add(font, text);
  text.mCached = font;
  return font;
}

bool IGraphics::ComputeTextRect(IText& text, const char* str, IRECT& rect)
{
  return PaintText(text, str, rect, true);
}

bool IGraphics::PaintText(IText& text, const char* str, IRECT& rect, bool measure)
{
  // A null or empty string returns true without resolving any font.
  if (!str || !*str) return true;
  LICE_CachedFont* font = text.mCached ? text.mCached : ResolveFont(text);
  if (!font) return false;
  font->SetTextColor(LiceColorOf(text.mColor));

  // Text is drawn on a single line, vertically centred; any alignment that is neither centre nor
  // left is drawn right-aligned.
  unsigned int flags = LICE_DT_SINGLELINE | LICE_DT_VCENTER | LICE_DT_NOCLIP;
  if (text.mAlign == kAlignCentre)
    flags |= LICE_DT_CENTER;
  else if (text.mAlign != kAlignLeft)
    flags |= LICE_DT_RIGHT;
  // The colour's own alpha is used only when it is not fully opaque.
  if ((text.mColor.A & 0xFF) != 0xFF) flags |= LICE_DT_USEFGALPHA;

  if (measure)
  {
    LICE_RECT r = {0, 0, 0, 0};
    font->DrawText(nullptr, str, -1, &r, flags | LICE_DT_CALCRECT);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (text.mAlign == kAlignCentre)
    {
      // For example, L 10, R 110 and width 40 give a centre of 60, so L becomes 40 and R becomes
      // 80; the top stays put and B becomes T plus the text height.
      rect.L = static_cast<int>(static_cast<float>(rect.L + rect.R) * 0.5f) - w / 2;
      rect.R = rect.L + w;
    }
    else if (text.mAlign != kAlignLeft)
      rect.L = rect.R - w;
    else
      rect.R = rect.L + w;
    rect.B = rect.T + h;
    return true;
  }

  // Text is clipped to the paint rect like every blit, so a partial repaint
  // never draws glyphs over pixels it did not restore first.
  if (!mDrawBitmap) return true;
  // The view exposes only the paint rect, so rect is shifted by the view's origin before drawing
  // and glyphs outside that rect are cut off.
  LiceClipView view(mDrawBitmap, mPaintRect);
  if (!view.getBits()) return true;
  LICE_RECT r = {rect.L - view.mX, rect.T - view.mY, rect.R - view.mX, rect.B - view.mY};
  font->DrawText(&view, str, -1, &r, flags);
  return true;
}

bool IGraphics::OutlineRect(const IColor& color, const IRECT& rect)
{
  const LICE_pixel c = LiceColorOf(color);
  // The four lines run along L, T, R and B in copy mode at full weight, so the outline covers both
  // the right and bottom edges.
  LICE_Line(mDrawBitmap, rect.L, rect.T, rect.R, rect.T, c, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(mDrawBitmap, rect.L, rect.B, rect.R, rect.B, c, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(mDrawBitmap, rect.L, rect.T, rect.L, rect.B, c, 1.0f, LICE_BLIT_MODE_COPY, false);
  LICE_Line(mDrawBitmap, rect.R, rect.T, rect.R, rect.B, c, 1.0f, LICE_BLIT_MODE_COPY, false);
  return true;
}
