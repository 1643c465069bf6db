#include "test_signal.h"

#include <cmath>
#include <cstdint>

namespace qvrender {

AudioBuffer MakeTestSignal(int sampleRate, double seconds) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kNotes[] = {110.0, 164.81, 220.0, 277.18, 329.63};  // A2 E3 A3 C#4 E4
  constexpr double kPan[] = {0.3, 0.7, 0.45, 0.6, 0.5};                 // share of the right side
  constexpr double kStrikeSeconds = 1.0;
  constexpr double kNoiseLevel = 0.01;

  AudioBuffer out;
  out.sampleRate = sampleRate;
  const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  out.Resize(2, frames);

  uint32_t noise = 0x2545F491u;  // xorshift32: reproducible, no library state
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double sinceStrike = std::fmod(t, kStrikeSeconds);
    const double attack = std::min(1.0, sinceStrike / 0.004);
    const double envelope = attack * std::exp(-3.5 * sinceStrike);
    double left = 0.0, right = 0.0;
    for (int n = 0; n < 5; ++n) {
      const double f = kNotes[n];
      // fundamental, octave and twelfth, the upper partials fading faster
      const double tone = std::sin(2 * kPi * f * t) +
                          0.35 * std::exp(-4.0 * sinceStrike) * std::sin(4 * kPi * f * t) +
                          0.15 * std::exp(-8.0 * sinceStrike) * std::sin(6 * kPi * f * t);
      left += tone * (1.0 - kPan[n]);
      right += tone * kPan[n];
    }
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const double white = static_cast<double>(noise) / 4294967295.0 * 2.0 - 1.0;
    out.channels[0][i] = 0.16 * envelope * left + kNoiseLevel * white;
    out.channels[1][i] = 0.16 * envelope * right + kNoiseLevel * white;
  }
  return out;
}

}  // namespace qvrender
