/*
 * Generates the test chord sample by sample from the absolute frame position. Read can therefore
 * be called in blocks of any size, and MakeTestSignal fills a whole buffer by calling Read
 * repeatedly on one TestSignal. The noise generator state advances once per frame and is shared by
 * both channels.
 */
#include "test_signal.h"

#include <algorithm>
#include <cmath>

namespace qvrender
{

TestSignal::TestSignal(int sampleRate, double seconds)
    : mSampleRate(sampleRate),
      mFrames(static_cast<std::uint64_t>(std::llround(seconds * sampleRate)))
{
}

bool TestSignal::Read(double* const* channels, int frames, std::string&)
{
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kNotes[] = {110.0, 164.81, 220.0, 277.18, 329.63}; // A2 E3 A3 C#4 E4
  constexpr double kPan[] = {0.3, 0.7, 0.45, 0.6, 0.5};               // share of the right side
  constexpr double kStrikeSeconds = 1.0;
  constexpr double kNoiseLevel = 0.01;

  // A call asking for more frames than remain writes only the remaining ones and leaves the rest
  // of the caller's buffers untouched; after the end, nothing is written.
  const std::uint64_t end = std::min(mFrames, mPosition + static_cast<std::uint64_t>(frames));
  for (int k = 0; mPosition < end; ++k, ++mPosition)
  {
    const double t = static_cast<double>(mPosition) / mSampleRate;
    // Restarts every whole second: a 4 ms linear attack, then exponential decay. At 0.5 s past a
    // strike the envelope is exp(-1.75), about 0.17.
    const double sinceStrike = std::fmod(t, kStrikeSeconds);
    const double attack = std::min(1.0, sinceStrike / 0.004);
    const double envelope = attack * std::exp(-3.5 * sinceStrike);
    double left = 0.0, right = 0.0;
    for (int n = 0; n < 5; ++n)
    {
      const double f = kNotes[n];
      // fundamental, octave and twelfth, the upper partials fading faster
      const double tone = std::sin(2 * kPi * f * t) +
                          0.35 * std::exp(-4.0 * sinceStrike) * std::sin(4 * kPi * f * t) +
                          0.15 * std::exp(-8.0 * sinceStrike) * std::sin(6 * kPi * f * t);
      left += tone * (1.0 - kPan[n]);
      right += tone * kPan[n];
    }
    mNoise ^= mNoise << 13;
    mNoise ^= mNoise >> 17;
    mNoise ^= mNoise << 5;
    // Maps the 32-bit state onto -1 to 1; the same noise sample goes to both channels.
    const double white = static_cast<double>(mNoise) / 4294967295.0 * 2.0 - 1.0;
    channels[0][k] = 0.16 * envelope * left + kNoiseLevel * white;
    channels[1][k] = 0.16 * envelope * right + kNoiseLevel * white;
  }
  return true;
}

AudioBuffer MakeTestSignal(int sampleRate, double seconds)
{
  TestSignal signal(sampleRate, seconds);
  AudioBuffer out;
  out.sampleRate = sampleRate;
  out.Resize(2, static_cast<std::size_t>(signal.FrameCount()));
  constexpr std::size_t kPiece = 1 << 16;
  std::string unused;
  for (std::size_t done = 0; done < out.FrameCount(); done += kPiece)
  {
    double* channels[2] = {out.channels[0].data() + done, out.channels[1].data() + done};
    // The last piece asks for a full 65536 frames, but Read stops at the signal's end, so writes
    // stay inside the buffer.
    signal.Read(channels, static_cast<int>(kPiece), unused);
  }
  return out;
}

} // namespace qvrender
