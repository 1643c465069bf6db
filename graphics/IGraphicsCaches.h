#pragma once
// The process-wide caches of the editor: loaded bitmap images by resource id,
// and fonts by (size, orientation, style, face). Every editor of every
// instance shares them; each has its own lock, held only inside a find or an
// add (never while an image is decoded or a font is made), so two editors
// that miss at the same time may both add a record and the first one found
// wins later look-ups. What they hold lives until the module is unloaded.
// Any thread.

#include "IText.h"

struct IBitmapStrip;
class LICE_IBitmap;
class LICE_CachedFont;

// Generated bitmaps (scaled or cropped strips) are stored under this id.
constexpr int kGeneratedBitmapId = -1;

namespace BitmapCache
{
// The image cached under id, or null. Id -1 is never found: generated
// bitmaps are only stored.
LICE_IBitmap* Find(int resourceId);
// Stores an image under id; the cache owns it from now on.
void Add(LICE_IBitmap* image, int resourceId);
// Stores a strip made at run time under id -1; the cache owns its image
// from now on. A strip without image adds nothing.
void Keep(const IBitmapStrip& strip);
// Deletes the first record of a run-time image (id -1) holding image, and the
// image, under the cache's lock. Images loaded under a resource id are shared
// and never removed. Returns whether a record was removed.
bool Remove(LICE_IBitmap* image);
// Number of records (for tests and diagnostics).
int Count();
// Whether a record holds image under that id (for tests and diagnostics).
bool Holds(LICE_IBitmap* image, int resourceId);
} // namespace BitmapCache

namespace FontCache
{
// The font made for a style with the same size, orientation, style and face,
// or null. Colour, alignment and quality are not part of the key.
LICE_CachedFont* Find(const IText& text);
// Stores a font for a style; the cache owns it from now on.
void Add(LICE_CachedFont* font, const IText& text);
int Count();
} // namespace FontCache
