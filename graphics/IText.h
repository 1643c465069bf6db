#pragma once
// IText: a text style (face, size, colours, style, alignment, orientation,
// quality) and the font it resolved to. A plain value; the resolved font
// belongs to the process-wide font cache, and copies share the pointer.

#include "IColor.h"

class LICE_CachedFont;

enum TextStyle
{
  kTextPlain = 0,
  kTextBold = 1,
  kTextItalic = 2
};

enum TextAlign
{
  kAlignLeft = 0,
  kAlignCentre = 1,
  kAlignRight = 2
};

enum TextQuality
{
  kRenderDefault = 0,
  kRenderAliased = 1,
  kRenderSmoothed = 2,
  kRenderClearType = 3
};

// The macOS bundle (also when built against GNUstep) uses 11.
#if defined(__APPLE__) || defined(QV_GNUSTEP)
constexpr int kDefaultTextSize = 11;
#else
constexpr int kDefaultTextSize = 12;
#endif

struct IText
{
  char mFont[32] = "Arial";
  int mSize = kDefaultTextSize;
  IColor mColor = kDefaultTextColor;
  IColor mTextEntryBGColor = kDefaultTextEntryBGColor;
  IColor mTextEntryFGColor = kDefaultTextEntryFGColor;
  int mStyle = kTextPlain;
  int mAlign = kAlignCentre;
  int mOrientation = 0;
  int mQuality = kRenderDefault;
  LICE_CachedFont* mCached = nullptr;

  IText() = default;
  IText(int size, const IColor& color, const char* font = nullptr, int style = kTextPlain,
        int align = kAlignCentre, int orientation = 0, int quality = kRenderDefault);
  explicit IText(const IColor& color);

  // Copies a face name, cutting it to 31 characters.
  void SetFont(const char* face);
};
