/*
 * Keeps two process-wide caches, one of bitmap images and one of fonts, each a vector of records
 * behind its own mutex. Look-ups search the vector in order and return the first match. Adds
 * append without checking for duplicates. Bitmaps are keyed by resource id; id -1 holds images
 * made at run time, which are never found by id but are the only ones Remove deletes. Each cache's
 * destructor deletes every object its records own when the module is unloaded.
 */
#include "IGraphicsCaches.h"

#include "IBitmapStrip.h"

#include "lice/lice.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace
{

// Several records may carry the same id; Find returns the one added first.
struct BitmapRecord
{
  int id;
  LICE_IBitmap* image;
};

struct FontRecord
{
  int size;
  int orientation;
  int style;
  // This holds at most 35 characters of the face name plus a terminating null.
  char face[36];
  LICE_CachedFont* font;
};

// Each cache is a namespace-scope object, set up when the module loads
// (before any editor exists) and torn down at module unload, when its
// destructor frees everything it holds.
template <class Record, class Owned> class Cache
{
public:
  // The Owned policy picks which pointer of a record this destructor deletes.
  ~Cache()
  {
    for (Record& r : mRecords)
      delete Owned::Get(r);
    while (!mRecords.empty())
      mRecords.pop_back();
  }

  // Every member function below holds this lock while it reads or changes mRecords.
  std::mutex mLock;
  std::vector<Record> mRecords;
};

struct OwnedImage
{
  static LICE_IBitmap* Get(BitmapRecord& r) { return r.image; }
};
struct OwnedFont
{
  static LICE_CachedFont* Get(FontRecord& r) { return r.font; }
};

Cache<BitmapRecord, OwnedImage> sBitmaps;
Cache<FontRecord, OwnedFont> sFonts;

bool SameKey(const FontRecord& r, const IText& t)
{
  // The face comparison stops at the first null, so the two names must match character for
  // character up to that point, within 36 characters.
  return r.size == t.mSize && r.orientation == t.mOrientation && r.style == t.mStyle &&
         std::strncmp(r.face, t.mFont, sizeof(r.face)) == 0;
}

} // namespace

LICE_IBitmap* BitmapCache::Find(int resourceId)
{
  // Id -1 returns before the lock is taken, because generated images are only stored.
  if (resourceId == kGeneratedBitmapId) return nullptr;
  std::lock_guard<std::mutex> lock(sBitmaps.mLock);
  for (const BitmapRecord& r : sBitmaps.mRecords)
    if (r.id == resourceId) return r.image;
  return nullptr;
}

void BitmapCache::Add(LICE_IBitmap* image, int resourceId)
{
  // A null image is never stored; this is also how Keep skips a strip without an image.
  if (!image) return;
  std::lock_guard<std::mutex> lock(sBitmaps.mLock);
  // A second add under the same id appends another record, and the earlier record keeps winning
  // look-ups.
  sBitmaps.mRecords.push_back(BitmapRecord{resourceId, image});
}

void BitmapCache::Keep(const IBitmapStrip& strip)
{
  Add(strip.mImage, kGeneratedBitmapId);
}

bool BitmapCache::Remove(LICE_IBitmap* image)
{
  if (!image) return false;
  std::lock_guard<std::mutex> lock(sBitmaps.mLock);
  auto& records = sBitmaps.mRecords;
  for (auto it = records.begin(); it != records.end(); ++it)
  {
    // Both the pointer and id -1 must match, so a resource image with the same pointer is left
    // alone.
    if (it->image == image && it->id == kGeneratedBitmapId)
    {
      records.erase(it);
      // The image is deleted only after its record has been erased, and both happen under the
      // lock.
      delete image;
      return true;
    }
  }
  return false;
}

bool BitmapCache::Holds(LICE_IBitmap* image, int resourceId)
{
  std::lock_guard<std::mutex> lock(sBitmaps.mLock);
  for (const BitmapRecord& r : sBitmaps.mRecords)
    if (r.image == image && r.id == resourceId) return true;
  return false;
}

int BitmapCache::Count()
{
  std::lock_guard<std::mutex> lock(sBitmaps.mLock);
  return static_cast<int>(sBitmaps.mRecords.size());
}

LICE_CachedFont* FontCache::Find(const IText& text)
{
  std::lock_guard<std::mutex> lock(sFonts.mLock);
  for (const FontRecord& r : sFonts.mRecords)
    if (SameKey(r, text)) return r.font;
  return nullptr;
}

void FontCache::Add(LICE_CachedFont* font, const IText& text)
{
  if (!font) return;
  // The empty braces zero-fill the face, so copying at most 35 characters always leaves a
  // terminator; a 40-character face is stored as its first 35 characters.
  FontRecord r{text.mSize, text.mOrientation, text.mStyle, {}, font};
  std::strncpy(r.face, text.mFont, sizeof(r.face) - 1);
  // The lock is taken only for the push, after the record has been built.
  std::lock_guard<std::mutex> lock(sFonts.mLock);
  sFonts.mRecords.push_back(r);
}

int FontCache::Count()
{
  std::lock_guard<std::mutex> lock(sFonts.mLock);
  return static_cast<int>(sFonts.mRecords.size());
}
