/*
 * Implements the windowless surface. Platform operations append what they were asked to record
 * vectors and answer with values a test set beforehand; the popup choice and chosen file reset
 * after one use. Text entry is a small state machine: OpenTextEntry fills mEntry only while none
 * is open, and CommitTextEntry or CancelTextEntry empty it again. The resource root is
 * process-wide and guarded by a mutex.
 */
#include "IGraphicsHeadless.h"

#include "IControl.h"
#include "lice/lice.h"

#include <png.h>

#include <mutex>

#ifndef QV_DEFAULT_RESOURCE_ROOT
#define QV_DEFAULT_RESOURCE_ROOT "."
#endif

namespace
{
std::mutex sRootLock;
// A function-local static, so the root is initialised on first use, whatever the order of static
// initialisation.
std::string& RootStorage()
{
  static std::string root = QV_DEFAULT_RESOURCE_ROOT;
  return root;
}
} // namespace

void IGraphicsHeadless::SetResourceRoot(const char* folder)
{
  std::lock_guard<std::mutex> lock(sRootLock);
  // A null folder resets to the current directory, not to the build's default.
  RootStorage() = folder ? folder : ".";
}

std::string IGraphicsHeadless::ResourceRoot()
{
  std::lock_guard<std::mutex> lock(sRootLock);
  // Returned by value, so the caller's copy cannot change under a later SetResourceRoot.
  return RootStorage();
}

IGraphicsHeadless::IGraphicsHeadless(IPlugBase* plug, int width, int height, int frameRate)
    : IGraphics(plug, width, height, frameRate)
{
}

IGraphicsHeadless::~IGraphicsHeadless()
{
  CloseView();
}

bool IGraphicsHeadless::BlitToWindow(const IRECT& rect)
{
  mBlits.push_back(rect);
  return true;
}

void IGraphicsHeadless::CancelTextEntry()
{
  // Counts only entries that were open, so closing a view with none open leaves the count alone.
  if (!mEntryOpen) return;
  mEntryOpen = false;
  mEntry = TextEntryRecord();
  ++mCancelledEntries;
}

int IGraphicsHeadless::MessageDialog(const char* text, const char* caption, int type)
{
  mMessages.push_back(text ? text : "");
  return mDialogAnswer;
}

IPopupMenu* IGraphicsHeadless::RunPopupMenu(IPopupMenu& menu, const IRECT& rect)
{
  // A window layer drops the mouse before a modal menu takes it.
  DropMouseCapture();
  PopupRecord rec;
  rec.rect = rect;
  WDL_String shown;
  for (int i = 0; i < menu.GetNumItems(); ++i)
  {
    menu.ItemDisplayText(i, shown);
    rec.texts.emplace_back(shown.Get());
    rec.flags.push_back(menu.ItemAt(i)->mFlags);
  }
  mPopups.push_back(rec);

  // The choice is consumed before it is checked, so even a rejected index leaves -1 for the next
  // menu. An index with no item, or a disabled item, returns null as a dismissal.
  const int choice = mNextPopupChoice;
  mNextPopupChoice = -1;
  IPopupMenuItem* item = menu.ItemAt(choice);
  if (!item || !item->GetEnabled()) return nullptr;
  menu.SetChosenItemIdx(choice);
  return &menu;
}

void IGraphicsHeadless::OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                                      const char* initialText, IParam* param)
{
  if (mEntryOpen || !control) return; // a second entry while one is open is ignored
  mEntryOpen = true;
  mEntry.control = control;
  mEntry.param = param;
  mEntry.rect = rect;
  mEntry.initialText = initialText ? initialText : "";
  mEntry.text = text;
}

