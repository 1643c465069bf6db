// PNG decoding: a tiny image written by libpng here is read back from memory
// and from a file, at once and on first use; truncated, corrupt and oversized
// images fail cleanly.
#include "lice/lice.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

// The largest pixel array a bitmap asked for (bitmaps allocate with nothrow
// new[]), so that a test can show that a lying header allocates nothing big.
// Sanitizer builds keep their own allocator; the fuzz target guards that case.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef QV_COUNT_ALLOCATIONS
#define QV_COUNT_ALLOCATIONS 1
#endif

#if QV_COUNT_ALLOCATIONS
static std::size_t gLargestNothrowArray = 0;
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
  if (size > gLargestNothrowArray) gLargestNothrowArray = size;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete[](void* p) noexcept
{
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
#endif

namespace
{

// Encodes w × h pixels given as bytes in the channel order of format.
std::vector<unsigned char> EncodePng(int w, int h, png_uint_32 format,
                                     const std::vector<unsigned char>& pixels)
{
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = format;
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) return {};
  std::vector<unsigned char> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
    return {};
  out.resize(size);
  return out;
}

// 3 × 2 RGBA fixture: opaque primaries, a half-transparent colour and a fully
// transparent pixel whose colour must survive (straight alpha).
const std::vector<unsigned char> kRgba = {
    255, 0,   0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
    200, 100, 50, 64,  10, 20,  30, 0,   255, 255, 255, 128,
};

void ExpectFixture(LICE_IBitmap* bm)
{
  ASSERT_NE(bm, nullptr);
  ASSERT_EQ(bm->getWidth(), 3);
  ASSERT_EQ(bm->getHeight(), 2);
  for (int i = 0; i < 6; ++i)
  {
    const unsigned char* c = &kRgba[static_cast<size_t>(i) * 4];
    EXPECT_EQ(LICE_GetPixel(bm, i % 3, i / 3), LICE_RGBA(c[0], c[1], c[2], c[3])) << "pixel " << i;
  }
}

std::unique_ptr<LICE_IBitmap> Load(const std::vector<unsigned char>& data)
{
  return std::unique_ptr<LICE_IBitmap>(
      LICE_LoadPNGFromMemory(data.data(), static_cast<int>(data.size())));
}

TEST(LicePng, DecodesRgbaFromMemoryWithStraightAlpha)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  ASSERT_FALSE(png.empty());
  auto bm = Load(png);
  ExpectFixture(bm.get());
}

// Writes bytes to a file in the test's temporary folder; returns its path.
std::string WriteTempFile(const char* name, const std::vector<unsigned char>& bytes)
{
  const std::string path = ::testing::TempDir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return {};
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  return ok ? path : std::string();
}

TEST(LicePng, DecodesFromAFile)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  const std::string path = WriteTempFile("lice_png_test_fixture.png", png);
  ASSERT_FALSE(path.empty());
  std::unique_ptr<LICE_IBitmap> bm(LICE_LoadPNG(path.c_str()));
  ExpectFixture(bm.get());
  std::remove(path.c_str());

  EXPECT_EQ(LICE_LoadPNG((path + ".missing").c_str()), nullptr);
  EXPECT_EQ(LICE_LoadPNG(""), nullptr);
  EXPECT_EQ(LICE_LoadPNG(nullptr), nullptr);
}

TEST(LicePng, ImagesWithoutAlphaComeOutOpaque)
{
  const auto rgb = EncodePng(2, 1, PNG_FORMAT_RGB, {1, 2, 3, 250, 251, 252});
  auto bm = Load(rgb);
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(LICE_GetPixel(bm.get(), 0, 0), LICE_RGBA(1, 2, 3, 255));
  EXPECT_EQ(LICE_GetPixel(bm.get(), 1, 0), LICE_RGBA(250, 251, 252, 255));

  const auto gray = EncodePng(2, 1, PNG_FORMAT_GRAY, {0, 200});
  bm = Load(gray);
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(LICE_GetPixel(bm.get(), 1, 0), LICE_RGBA(200, 200, 200, 255));
}

TEST(LicePng, LoadsIntoAGivenBitmap)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  LICE_SysBitmap target(10, 10);
  LICE_IBitmap* got = LICE_LoadPNGFromMemory(png.data(), static_cast<int>(png.size()), &target);
  EXPECT_EQ(got, &target);
  ExpectFixture(&target);
}

