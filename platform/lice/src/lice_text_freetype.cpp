// Text back end on FreeType and fontconfig (Linux and other non-Windows
// builds). fontconfig turns the face name, weight and slant into a font file
// (its stock aliases map "Arial" to the metric-compatible Liberation Sans);
// FreeType sizes it the way GDI sizes a font: a positive height is the cell
// height, ascent + descent from the face's Windows metrics, a negative one the
// em height. Each font keeps its rendered glyphs as 8-bit coverage maps.
#include "lice_text_backend.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

struct Glyph
{
  int advance = 0; // pixels
  int left = 0;    // bitmap offset from the pen
  int top = 0;     // bitmap top above the baseline
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage; // width × rows, 0..255
};

// The process-wide FreeType library and fontconfig set-up. FreeType wants
// face creation and destruction serialised per library; fontconfig calls are
// kept under the same lock.
struct TextSystem
{
  std::mutex lock;
  FT_Library library = nullptr;
  bool ready = false;
};

TextSystem& System()
{
  static TextSystem* system = []
  {
    auto* s = new TextSystem; // lives as long as the process: fonts may outlive static destructors
    s->ready = FcInit() && FT_Init_FreeType(&s->library) == 0;
    return s;
  }();
  return *system;
}

// Decodes one UTF-8 code point at text[i] (advancing i). A byte that starts
// no valid sequence stands for itself (Latin-1), so 8-bit texts still show.
std::uint32_t NextCodePoint(const char* text, int len, int& i)
{
  const auto b0 = static_cast<unsigned char>(text[i]);
  const int extra = b0 >= 0xc2 && b0 <= 0xdf   ? 1
                    : b0 >= 0xe0 && b0 <= 0xef ? 2
                    : b0 >= 0xf0 && b0 <= 0xf4 ? 3
                                               : 0;
  if (extra == 0 || i + extra >= len)
  {
    ++i;
    return b0;
  }
  std::uint32_t cp = b0 & (0x3fu >> extra);
  for (int k = 1; k <= extra; ++k)
  {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xc0) != 0x80)
    {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3fu);
  }
  i += extra + 1;
  return cp;
}

} // namespace

// The native font of this back end.
struct HFONT__
{
  FT_Face face = nullptr;
  std::string family;
  int ascent = 0;
  int descent = 0;
  bool mono = false;
  std::mutex lock; // guards the glyph cache and the face while a glyph renders
  std::unordered_map<std::uint32_t, Glyph> glyphs;

  const Glyph& GlyphFor(std::uint32_t cp);
};

const Glyph& HFONT__::GlyphFor(std::uint32_t cp)
{
  auto it = glyphs.find(cp);
  if (it != glyphs.end()) return it->second;
  Glyph g;
  const FT_Int32 load = FT_LOAD_DEFAULT | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Char(face, cp, load) == 0 &&
      FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0)
  {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bmp.width);
    g.rows = static_cast<int>(bmp.rows);
    g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows), 0);
    for (int y = 0; y < g.rows; ++y)
    {
      const unsigned char* row = bmp.buffer + static_cast<long>(y) * bmp.pitch;
      for (int x = 0; x < g.width; ++x)
      {
        int v;
        if (bmp.pixel_mode == FT_PIXEL_MODE_MONO)
          v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        else if (bmp.pixel_mode == FT_PIXEL_MODE_GRAY && bmp.num_grays > 1)
          v = row[x] * 255 / (bmp.num_grays - 1);
        else
          v = 0;
        g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] =
            static_cast<std::uint8_t>(v);
      }
    }
  }
  return glyphs.emplace(cp, std::move(g)).first->second;
}

