// Checks the committed editor images: their sizes and pixel format, the frame
// layout of the knob and switch strips, that knob frames turn over the knob's
// arc, and that the background leaves the value-text areas plain and prints a
// caption at every control.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

struct Image
{
  int width = 0;
  int height = 0;
  bool fileHasAlpha = false;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* At(int x, int y) const
  {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
  double Luma(int x, int y) const
  {
    const std::uint8_t* p = At(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
  }
};

// Reads a PNG file as 8-bit RGBA; an empty image when it cannot be read.
Image Load(const std::string& name)
{
  Image out;
  const std::string path = std::string(QV_IMAGE_DIR) + "/" + name;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str()))
  {
    ADD_FAILURE() << path << ": " << png.message;
    return out;
  }
  out.fileHasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr))
  {
    ADD_FAILURE() << path << ": " << png.message;
    png_image_free(&png);
    return Image{};
  }
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  return out;
}

const Image& Knob()
{
  static const Image image = Load("knob.png");
  return image;
}
const Image& Switch()
{
  static const Image image = Load("switch.png");
  return image;
}
const Image& Background()
{
  static const Image image = Load("bkg.png");
  return image;
}

constexpr int kKnobSize = 64;
constexpr int kKnobFrames = 101;
constexpr int kSwitchSize = 40;

bool SameFrame(const Image& strip, int size, int a, int b)
{
  const std::size_t bytes = static_cast<std::size_t>(size) * size * 4;
  return std::equal(strip.rgba.begin() + a * bytes, strip.rgba.begin() + (a + 1) * bytes,
                    strip.rgba.begin() + b * bytes);
}

// Pixels along the frame's outline that are more than a faint glow: a strip
// whose frames are cut at the wrong rows, or whose art spills over its frame,
// shows solid pixels there.
int SolidOnFrameEdge(const Image& strip, int size, int frame)
{
  constexpr int kFaint = 24;
  int count = 0;
  const int top = frame * size;
  for (int i = 0; i < size; ++i)
  {
    count += strip.Alpha(i, top) > kFaint;
    count += strip.Alpha(i, top + size - 1) > kFaint;
    count += strip.Alpha(0, top + i) > kFaint;
    count += strip.Alpha(size - 1, top + i) > kFaint;
  }
  return count;
}

// Direction of the knob's pointer: the centroid of the bright pixels on the
// cap, in degrees clockwise from 12 o'clock (-180 ... 180).
double PointerAngle(const Image& strip, int frame)
{
  const double c = kKnobSize / 2.0;
  double sx = 0.0, sy = 0.0;
  for (int y = 0; y < kKnobSize; ++y)
  {
    for (int x = 0; x < kKnobSize; ++x)
    {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      if (std::hypot(dx, dy) > 16.0) continue;
      const double l = strip.Luma(x, frame * kKnobSize + y);
      if (l < 150.0) continue;
      sx += (l - 150.0) * dx;
      sy += (l - 150.0) * dy;
    }
  }
  return std::atan2(sx, -sy) * 180.0 / M_PI;
}

// Pixels of the knob's lit value arc: opaque and clearly orange.
int LitArcPixels(const Image& strip, int frame)
{
  int count = 0;
  for (int y = 0; y < kKnobSize; ++y)
  {
    for (int x = 0; x < kKnobSize; ++x)
    {
      const std::uint8_t* p = strip.At(x, frame * kKnobSize + y);
      count += p[3] > 200 && p[0] > 200 && p[0] - p[2] > 120;
    }
  }
  return count;
}

TEST(ArtworkFiles, EachImageIsAnRgbaPngOfItsEditorSize)
{
  struct Case
  {
    const char* name;
    const Image& image;
    int width, height;
  };
  const Case cases[] = {
      {"bkg.png", Background(), 1024, 480},
      {"knob.png", Knob(), kKnobSize, kKnobSize * kKnobFrames},
      {"switch.png", Switch(), kSwitchSize, kSwitchSize * 2},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.image.width, c.width);
    EXPECT_EQ(c.image.height, c.height);
    EXPECT_TRUE(c.image.fileHasAlpha);
  }
}

TEST(KnobStrip, EveryFrameSitsInsideItsOwnSquareOverATransparentEdge)
{
  const Image& k = Knob();
  ASSERT_EQ(k.height, kKnobSize * kKnobFrames);
  for (int f = 0; f < kKnobFrames; ++f)
  {
    SCOPED_TRACE(f);
    EXPECT_EQ(SolidOnFrameEdge(k, kKnobSize, f), 0);
    EXPECT_EQ(k.Alpha(kKnobSize / 2, f * kKnobSize + kKnobSize / 2), 255);
    if (f > 0)
    {
      EXPECT_FALSE(SameFrame(k, kKnobSize, f - 1, f));
    }
  }
}

TEST(KnobStrip, PointerTurnsClockwiseFromMinus135AtFrameOneToPlus135AtTheLast)
{
  const Image& k = Knob();
  ASSERT_EQ(k.height, kKnobSize * kKnobFrames);
  for (int f = 0; f < kKnobFrames; ++f)
  {
    const double expected = -135.0 + 270.0 * f / (kKnobFrames - 1);
    EXPECT_NEAR(PointerAngle(k, f), expected, 1.5) << "frame " << f;
  }
}

TEST(KnobStrip, LitArcIsAbsentAtMinimumAndGrowsWithTheValue)
{
  const Image& k = Knob();
  ASSERT_EQ(k.height, kKnobSize * kKnobFrames);
  EXPECT_EQ(LitArcPixels(k, 0), 0);
  int previous = 0;
  for (int f = 10; f < kKnobFrames; f += 10)
  {
    const int lit = LitArcPixels(k, f);
    EXPECT_GT(lit, previous) << "frame " << f;
    previous = lit;
  }
}