TEST(LicePng, BrokenInputYieldsNullAndLeavesTheBitmapAlone)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  ASSERT_GT(png.size(), 40u);

  // Cuts anywhere up to the end of the image data fail. (The last 12 bytes are
  // the end marker; an image whose pixels are all there still decodes.)
  std::vector<std::vector<unsigned char>> broken;
  for (size_t cut : {size_t{8}, size_t{20}, size_t{33}, png.size() / 2, png.size() - 13})
    broken.emplace_back(png.begin(), png.begin() + static_cast<long>(cut));
  auto badSignature = png;
  badSignature[1] ^= 0xff;
  broken.push_back(badSignature);
  auto badHeaderCrc = png;
  badHeaderCrc[29] ^= 0x55; // last byte of the IHDR chunk's CRC
  broken.push_back(badHeaderCrc);
  auto badData = png;
  for (size_t i = 41; i < png.size() - 16; ++i)
    badData[i] ^= 0xa5; // inside IDAT
  broken.push_back(badData);
  broken.push_back(std::vector<unsigned char>(64, 0));

  for (size_t i = 0; i < broken.size(); ++i)
  {
    EXPECT_EQ(Load(broken[i]), nullptr) << "case " << i;
    LICE_MemBitmap keep(2, 2);
    LICE_Clear(&keep, LICE_RGB(9, 8, 7));
    EXPECT_EQ(LICE_LoadPNGFromMemory(broken[i].data(), static_cast<int>(broken[i].size()), &keep),
              nullptr);
    EXPECT_EQ(keep.getWidth(), 2);
    EXPECT_EQ(LICE_GetPixel(&keep, 1, 1), LICE_RGB(9, 8, 7)) << "case " << i;
  }

  EXPECT_EQ(LICE_LoadPNGFromMemory(nullptr, 100), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(png.data(), 7), nullptr);
  EXPECT_EQ(LICE_LoadPNGFromMemory(png.data(), -1), nullptr);
}

// A chunk: length, type, data, CRC over type and data.
void AppendChunk(std::vector<unsigned char>& png, const char* type,
                 const std::vector<unsigned char>& data)
{
  const auto n = static_cast<uint32_t>(data.size());
  for (int shift : {24, 16, 8, 0})
    png.push_back(static_cast<unsigned char>(n >> shift));
  std::vector<unsigned char> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
  for (int shift : {24, 16, 8, 0})
    png.push_back(static_cast<unsigned char>(crc >> shift));
}

TEST(LicePng, AHeaderThatLiesAboutItsSizeAllocatesNothingForIt)
{
  // 69 bytes: a valid header declaring 32767 x 32767 RGBA pixels, a few bytes
  // of image data and the end marker.
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  AppendChunk(png, "IHDR", {0, 0, 0x7f, 0xff, 0, 0, 0x7f, 0xff, 8, 6, 0, 0, 0});
  AppendChunk(png, "IDAT", {0x78, 0x9c, 0x63, 0x60, 0, 0, 0, 0x02, 0, 0x01, 0, 0});
  AppendChunk(png, "IEND", {});
  ASSERT_EQ(png.size(), 69u);
#if QV_COUNT_ALLOCATIONS
  gLargestNothrowArray = 0;
#endif
  EXPECT_EQ(Load(png), nullptr);
  LICE_MemBitmap keep(2, 2);
  EXPECT_EQ(LICE_LoadPNGFromMemory(png.data(), static_cast<int>(png.size()), &keep), nullptr);
  EXPECT_EQ(keep.getWidth(), 2);
#if QV_COUNT_ALLOCATIONS
  EXPECT_LT(gLargestNothrowArray, std::size_t{1} << 20) << "the declared pixels were allocated";
#endif
}

TEST(LicePng, DecodesOnlySizesItsDataCanFillAndThatFitTheBudget)
{
  struct Case
  {
    unsigned width, height;
    std::size_t bytes;
    bool plausible;
  };
  const Case cases[] = {
      {64, 6464, 3000, true},       // the editor's largest strip
      {1024, 480, 20000, true},     // its background
      {4096, 4096, 1 << 20, true},  // the budget's edge
      {4096, 4097, 1 << 20, false}, // over the pixel budget
      {32767, 32767, 69, false},    // a header with almost no data behind it
      {16000, 1000, 1800, false},   // 1000 rows of 2001 bytes need at least 1939 compressed
      {16000, 1000, 1939, true},    {0, 10, 1000, false},
      {10, 0, 1000, false},         {32768, 1, 1 << 20, false}, // wider than any bitmap
  };
  for (const Case& c : cases)
    EXPECT_EQ(LICE_PngSizeIsPlausible(c.width, c.height, c.bytes), c.plausible)
        << c.width << " x " << c.height << ", " << c.bytes << " bytes";
}

