/*
 * Builds text styles; a null face keeps the default face, and SetFont copies a face cut to fit
 * with a terminator.
 */
#include "IText.h"

#include <cstring>

IText::IText(int size, const IColor& color, const char* font, int style, int align, int orientation,
             int quality)
    : mSize(size), mColor(color), mStyle(style), mAlign(align), mOrientation(orientation),
      mQuality(quality)
{
  if (font) SetFont(font);
}

IText::IText(const IColor& color) : mColor(color) {}

void IText::SetFont(const char* face)
{
  if (!face) face = "";
  std::strncpy(mFont, face, sizeof(mFont) - 1);
  // Forced because strncpy leaves no terminator when the face fills all 31 characters.
  mFont[sizeof(mFont) - 1] = '\0';
}
