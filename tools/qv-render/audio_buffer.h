#pragma once
// Planar audio in double precision: what qv-render reads, renders and writes.

#include <cstddef>
#include <vector>

namespace qvrender
{

struct AudioBuffer
{
  int sampleRate = 0;
  std::vector<std::vector<double>> channels; // channels[c][frame]

  int ChannelCount() const { return static_cast<int>(channels.size()); }
  std::size_t FrameCount() const { return channels.empty() ? 0 : channels[0].size(); }
  void Resize(int channelCount, std::size_t frames)
  {
    channels.assign(static_cast<std::size_t>(channelCount), std::vector<double>(frames, 0.0));
  }
};

} // namespace qvrender
