#pragma once
// The progress line qv-render shows on standard error while a long render
// runs: percentage, real-time factor and time left, rewritten in place. It
// appears only when standard error is a terminal and the render has taken
// more than a moment, so that logs and short renders stay quiet. Main thread.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace qvrender
{

class ProgressLine
{
public:
  // enabled false: never shows anything (not a terminal, or --quiet).
  ProgressLine(bool enabled, int sampleRate);

  // Frames rendered so far and in all; redraws at most a few times a second.
  void Update(std::uint64_t done, std::uint64_t total);
  // Clears the line if it was shown.
  void Finish();

  // The text of the line, for the given state.
  static std::string Text(std::uint64_t done, std::uint64_t total, int sampleRate,
                          double elapsedSeconds);

  // Whether standard error is a terminal.
  static bool StderrIsTerminal();

private:
  using Clock = std::chrono::steady_clock;
  bool mEnabled;
  int mSampleRate;
  Clock::time_point mStart;
  Clock::time_point mLastDrawn;
  bool mShown = false;
  std::size_t mWidth = 0;
};

} // namespace qvrender
