#pragma once
// WDL_Mutex: a recursive lock (a critical section on Windows, a recursive
// POSIX mutex elsewhere): the thread that holds it may enter it again and
// must leave it as often. WDL_MutexLock holds one for its own scope.
// Any thread may use them.

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <pthread.h>
#endif

class WDL_Mutex
{
public:
  WDL_Mutex()
  {
#ifdef _WIN32
    InitializeCriticalSection(&mCritSec);
#else
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mMutex, &attr);
    pthread_mutexattr_destroy(&attr);
#endif
  }
  ~WDL_Mutex()
  {
#ifdef _WIN32
    DeleteCriticalSection(&mCritSec);
#else
    pthread_mutex_destroy(&mMutex);
#endif
  }
  WDL_Mutex(const WDL_Mutex&) = delete;
  WDL_Mutex& operator=(const WDL_Mutex&) = delete;

  void Enter()
  {
#ifdef _WIN32
    EnterCriticalSection(&mCritSec);
#else
    pthread_mutex_lock(&mMutex);
#endif
  }
  void Leave()
  {
#ifdef _WIN32
    LeaveCriticalSection(&mCritSec);
#else
    pthread_mutex_unlock(&mMutex);
#endif
  }

private:
#ifdef _WIN32
  CRITICAL_SECTION mCritSec;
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
