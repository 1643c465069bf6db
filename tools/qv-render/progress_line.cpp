/*
 * Draws a one-line render progress report on standard error and rewrites it in place with a
 * carriage return. Update throttles itself by wall-clock time measured from construction. Text
 * builds the words from the frame counts, and Finish blanks out whatever Update drew last. The
 * widest line drawn so far is remembered, so shorter later lines and the final clearing both cover
 * it completely.
 */
#include "progress_line.h"

#include <algorithm>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qvrender
{

namespace
{
// A render shorter than this shows no line at all.
constexpr double kQuietSeconds = 1.0;
// This is the minimum gap between two redraws, so a fast render does not flood the terminal with
// writes.
constexpr double kRedrawSeconds = 0.25;
} // namespace

ProgressLine::ProgressLine(bool enabled, int sampleRate)
    : mEnabled(enabled), mSampleRate(sampleRate), mStart(Clock::now()), mLastDrawn(mStart)
{
}

bool ProgressLine::StderrIsTerminal()
{
#if defined(_WIN32)
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(fileno(stderr)) != 0;
#endif
}

std::string ProgressLine::Text(std::uint64_t done, std::uint64_t total, int sampleRate,
                               double elapsedSeconds)
{
  // Example: 480000 of 960000 frames at 48000 Hz after 5 s gives 50%, 10 s of audio and so 2.0x
  // real time, and 5 s left. A total of 0 reads as 100% with 0 s left.
  const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  const double audioSeconds = sampleRate > 0 ? static_cast<double>(done) / sampleRate : 0.0;
  const double factor = elapsedSeconds > 0 ? audioSeconds / elapsedSeconds : 0.0;
  const double left = share > 0 ? elapsedSeconds * (1.0 - share) / share : 0.0;
  char text[96];
  std::snprintf(text, sizeof text, "qv-render: %3.0f%%, %.1fx real time, %.0f s left",
                share * 100.0, factor, left);
  return text;
}

void ProgressLine::Update(std::uint64_t done, std::uint64_t total)
{
  if (!mEnabled) return;
  const Clock::time_point now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - mStart).count();
  if (elapsed < kQuietSeconds ||
      std::chrono::duration<double>(now - mLastDrawn).count() < kRedrawSeconds)
    return;
  mLastDrawn = now;
  const std::string text = Text(done, total, mSampleRate, elapsed);
  // Pad over a longer previous line.
  std::fprintf(stderr, "\r%-*s", static_cast<int>(mWidth), text.c_str());
  std::fflush(stderr);
  mWidth = std::max(mWidth, text.size());
  mShown = true;
}

void ProgressLine::Finish()
{
  if (!mShown) return;
  // Writes spaces over the widest line ever drawn, then a return, so the next output starts at
  // column 0.
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(mWidth), "");
  std::fflush(stderr);
  mShown = false;
}

} // namespace qvrender
