#pragma once
// Audio that qv-render reads block by block: a sound file or the built-in
// test signal. Planar double samples; one thread.

#include <cstdint>
#include <string>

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

} // namespace qvrender
