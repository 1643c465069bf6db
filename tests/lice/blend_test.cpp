// Blend formulas per mode and weight, checked against a floating-point model
// of the documented formulas, through the blit, fill and pixel paths alike.
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Channels are held as plain ints so the model can work on values before they are packed; every
// case keeps them in 0..255.
struct Rgba
{
  int r, g, b, a;
};

// Every test pixel and bitmap fill goes through this, so the model and the library start from the
// same packed value.
LICE_pixel Pack(Rgba c)
{
  return LICE_RGBA(c.r, c.g, c.b, c.a);
}

// The documented formulas in real numbers; weight quantised as documented.
Rgba Model(Rgba d, Rgba s, float alpha, int mode)
{
  // The weight is clamped to 0..1, scaled to 256 steps and rounded back. For example, 0.3 gives
  // 76.8, which rounds to 77, so w is 77/256 ≈ 0.3008. A weight of 3.0 clamps to 256/256, and a
  // negative weight clamps to 0.
  const double w = std::round(std::clamp(alpha, 0.0f, 1.0f) * 256.0) / 256.0;
  const bool useAlpha = (mode & LICE_BLIT_USE_ALPHA) != 0;
  // With source alpha, the effective weight also scales by the source's alpha fraction. For weight
  // 0.25 and source alpha 128, k = 64/256 × 128/255 ≈ 0.1255.
  const double k = useAlpha ? w * s.a / 255.0 : w;
  auto chan = [&](int dc, int sc)
  {
    double v;
    switch (mode & LICE_BLIT_MODE_MASK)
    {
    case LICE_BLIT_MODE_ADD:
      // Add saturates rather than wrapping. In the "add" case, green is 200 + 100 × 1 = 300, which
      // is held at 255.
      v = std::min(255.0, dc + sc * k);
      break;
    case LICE_BLIT_MODE_DODGE:
    {
      // Dodge first computes a target of dc × 255 / (255 − sc), floored and capped at 255. A
      // source channel of 255 pushes any nonzero destination to 255 and leaves 0 at 0. For dc 100
      // and sc 128, 25500 / 127 ≈ 200.8 floors to 200, and the pixel then moves toward that target
      // by k.
      const double t =
          sc == 255 ? (dc > 0 ? 255.0 : 0.0) : std::min(255.0, std::floor(dc * 255.0 / (255 - sc)));
      v = dc + (t - dc) * k;
      break;
    }
    default:
      // Copy, and any mode not listed, interpolates linearly from destination to source.
      v = dc + (sc - dc) * k;
    }
    return static_cast<int>(std::lround(v));
  };
  const bool plainCopy = !useAlpha && (mode & LICE_BLIT_MODE_MASK) == LICE_BLIT_MODE_COPY;
  // Only a plain copy moves alpha toward the source's alpha. Every other mode moves it toward 255,
  // so an opaque destination stays at 255. In "alpha onto transparent", k = 100/255, so alpha goes
  // from 0 to 100.
  const double a = plainCopy ? d.a + (s.a - d.a) * k : d.a + (255 - d.a) * k;
  return {chan(d.r, s.r), chan(d.g, s.g), chan(d.b, s.b), static_cast<int>(std::lround(a))};
}

struct BlendCase
{
  const char* name;
  int mode;
  float alpha;
  Rgba dest, src;
};

