/*
 * Reads sound files through libsndfile into interleaved doubles and compares two of them. Compare
 * checks in order the sample rate, the channel count and the sample count, then walks every sample
 * and stops at the first non-finite one. Any failed check returns with comparable false and the
 * reason in problem.
 */
#include "wav_compare.h"

#include <sndfile.h>

#include <cmath>

namespace qvwavcompare
{

Comparison Compare(const Sound& a, const Sound& b)
{
  Comparison c;
  if (a.sampleRate != b.sampleRate)
  {
    c.problem = "sample rates differ: " + std::to_string(a.sampleRate) + " and " +
                std::to_string(b.sampleRate) + " Hz";
    return c;
  }
  // Equal counts below one are refused as well, because each sample's frame and channel come from
  // dividing its index by the count.
  if (a.channels != b.channels || a.channels < 1)
  {
    c.problem = "channel counts differ: " + std::to_string(a.channels) + " and " +
                std::to_string(b.channels);
    return c;
  }
  if (a.samples.size() != b.samples.size())
  {
    c.problem = "lengths differ: " + std::to_string(a.Frames()) + " and " +
                std::to_string(b.Frames()) + " frames";
    return c;
  }
  const auto channels = static_cast<std::size_t>(a.channels);
  // With 2 channels, sample index 7 is frame 7 / 2 = 3, channel 7 % 2 = 1.
  for (std::size_t i = 0; i < a.samples.size(); ++i)
  {
    const double x = a.samples[i];
    const double y = b.samples[i];
    if (!std::isfinite(x) || !std::isfinite(y))
    {
      c.problem = "non-finite sample at frame " + std::to_string(i / channels) + ", channel " +
                  std::to_string(i % channels);
      return c;
    }
    const double d = std::fabs(x - y);
    // The comparison is strict, so the earliest of equal maxima is kept; identical sounds leave 0,
    // frame 0, channel 0.
    if (d > c.maxAbsDifference)
    {
      c.maxAbsDifference = d;
      c.worstFrame = i / channels;
      c.worstChannel = static_cast<int>(i % channels);
    }
  }
  c.comparable = true;
  return c;
}

bool ReadSound(const std::string& path, Sound& out, std::string& error)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file)
  {
    // With a null handle, sf_strerror gives the message of the last failed open.
    error = "cannot read '" + path + "': " + sf_strerror(nullptr);
    return false;
  }
  out.sampleRate = info.samplerate;
  out.channels = info.channels;
  // Zero-filled frames * channels values, the layout sf_readf_double fills.
  out.samples.assign(
      static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels), 0.0);
  const sf_count_t got =
      info.frames > 0 ? sf_readf_double(file, out.samples.data(), info.frames) : 0;
  sf_close(file);
  // On a short read, out still holds the rate, the channel count and a zero-filled tail.
  if (got != info.frames)
  {
    error = "'" + path + "' ends early: " + std::to_string(got) + " of " +
            std::to_string(info.frames) + " frames";
    return false;
  }
  return true;
}

} // namespace qvwavcompare
