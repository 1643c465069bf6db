#pragma once
// Audio that qv-render reads block by block: a sound file or the built-in
// test signal. Planar double samples; one thread.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qvrender
{

class AudioSource
{
public:
  virtual ~AudioSource() = default;

  virtual int SampleRate() const = 0;
  virtual int ChannelCount() const = 0;
  // The frames Read will deliver in all.
  virtual std::uint64_t FrameCount() const = 0;
  // Fills channels[c][0 .. frames) with the next frames, at most as many as
  // are left. False with a message when the source cannot deliver them.
  virtual bool Read(double* const* channels, int frames, std::string& error) = 0;
};

// Where qv-render writes what it rendered, block by block.
class AudioSink
{
public:
  virtual ~AudioSink() = default;

  // Takes channels[c][0 .. frames). False with a message when it cannot.
  virtual bool Write(const double* const* channels, int frames, std::string& error) = 0;
};

// Planar samples held in memory, for programs that render buffers rather
// than files (tests, harnesses). One thread.
class MemorySource : public AudioSource
{
public:
  MemorySource(int sampleRate, std::vector<std::vector<double>> channels)
      : mSampleRate(sampleRate), mChannels(std::move(channels))
  {
  }

  int SampleRate() const override { return mSampleRate; }
  int ChannelCount() const override { return static_cast<int>(mChannels.size()); }
  std::uint64_t FrameCount() const override { return mChannels.empty() ? 0 : mChannels[0].size(); }
  bool Read(double* const* channels, int frames, std::string& error) override
  {
    const std::uint64_t left = FrameCount() - mPosition;
    const std::uint64_t n = std::min<std::uint64_t>(left, frames > 0 ? frames : 0);
    for (size_t c = 0; c < mChannels.size(); ++c)
      std::copy_n(mChannels[c].begin() + static_cast<std::ptrdiff_t>(mPosition), n, channels[c]);
    mPosition += n;
    return true;
  }

private:
  int mSampleRate;
  std::vector<std::vector<double>> mChannels;
  std::uint64_t mPosition = 0;
};

// Collects what was rendered, channel by channel.
class MemorySink : public AudioSink
{
public:
  explicit MemorySink(int channelCount) : mChannels(channelCount > 0 ? channelCount : 0) {}

  bool Write(const double* const* channels, int frames, std::string& error) override
  {
    for (size_t c = 0; c < mChannels.size(); ++c)
      mChannels[c].insert(mChannels[c].end(), channels[c], channels[c] + (frames > 0 ? frames : 0));
    return true;
  }
  const std::vector<std::vector<double>>& Channels() const { return mChannels; }

private:
  std::vector<std::vector<double>> mChannels;
};

} // namespace qvrender
