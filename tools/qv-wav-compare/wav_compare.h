#pragma once
// Sample-by-sample comparison of two renders: the check that a module built
// for another platform produces the same audio. Pure functions, any thread.

#include <cstddef>
#include <string>
#include <vector>

namespace qvwavcompare
{

// One decoded file: interleaved samples.
struct Sound
{
  int sampleRate = 0;
  int channels = 0;
  std::vector<double> samples; // frames * channels, interleaved
  std::size_t Frames() const
  {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

struct Comparison
{
  bool comparable = false; // same rate, channel count and length, all samples finite
  std::string problem;     // why not comparable
  double maxAbsDifference = 0.0;
  std::size_t worstFrame = 0;
  int worstChannel = 0;
};

// Compares a with b. A non-finite sample in either makes them not comparable:
// a NaN would otherwise hide in every "difference below the tolerance" test.
Comparison Compare(const Sound& a, const Sound& b);

// Reads a sound file through libsndfile; false with a message on failure.
bool ReadSound(const std::string& path, Sound& out, std::string& error);

} // namespace qvwavcompare
