// qv-wav-compare: compares two sound files sample by sample and prints the
// largest absolute difference. Exit codes: 0 within the tolerance, 1 above
// it, 2 bad arguments, unreadable files or files that cannot be compared
// (other rate, channel count or length, non-finite samples).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "wav_compare.h"

int main(int argc, char** argv)
{
  if (argc != 3 && argc != 4)
  {
    std::fprintf(stderr, "usage: qv-wav-compare A.wav B.wav [TOLERANCE (default 1e-6)]\n");
    return 2;
  }
  double tolerance = 1e-6;
  if (argc == 4)
  {
    char* end = nullptr;
    tolerance = std::strtod(argv[3], &end);
    if (*end != '\0' || !(tolerance >= 0))
    {
      std::fprintf(stderr, "qv-wav-compare: tolerance must be a number >= 0, not '%s'\n", argv[3]);
      return 2;
    }
  }
  qvwavcompare::Sound a, b;
  std::string error;
  if (!qvwavcompare::ReadSound(argv[1], a, error) || !qvwavcompare::ReadSound(argv[2], b, error))
  {
    std::fprintf(stderr, "qv-wav-compare: %s\n", error.c_str());
    return 2;
  }
  const qvwavcompare::Comparison c = qvwavcompare::Compare(a, b);
  if (!c.comparable)
  {
    std::fprintf(stderr, "qv-wav-compare: %s\n", c.problem.c_str());
    return 2;
  }
  const bool ok = c.maxAbsDifference <= tolerance;
  std::printf("max abs difference %.3g (frame %zu, channel %d) over %zu frames x %d channels: %s "
              "(tolerance %g)\n",
              c.maxAbsDifference, c.worstFrame, c.worstChannel, a.Frames(), a.channels,
              ok ? "match" : "DIFFER", tolerance);
  return ok ? 0 : 1;
}
