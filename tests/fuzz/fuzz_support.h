#pragma once
// Shared pieces of the fuzz targets: a check that aborts with a message (so
// that libFuzzer keeps the input that broke a promise), and the effect built
// once per process on the plug-in interface a target needs.

#include <cstdio>
#include <cstdlib>

// Aborts when a promise of the code under test is broken.
#define QV_FUZZ_CHECK(condition, message)                                                          \
  do                                                                                               \
  {                                                                                                \
    if (!(condition))                                                                              \
    {                                                                                              \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", message, __FILE__, __LINE__);        \
      std::abort();                                                                                \
    }                                                                                              \
  } while (0)
