#pragma once
// IChannelBlend: how a bitmap is mixed into the surface's draw bitmap (method)
// and the alpha applied to the whole source (weight). A plain value.

enum BlendMethod
{
  kMixAlpha = 0,     // alpha-blended copy
  kMixOverwrite = 1, // plain copy, source alpha ignored
  kMixAdd = 2,       // additive
  kMixDodge = 3      // colour dodge
};

struct IChannelBlend
{
  int mMethod = kMixAlpha;
  float mWeight = 1.0f;

  constexpr IChannelBlend() = default;
  constexpr IChannelBlend(int method, float weight = 1.0f) : mMethod(method), mWeight(weight) {}
};

// The raster blit mode a blend selects; a missing blend (null) or an unknown
// method selects the alpha-blended copy.
int LiceBlitModeOf(const IChannelBlend* blend);
