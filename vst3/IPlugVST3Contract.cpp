// IPlugVST3: reports of host calls that break the VST3 calling order. The
// words go to the trace sink and to the misuse handler. The default handler
// writes one line on standard error the first time each kind is reported in
// the process and carries on, in every build: a host must never be stopped
// by a call it makes. Tests install a strict or recording handler instead.
#include "IPlugVST3.h"

#include "IPlugTrace.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
// The words of each kind, in the order of IPlugVST3::HostMisuse.
constexpr const char* kMisuseWords[] = {
    "process called while the plug-in is inactive",
    "setBusArrangements called while the plug-in is active",
    "setActive(true) called twice: the plug-in is already active",
};
constexpr int kMisuseKinds = static_cast<int>(sizeof(kMisuseWords) / sizeof(kMisuseWords[0]));
static_assert(kMisuseKinds == static_cast<int>(IPlugVST3::HostMisuse::kActivatedTwice) + 1,
              "one text per kind of misuse");

// Whether the default handler has written its line for a kind; the last flag
// stands for words of no known kind. Set from any thread, the audio thread
// included, without locking or allocating.
std::atomic<bool> gMisuseWritten[kMisuseKinds + 1] = {};

void DefaultHostMisuseHandler(const char* what)
{
  if (what == nullptr) what = "";
  int kind = 0;
  while (kind < kMisuseKinds && std::strcmp(what, kMisuseWords[kind]) != 0)
    ++kind;
  if (gMisuseWritten[kind].exchange(true, std::memory_order_relaxed)) return;
  std::fprintf(stderr, "IPlugVST3: host contract broken (said once, the plug-in carries on): %s\n",
               what);
}

std::atomic<IPlugVST3::HostMisuseHandler> gHostMisuseHandler{&DefaultHostMisuseHandler};
} // namespace

IPlugVST3::HostMisuseHandler IPlugVST3::SetHostMisuseHandler(HostMisuseHandler handler)
{
  return gHostMisuseHandler.exchange(handler != nullptr ? handler : &DefaultHostMisuseHandler);
}

void IPlugVST3::ReportHostMisuse(HostMisuse kind, const char* funcName, int line)
{
  const char* what = kMisuseWords[static_cast<int>(kind)];
  EmitTrace(funcName, line, "%s", what);
  gHostMisuseHandler.load()(what);
}
