#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <xmmintrin.h>
#define QV_DSP_DENORMALS_SSE 1
#elif defined(__aarch64__)
#define QV_DSP_DENORMALS_ARM64 1
#endif

namespace qv::dsp
{

// Sets flush-to-zero and denormals-are-zero on the calling thread for the
// lifetime of the object and restores the previous floating-point control
// state when it ends, so a decaying filter or feedback path never falls into
// the slow denormal range. Meant for the top of an audio processing call; it
// touches only the calling thread's control register.
class ScopedDenormalFlush
{
public:
  ScopedDenormalFlush()
  {
#if defined(QV_DSP_DENORMALS_SSE)
    mSaved = _mm_getcsr();
    _mm_setcsr(mSaved | kFlushToZero | kDenormalsAreZero);
#elif defined(QV_DSP_DENORMALS_ARM64)
    unsigned long long fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    mSaved = fpcr;
    fpcr |= (1ull << 24);
    __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
  }

  ~ScopedDenormalFlush()
  {
#if defined(QV_DSP_DENORMALS_SSE)
    _mm_setcsr(mSaved);
#elif defined(QV_DSP_DENORMALS_ARM64)
    __asm__ __volatile__("msr fpcr, %0" : : "r"(mSaved));
#endif
  }

  ScopedDenormalFlush(const ScopedDenormalFlush&) = delete;
  ScopedDenormalFlush& operator=(const ScopedDenormalFlush&) = delete;

private:
#if defined(QV_DSP_DENORMALS_SSE)
  static constexpr unsigned int kFlushToZero = 0x8000;
  static constexpr unsigned int kDenormalsAreZero = 0x0040;
  unsigned int mSaved = 0;
#elif defined(QV_DSP_DENORMALS_ARM64)
  unsigned long long mSaved = 0;
#endif
};

} // namespace qv::dsp
