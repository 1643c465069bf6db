// dispatch_once_f on pthread_once (see qv_macos/Dispatch.h). pthread_once
// runs a function without an argument, so the caller's function and context
// travel to it through thread-local storage: the thread that wins runs it
// with its own context, the others wait inside pthread_once.
#include "qv_macos/Dispatch.h"

namespace
{
thread_local void* tContext = nullptr;
thread_local dispatch_function_t tFunction = nullptr;

void RunOnce()
{
  if (tFunction) tFunction(tContext);
}
} // namespace

void dispatch_once_f(dispatch_once_t* predicate, void* context, dispatch_function_t function)
{
  if (!predicate) return;
  void* const savedContext = tContext;
  const dispatch_function_t savedFunction = tFunction;
  tContext = context;
  tFunction = function;
  pthread_once(&predicate->once, RunOnce);
  tContext = savedContext;
  tFunction = savedFunction;
}