bool IGraphicsHeadless::CommitTextEntry(const char* text)
{
  if (!mEntryOpen) return false;
  std::string typed = text ? text : "";
  const int limit = mEntry.control->GetTextEntryLength();
  // Example: limit 4 and "12345" commit "1234"; a limit of 0 or less keeps the whole text.
  if (limit > 0 && static_cast<int>(typed.size()) > limit) typed.resize(static_cast<size_t>(limit));
  // The entry is copied and the state cleared before the text is applied. A handler that opens a
  // new entry is therefore neither refused nor overwritten.
  const TextEntryRecord entry = mEntry;
  mEntryOpen = false;
  mEntry = TextEntryRecord();
  if (entry.param)
    ApplyEnteredText(entry.control, entry.param, typed.c_str());
  else
    entry.control->AcceptEnteredText(typed.c_str());
  return true;
}

bool IGraphicsHeadless::LaunchUrl(const char* url, const char* caption, const char* confirmText,
                                  const char* errorText)
{
  mUrls.push_back(url ? url : "");
  return mLaunchUrlAnswer;
}

void IGraphicsHeadless::ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                                         const char* extensions)
{
  mFileDialogs.push_back(FileDialogRecord{action, folder.Get(), extensions ? extensions : ""});
  file.Set(mNextChosenFile.c_str());
  mNextChosenFile.clear();
}

void* IGraphicsHeadless::OpenView(void* parent)
{
  mViewOpen = true;
  // Everything is marked dirty, so the first Tick after opening repaints the whole editor.
  MarkAllControlsDirty();
  return this;
}

void IGraphicsHeadless::CloseView()
{
  CancelTextEntry();
  mViewOpen = false;
}

bool IGraphicsHeadless::ReadClipboardText(WDL_String& out)
{
  out.Set(mClipboard.c_str());
  // An empty clipboard reports false, though out is still set to the empty text.
  return !mClipboard.empty();
}

LICE_IBitmap* IGraphicsHeadless::LoadPlatformBitmap(int resourceId, const char* fileName)
{
  if (!fileName || !*fileName) return nullptr;
  // Decoded when first drawn: a plug-in that is only rendering never pays
  // for its editor's images.
  const std::string path = ResourceRoot() + "/" + fileName;
  return LICE_PngBitmap::Open(path.c_str());
}

bool IGraphicsHeadless::Tick()
{
  IRECT r;
  if (!CollectDirtyRect(r)) return false;
  PaintRect(r);
  return true;
}

bool IGraphicsHeadless::PaintAll()
{
  MarkAllControlsDirty();
  return PaintRect(IRECT(0, 0, Width(), Height()));
}

void IGraphicsHeadless::ClearRecords()
{
  mPopups.clear();
  mBlits.clear();
  mMessages.clear();
  mUrls.clear();
  mFileDialogs.clear();
  // Only the records are cleared; an open text entry and the preset answers stay.
  mCancelledEntries = 0;
}

bool IGraphicsHeadless::SavePNG(const char* path) const
{
  LICE_IBitmap* bm = GetDrawBitmap();
  if (!path || !bm || !bm->getBits() || bm->getWidth() <= 0 || bm->getHeight() <= 0) return false;
  const int w = bm->getWidth(), h = bm->getHeight(), span = bm->getRowSpan();
  // Sized in size_t: 1000 x 800 gives 3,200,000 bytes without int overflow.
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const LICE_pixel* bits = bm->getBits();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
    {
      // Rows are read by the bitmap's span, which may exceed its width, and written tightly
      // packed.
      const LICE_pixel p =
          bits[static_cast<size_t>(y) * static_cast<size_t>(span) + static_cast<size_t>(x)];
      unsigned char* o =
          &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      o[0] = static_cast<unsigned char>(LICE_GETR(p));
      o[1] = static_cast<unsigned char>(LICE_GETG(p));
      o[2] = static_cast<unsigned char>(LICE_GETB(p));
      o[3] = static_cast<unsigned char>(LICE_GETA(p));
    }
  // Zero-initialised, as libpng's simplified API requires before the version is set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed at width times four bytes.
  const int ok = png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}