TEST(SwitchStrip, OffAndOnFramesAreDistinctAndOnIsLit)
{
  const Image& s = Switch();
  ASSERT_EQ(s.height, kSwitchSize * 2);
  for (int f = 0; f < 2; ++f)
  {
    SCOPED_TRACE(f);
    EXPECT_EQ(SolidOnFrameEdge(s, kSwitchSize, f), 0);
    EXPECT_EQ(s.Alpha(kSwitchSize / 2, f * kSwitchSize + kSwitchSize / 2), 255);
  }
  EXPECT_FALSE(SameFrame(s, kSwitchSize, 0, 1));
  // The lamp in the middle of the face: dark when off, bright orange when on.
  const int c = kSwitchSize / 2;
  const std::uint8_t* off = s.At(c, c);
  const std::uint8_t* on = s.At(c, kSwitchSize + c);
  EXPECT_LT(s.Luma(c, c), 90.0);
  EXPECT_GT(s.Luma(c, kSwitchSize + c), 170.0);
  EXPECT_GT(on[0] - on[2], off[0] - off[2] + 60);
}

// The editor's controls: image corner and where the background prints the
// control's caption.
enum class Caption
{
  kAbove,
  kAboveRow,
  kBelow,
  kLeft
};
struct ControlPlace
{
  bool knob;
  int x, y;
  Caption caption;
};

std::vector<ControlPlace> Controls()
{
  std::vector<ControlPlace> out = {
      {false, 35, 42, Caption::kBelow},  {false, 35, 411, Caption::kAbove},
      {true, 24, 129, Caption::kAbove},  {true, 24, 278, Caption::kAbove},
      {true, 949, 37, Caption::kAbove},  {true, 949, 185, Caption::kAbove},
      {true, 949, 336, Caption::kAbove}, {false, 975, 119, Caption::kLeft},
      {false, 975, 267, Caption::kLeft}, {false, 975, 417, Caption::kLeft},
  };
  for (int y : {53, 203, 352})
  {
    for (int x : {127, 199, 272, 422, 494, 567, 722, 795})
      out.push_back({true, x, y, Caption::kAbove});
    for (int x : {345, 644, 872})
      out.push_back({false, x, y + 12, Caption::kAboveRow});
  }
  return out;
}

struct Rect
{
  int l, t, r, b;
};

Rect CaptionBox(const ControlPlace& c)
{
  const int size = c.knob ? kKnobSize : kSwitchSize;
  const int cx = c.x + size / 2;
  switch (c.caption)
  {
  case Caption::kAbove:
    return {cx - 32, c.y - 14, cx + 32, c.y - 1};
  case Caption::kAboveRow:
    return {cx - 32, c.y - 26, cx + 32, c.y - 13};
  case Caption::kBelow:
    return {cx - 32, c.y + size, cx + 32, c.y + size + 14};
  case Caption::kLeft:
    return {c.x - 40, c.y + 12, c.x + 5, c.y + 28};
  }
  return {};
}

struct Spread
{
  int channelRange = 0; // largest max - min of any channel
  double maxLuma = 0.0;
  int brightPixels = 0; // luma 150 or more
};

Spread Measure(const Image& img, const Rect& r)
{
  Spread s;
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int y = r.t; y < r.b; ++y)
  {
    for (int x = r.l; x < r.r; ++x)
    {
      const std::uint8_t* p = img.At(x, y);
      for (int ch = 0; ch < 3; ++ch)
      {
        lo[ch] = std::min<int>(lo[ch], p[ch]);
        hi[ch] = std::max<int>(hi[ch], p[ch]);
      }
      const double l = img.Luma(x, y);
      s.maxLuma = std::max(s.maxLuma, l);
      s.brightPixels += l >= 150.0;
    }
  }
  for (int ch = 0; ch < 3; ++ch)
    s.channelRange = std::max(s.channelRange, hi[ch] - lo[ch]);
  return s;
}

TEST(Background, IsOpaqueEverywhere)
{
  const Image& b = Background();
  ASSERT_EQ(b.width, 1024);
  int translucent = 0;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      translucent += b.Alpha(x, y) != 255;
  EXPECT_EQ(translucent, 0);
}

// Grey (128) value texts and the version label are drawn straight onto the
// background: where they go it must be one plain dark colour.
TEST(Background, ValueTextAndVersionLabelAreasArePlainAndDark)
{
  const Image& b = Background();
  ASSERT_EQ(b.width, 1024);
  std::vector<Rect> areas;
  for (const ControlPlace& c : Controls())
    if (c.knob) areas.push_back({c.x, c.y + kKnobSize + 4, c.x + kKnobSize, c.y + kKnobSize + 20});
  areas.push_back({422, 460, 505, 476});
  for (const Rect& r : areas)
  {
    SCOPED_TRACE(::testing::Message() << "area " << r.l << "," << r.t);
    const Spread s = Measure(b, r);
    EXPECT_LE(s.channelRange, 2);
    EXPECT_LE(s.maxLuma, 40.0);
  }
}

TEST(Background, EveryKnobAndSwitchHasACaption)
{
  const Image& b = Background();
  ASSERT_EQ(b.width, 1024);
  for (const ControlPlace& c : Controls())
  {
    SCOPED_TRACE(::testing::Message() << (c.knob ? "knob " : "switch ") << c.x << "," << c.y);
    EXPECT_GE(Measure(b, CaptionBox(c)).brightPixels, 8);
  }
}

} // namespace