HFONT__* LICE_CreateFont(const LICE_FontDesc& desc)
{
  TextSystem& sys = System();
  std::lock_guard<std::mutex> guard(sys.lock);
  if (!sys.ready) return nullptr;

  // Find the file: family, weight and slant, with fontconfig's substitutions.
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  char face[sizeof desc.face + 1] = {};
  std::copy(desc.face, desc.face + sizeof desc.face, face);
  if (face[0]) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
  const int weight = desc.weight <= 0 ? 400 : std::min(desc.weight, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, desc.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  const bool haveFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FT_Face ftFace = nullptr;
  const bool opened = haveFile && FT_New_Face(sys.library, reinterpret_cast<const char*>(file),
                                              index, &ftFace) == 0;
  FcPatternDestroy(match);
  if (!opened) return nullptr;
  if (!FT_IS_SCALABLE(ftFace) || ftFace->units_per_EM == 0)
  {
    FT_Done_Face(ftFace);
    return nullptr;
  }

  // Size it as GDI does: cell height = Windows ascent + descent.
  double unitsAscent = ftFace->ascender, unitsDescent = -ftFace->descender;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2)))
  {
    if (os2->version != 0xffff && os2->usWinAscent + os2->usWinDescent > 0)
    {
      unitsAscent = os2->usWinAscent;
      unitsDescent = os2->usWinDescent;
    }
  }
  const double cellUnits = std::max(1.0, unitsAscent + unitsDescent);
  const double upem = ftFace->units_per_EM;
  const int height = desc.height == 0 ? 12 : desc.height;
  const double emPixels = height > 0 ? height * upem / cellUnits : -static_cast<double>(height);
  if (!(emPixels >= 1.0 && emPixels <= 2048.0) ||
      FT_Set_Char_Size(ftFace, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64.0)), 72, 72) !=
          0)
  {
    FT_Done_Face(ftFace);
    return nullptr;
  }

  auto* font = new HFONT__;
  font->face = ftFace;
  font->family = ftFace->family_name ? ftFace->family_name : "";
  font->ascent = static_cast<int>(std::lround(unitsAscent * emPixels / upem));
  font->descent = height > 0 ? height - font->ascent
                             : static_cast<int>(std::lround(unitsDescent * emPixels / upem));
  font->mono = desc.quality == LICE_FONT_QUALITY_NONANTIALIASED;
  return font;
}

void LICE_DestroyFont(HFONT__* font)
{
  if (!font) return;
  TextSystem& sys = System();
  {
    std::lock_guard<std::mutex> guard(sys.lock);
    FT_Done_Face(font->face);
  }
  delete font;
}

const char* LICE_FontFamilyName(HFONT__* font)
{
  return font ? font->family.c_str() : "";
}

namespace lice_text
{

bool GetMetrics(HFONT__* font, Metrics& out)
{
  if (!font) return false;
  out.ascent = font->ascent;
  out.descent = font->descent;
  return true;
}

int MeasureRun(HFONT__* font, const char* text, int len)
{
  if (!font || !text) return 0;
  std::lock_guard<std::mutex> guard(font->lock);
  int width = 0;
  for (int i = 0; i < len;)
    width += font->GlyphFor(NextCodePoint(text, len, i)).advance;
  return width;
}

void DrawRun(HFONT__* font, LICE_IBitmap* bm, const char* text, int len, int x, int y,
             const LICE_RECT& clip, LICE_pixel color, int w)
{
  if (!font || !text || !bm || !bm->getBits()) return;
  const int cl = std::max(clip.left, 0), ct = std::max(clip.top, 0);
  const int cr = std::min(clip.right, bm->getWidth()), cb = std::min(clip.bottom, bm->getHeight());
  if (cl >= cr || ct >= cb) return;
  LICE_pixel* bits = bm->getBits();
  const long span = bm->getRowSpan();

  std::lock_guard<std::mutex> guard(font->lock);
  long pen = x;
  for (int i = 0; i < len;)
  {
    const Glyph& g = font->GlyphFor(NextCodePoint(text, len, i));
    const long gx = pen + g.left, gy = static_cast<long>(y) - g.top;
    const long x0 = std::max<long>(gx, cl), x1 = std::min<long>(gx + g.width, cr);
    const long y0 = std::max<long>(gy, ct), y1 = std::min<long>(gy + g.rows, cb);
    for (long py = y0; py < y1; ++py)
    {
      const std::uint8_t* cov = g.coverage.data() + (py - gy) * g.width;
      LICE_pixel* row = bits + py * span;
      for (long px = x0; px < x1; ++px)
      {
        const int c = cov[px - gx];
        if (c == 0) continue;
        row[px] = LICE_BlendPixel(row[px], color, (w * c + 127) / 255, LICE_BLIT_USE_ALPHA);
      }
    }
    pen += g.advance;
  }
}

} // namespace lice_text

// fontconfig keeps a few hundred bytes of its start-up state unreachable for
// the life of the process. Leak-checking builds are told so here, where every
// program that makes a font links it; other builds carry nothing.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_LICE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QV_LICE_LEAK_CHECKED)
#define QV_LICE_LEAK_CHECKED 1
#endif
#ifdef QV_LICE_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:libfontconfig.so\n";
}
#endif
