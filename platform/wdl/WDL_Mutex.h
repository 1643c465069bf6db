#pragma once
// WDL_Mutex: a recursive lock (a critical section on Windows, a recursive
// POSIX mutex elsewhere): the thread that holds it may enter it again and
// must leave it as often. WDL_MutexLock holds one for its own scope.
// Any thread may use them.

#ifndef _WIN32
#include <pthread.h>
#endif

class WDL_Mutex
{
public:
#ifdef _WIN32
  // The critical section lives in opaque storage so that this header does
  // not pull <windows.h> (and its macros, DrawText and the like) into every
  // file that holds a lock.
  WDL_Mutex();
  ~WDL_Mutex();
  void Enter();
  void Leave();
#else
  WDL_Mutex()
  {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mMutex, &attr);
    pthread_mutexattr_destroy(&attr);
  }
  ~WDL_Mutex()
  {
    pthread_mutex_destroy(&mMutex);
  }
  void Enter()
  {
    pthread_mutex_lock(&mMutex);
  }
  void Leave()
  {
    pthread_mutex_unlock(&mMutex);
  }
#endif
  WDL_Mutex(const WDL_Mutex&) = delete;
  WDL_Mutex& operator=(const WDL_Mutex&) = delete;

private:
#ifdef _WIN32
  static constexpr int kCriticalSectionSize = 8 * sizeof(void*); // >= CRITICAL_SECTION
  alignas(void*) unsigned char mCritSec[kCriticalSectionSize];
#else
  pthread_mutex_t mMutex;
#endif
};

class WDL_MutexLock
{
public:
  explicit WDL_MutexLock(WDL_Mutex* mutex) : mMutex(mutex)
  {
    if (mMutex) mMutex->Enter();
  }
  ~WDL_MutexLock()
  {
    if (mMutex) mMutex->Leave();
  }
  WDL_MutexLock(const WDL_MutexLock&) = delete;
  WDL_MutexLock& operator=(const WDL_MutexLock&) = delete;

private:
  WDL_Mutex* mMutex;
};
