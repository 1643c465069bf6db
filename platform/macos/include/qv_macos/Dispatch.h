#pragma once
// Stand-in for libdispatch's once-only initialisation, for the GNUstep build,
// on top of pthread_once. The function form only (g++ has no blocks).
// Any thread.

#include <pthread.h>

struct dispatch_once_t
{
  pthread_once_t once; // zero (PTHREAD_ONCE_INIT) in static storage
};
typedef void (*dispatch_function_t)(void*);

// Runs function(context) exactly once per predicate, however many threads
// call at once; every caller returns after it has run.
void dispatch_once_f(dispatch_once_t* predicate, void* context, dispatch_function_t function);
