#pragma once
// The built-in test signal: something a distortion audibly changes.

#include "audio_buffer.h"
#include "audio_stream.h"

#include <cstdint>

namespace qvrender
{

// Stereo, `seconds` long at `sampleRate`: a five-note chord (A2 to E4 with a
// few upper partials) struck once a second with a plucked, decaying envelope,
// panned a little apart, plus quiet white noise. Peak below 0.7 (about -3 dBFS).
// Deterministic: the same arguments give the same samples, however the
// signal is cut into blocks.
class TestSignal : public AudioSource
{
public:
  TestSignal(int sampleRate, double seconds);

  int SampleRate() const override { return mSampleRate; }
  int ChannelCount() const override { return 2; }
  std::uint64_t FrameCount() const override { return mFrames; }
  bool Read(double* const* channels, int frames, std::string& error) override;

private:
  int mSampleRate;
  std::uint64_t mFrames;
  std::uint64_t mPosition = 0;
  std::uint32_t mNoise = 0x2545F491u; // xorshift32: reproducible, no library state
};

// The whole test signal in memory.
AudioBuffer MakeTestSignal(int sampleRate, double seconds);

} // namespace qvrender