// Each case is run through the blit, fill and single-pixel paths, and all three must agree with
// one model result.
const BlendCase kCases[] = {
    {"copy full", LICE_BLIT_MODE_COPY, 1.0f, {10, 200, 30, 255}, {250, 5, 128, 40}},
    {"copy half", LICE_BLIT_MODE_COPY, 0.5f, {10, 200, 30, 255}, {250, 5, 128, 40}},
    {"copy quarter (grayed)", LICE_BLIT_MODE_COPY, 0.25f, {0, 0, 0, 0}, {255, 255, 255, 255}},
    {"alpha opaque src", LICE_BLIT_USE_ALPHA, 1.0f, {10, 200, 30, 255}, {250, 5, 128, 255}},
    {"alpha half src", LICE_BLIT_USE_ALPHA, 1.0f, {10, 200, 30, 255}, {250, 5, 128, 128}},
    {"alpha half src, weight .25",
     LICE_BLIT_USE_ALPHA,
     0.25f,
     {10, 200, 30, 255},
     {250, 5, 128, 128}},
    {"alpha onto transparent", LICE_BLIT_USE_ALPHA, 1.0f, {0, 0, 0, 0}, {90, 180, 45, 100}},
    {"alpha transparent src", LICE_BLIT_USE_ALPHA, 1.0f, {10, 20, 30, 255}, {250, 250, 250, 0}},
    {"add", LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA, 1.0f, {100, 200, 0, 255}, {100, 100, 7, 255}},
    {"add half alpha",
     LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA,
     1.0f,
     {100, 200, 0, 200},
     {100, 100, 7, 128}},
    {"add weight .3 no src alpha",
     LICE_BLIT_MODE_ADD,
     0.3f,
     {100, 200, 0, 255},
     {100, 100, 200, 0}},
    {"dodge",
     LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA,
     1.0f,
     {100, 50, 0, 255},
     {128, 255, 200, 255}},
    {"dodge white on black",
     LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA,
     1.0f,
     {0, 1, 255, 255},
     {255, 255, 255, 255}},
    {"dodge weight .6",
     LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA,
     0.6f,
     {100, 50, 20, 255},
     {128, 64, 250, 200}},
    {"bilinear flag ignored",
     LICE_BLIT_USE_ALPHA | LICE_BLIT_FILTER_BILINEAR,
     1.0f,
     {10, 200, 30, 255},
     {250, 5, 128, 128}},
    {"weight above 1 clamps", LICE_BLIT_USE_ALPHA, 3.0f, {10, 200, 30, 255}, {250, 5, 128, 128}},
    {"weight 0 draws nothing", LICE_BLIT_MODE_COPY, 0.0f, {10, 200, 30, 255}, {250, 5, 128, 128}},
    {"negative weight draws nothing",
     LICE_BLIT_MODE_ADD,
     -1.0f,
     {10, 200, 30, 255},
     {250, 5, 128, 128}},
};

// Each channel may be one step off the model. The message names the case and the path that failed.
void ExpectNear(LICE_pixel got, Rgba want, const char* name, const char* path)
{
  EXPECT_NEAR(LICE_GETR(got), want.r, 1) << name << " via " << path;
  EXPECT_NEAR(LICE_GETG(got), want.g, 1) << name << " via " << path;
  EXPECT_NEAR(LICE_GETB(got), want.b, 1) << name << " via " << path;
  EXPECT_NEAR(LICE_GETA(got), want.a, 1) << name << " via " << path;
}

TEST(LiceBlend, EveryModeAndWeightFollowsTheFormulas)
{
  for (const BlendCase& c : kCases)
  {
    const Rgba want = Model(c.dest, c.src, c.alpha, c.mode);

    // The blit is checked at the far corner (2, 1), so the whole 3 × 2 rectangle must be covered.
    // The fill is checked at an inner pixel, and the pixel path at the one pixel it wrote.
    LICE_MemBitmap dst(3, 2), src(3, 2);
    LICE_Clear(&dst, Pack(c.dest));
    LICE_Clear(&src, Pack(c.src));
    LICE_Blit(&dst, &src, 0, 0, 0, 0, 3, 2, c.alpha, c.mode);
    ExpectNear(LICE_GetPixel(&dst, 2, 1), want, c.name, "blit");

    // Clearing before each path keeps one path's result from feeding into the next.
    LICE_Clear(&dst, Pack(c.dest));
    LICE_FillRect(&dst, 0, 0, 3, 2, Pack(c.src), c.alpha, c.mode);
    ExpectNear(LICE_GetPixel(&dst, 1, 1), want, c.name, "fill");

    LICE_Clear(&dst, Pack(c.dest));
    LICE_PutPixel(&dst, 0, 0, Pack(c.src), c.alpha, c.mode);
    ExpectNear(LICE_GetPixel(&dst, 0, 0), want, c.name, "pixel");
  }
}

