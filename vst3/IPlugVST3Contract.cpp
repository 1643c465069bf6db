// IPlugVST3: reports of host calls that break the VST3 calling order. The
// words go to the trace sink and to the misuse handler; by default a debug
// build stops there with an assertion, a release build carries on.
#include "IPlugVST3.h"

#include "IPlugTrace.h"

#include <atomic>
#include <cassert>
#include <cstdio>

namespace
{
void DefaultHostMisuseHandler(const char* what)
{
#ifndef NDEBUG
  std::fprintf(stderr, "IPlugVST3: host contract broken: %s\n", what);
  assert(!"the host broke the VST3 calling order (see the line above)");
#else
  (void)what;
#endif
}

std::atomic<IPlugVST3::HostMisuseHandler> gHostMisuseHandler{&DefaultHostMisuseHandler};
} // namespace

IPlugVST3::HostMisuseHandler IPlugVST3::SetHostMisuseHandler(HostMisuseHandler handler)
{
  return gHostMisuseHandler.exchange(handler != nullptr ? handler : &DefaultHostMisuseHandler);
}

void IPlugVST3::ReportHostMisuse(const char* funcName, int line, const char* what)
{
  EmitTrace(funcName, line, "%s", what);
  gHostMisuseHandler.load()(what);
}
