#pragma once
// Runs the qv-render program as a user would and reads what it wrote.

#include <string>
#include <vector>

#include "audio_buffer.h"

namespace qvtest
{

struct ToolRun
{
  int exitCode = -1;
  std::string out; // standard output
  std::string err; // standard error
};

// Runs qv-render with the arguments (each passed as one word).
ToolRun RunQvRender(const std::vector<std::string>& args);

// A fresh, empty directory under the build tree for one test.
std::string WorkDir(const std::string& testName);

// Writes audio as a 64-bit float WAV, exactly as given; aborts the test on failure.
void WriteExactWav(const std::string& path, const qvrender::AudioBuffer& audio);
qvrender::AudioBuffer ReadWav(const std::string& path);

double Rms(const qvrender::AudioBuffer& audio);
double Peak(const qvrender::AudioBuffer& audio);
// Largest absolute difference between a and (gain x b); infinity on a shape mismatch.
double MaxDifference(const qvrender::AudioBuffer& a, const qvrender::AudioBuffer& b,
                     double gain = 1.0);

} // namespace qvtest