// The exact points callers rely on: no rounding drift at the ends of the range.
TEST(LiceBlend, ExactAtTheEndsOfTheRange)
{
  const LICE_pixel d = LICE_RGBA(10, 200, 30, 77), s = LICE_RGBA(250, 5, 128, 40);
  // In the integer API, 256 is full weight, matching the model's 256 steps. A plain copy at full
  // weight overwrites alpha as well.
  EXPECT_EQ(LICE_BlendPixel(d, s, 256, LICE_BLIT_MODE_COPY), s); // overwrite copies all four bytes
  const LICE_pixel opaque = LICE_RGBA(250, 5, 128, 255);
  EXPECT_EQ(LICE_BlendPixel(d, opaque, 256, LICE_BLIT_USE_ALPHA), opaque);
  // A fully transparent source must leave the destination bit for bit unchanged. So must weight 0
  // in the next check.
  EXPECT_EQ(LICE_BlendPixel(d, LICE_RGBA(250, 5, 128, 0), 256, LICE_BLIT_USE_ALPHA), d);
  EXPECT_EQ(LICE_BlendPixel(d, s, 0, LICE_BLIT_MODE_ADD), d);
  // An opaque destination stays opaque under every blend with source alpha.
  const LICE_pixel bg = LICE_RGB(40, 40, 40);
  // Three modes, six source alphas and four weights give 72 blends. By the model's alpha rule, d.a
  // + (255 − d.a) × k, each one must keep alpha at exactly 255.
  for (int mode : {LICE_BLIT_USE_ALPHA, LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA,
                   LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA})
    for (int sa : {0, 1, 127, 128, 254, 255})
      for (int w : {1, 64, 128, 256})
        EXPECT_EQ(LICE_GETA(LICE_BlendPixel(bg, LICE_RGBA(200, 100, 0, sa), w, mode)), 255);
}

// The fixed-point path against the model over a sweep of values: at most one
// step off anywhere.
TEST(LiceBlend, SweepStaysWithinOneStepOfTheModel)
{
  const int modes[] = {LICE_BLIT_MODE_COPY, LICE_BLIT_USE_ALPHA,
                       LICE_BLIT_MODE_ADD | LICE_BLIT_USE_ALPHA,
                       LICE_BLIT_MODE_DODGE | LICE_BLIT_USE_ALPHA};
  // The grid covers 16 destination values (0, 17, ..., 255), 18 source values (0, 15, ..., 255)
  // and 6 source alphas (0, 51, ..., 255). Across 4 modes and 5 weights, that is 34560 blends.
  const float alphas[] = {0.1f, 0.25f, 0.5f, 0.77f, 1.0f};
  int worst = 0;
  for (int mode : modes)
    for (float alpha : alphas)
      for (int dv = 0; dv < 256; dv += 17)
        for (int sv = 0; sv < 256; sv += 15)
          for (int sa = 0; sa < 256; sa += 51)
          {
            // The channels are derived differently so that each one sees a different pair of
            // values, and destination alpha varies with sv.
            const Rgba d{dv, 255 - dv, dv / 2, 255 - sv}, s{sv, sv / 3, 255 - sv, sa};
            const Rgba want = Model(d, s, alpha, mode);
            const LICE_pixel got =
                LICE_BlendPixel(Pack(d), Pack(s), lice_detail::WeightFromAlpha(alpha), mode);
            // Only the largest channel difference over the whole sweep is kept, so one check at
            // the end covers every blend.
            worst = std::max({worst, std::abs(LICE_GETR(got) - want.r),
                              std::abs(LICE_GETG(got) - want.g), std::abs(LICE_GETB(got) - want.b),
                              std::abs(LICE_GETA(got) - want.a)});
          }
  EXPECT_LE(worst, 1);
}

TEST(LiceBlend, NanWeightDrawsNothing)
{
  LICE_MemBitmap dst(2, 2), src(2, 2);
  LICE_Clear(&dst, LICE_RGB(1, 2, 3));
  LICE_Clear(&src, LICE_RGB(200, 200, 200));
  // The fill runs on the same bitmap after the blit, so both must leave the pixel as it was for
  // the final check to pass.
  LICE_Blit(&dst, &src, 0, 0, 0, 0, 2, 2, std::numeric_limits<float>::quiet_NaN(),
            LICE_BLIT_MODE_COPY);
  LICE_FillRect(&dst, 0, 0, 2, 2, LICE_RGB(9, 9, 9), std::numeric_limits<float>::quiet_NaN(),
                LICE_BLIT_MODE_COPY);
  EXPECT_EQ(LICE_GetPixel(&dst, 1, 1), LICE_RGB(1, 2, 3));
}

} // namespace