TEST(LicePngBitmap, DecodesOnFirstUseFromAFileOrMemory)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  const std::string path = WriteTempFile("lice_png_bitmap_fixture.png", png);
  ASSERT_FALSE(path.empty());
  std::unique_ptr<LICE_PngBitmap> fromFile(LICE_PngBitmap::Open(path.c_str()));
  std::remove(path.c_str()); // the bytes were read when it was opened
  std::unique_ptr<LICE_PngBitmap> fromMemory(
      LICE_PngBitmap::OpenFromMemory(png.data(), static_cast<int>(png.size())));
  for (LICE_PngBitmap* bm : {fromFile.get(), fromMemory.get()})
  {
    ASSERT_NE(bm, nullptr);
    EXPECT_FALSE(bm->Decoded());
    EXPECT_EQ(bm->getWidth(), 3); // the size is known before any decoding
    EXPECT_EQ(bm->getHeight(), 2);
    ExpectFixture(bm);
    EXPECT_TRUE(bm->Decoded());
    EXPECT_FALSE(bm->DecodeFailed());
  }
}

TEST(LicePngBitmap, RefusesWhatTheHeaderGivesAway)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  std::vector<unsigned char> liar = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  AppendChunk(liar, "IHDR", {0, 0, 0x7f, 0xff, 0, 0, 0x7f, 0xff, 8, 6, 0, 0, 0});
  AppendChunk(liar, "IEND", {});
  auto badSignature = png;
  badSignature[1] ^= 0xff;
  const std::vector<unsigned char> refused[] = {
      {png.begin(), png.begin() + 20}, badSignature, liar, std::vector<unsigned char>(64, 0)};
  for (const auto& bytes : refused)
    EXPECT_EQ(LICE_PngBitmap::OpenFromMemory(bytes.data(), static_cast<int>(bytes.size())),
              nullptr);
  EXPECT_EQ(LICE_PngBitmap::OpenFromMemory(nullptr, 100), nullptr);
  EXPECT_EQ(LICE_PngBitmap::OpenFromMemory(png.data(), 7), nullptr);
  EXPECT_EQ(LICE_PngBitmap::Open((::testing::TempDir() + "no-such.png").c_str()), nullptr);
  EXPECT_EQ(LICE_PngBitmap::Open(""), nullptr);
  EXPECT_EQ(LICE_PngBitmap::Open(nullptr), nullptr);
}

TEST(LicePngBitmap, ACorruptBodyDecodesToTransparentPixels)
{
  auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  const char idat[] = "IDAT";
  const auto at = std::search(png.begin(), png.end(), idat, idat + 4);
  ASSERT_NE(at, png.end());
  for (auto i = at + 6; i < png.end() - 16; ++i)
    *i ^= 0xa5; // the image data: the header still reads
  std::unique_ptr<LICE_PngBitmap> bm(
      LICE_PngBitmap::OpenFromMemory(png.data(), static_cast<int>(png.size())));
  ASSERT_NE(bm, nullptr);
  ASSERT_NE(bm->getBits(), nullptr);
  EXPECT_TRUE(bm->DecodeFailed());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(LICE_GetPixel(bm.get(), x, y), LICE_RGBA(0, 0, 0, 0));
}

TEST(LicePngBitmap, AResizeBeforeUseSkipsTheDecoding)
{
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  std::unique_ptr<LICE_PngBitmap> bm(
      LICE_PngBitmap::OpenFromMemory(png.data(), static_cast<int>(png.size())));
  ASSERT_NE(bm, nullptr);
  EXPECT_TRUE(bm->resize(5, 4));
  EXPECT_TRUE(bm->Decoded());
  EXPECT_FALSE(bm->DecodeFailed());
  LICE_Clear(bm.get(), LICE_RGB(1, 2, 3));
  EXPECT_EQ(bm->getWidth(), 5);
  EXPECT_EQ(LICE_GetPixel(bm.get(), 4, 3), LICE_RGB(1, 2, 3)); // not overwritten later
}

TEST(LicePngBitmap, ThreadsDrawingAtOnceDecodeItOnce)
{
  // An image in the editors' shared cache may be drawn first by two editors
  // on two threads.
  const auto png = EncodePng(3, 2, PNG_FORMAT_RGBA, kRgba);
  std::unique_ptr<LICE_PngBitmap> bm(
      LICE_PngBitmap::OpenFromMemory(png.data(), static_cast<int>(png.size())));
  ASSERT_NE(bm, nullptr);
  LICE_pixel* seen[4] = {};
  std::vector<std::thread> threads;
  for (auto& s : seen)
    threads.emplace_back([&bm, &s] { s = bm->getBits(); });
  for (auto& t : threads)
    t.join();
  for (LICE_pixel* s : seen)
    EXPECT_EQ(s, seen[0]);
  ExpectFixture(bm.get());
}

TEST(LicePng, RefusesImagesWiderThanAnyBitmap)
{
  const int w = LICE_IBitmap::kMaxDimension + 1;
  const auto png =
      EncodePng(w, 1, PNG_FORMAT_GRAY, std::vector<unsigned char>(static_cast<size_t>(w), 7));
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(Load(png), nullptr);
}

} // namespace
