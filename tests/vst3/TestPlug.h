#pragma once
// An initialised TestEffect as a host holds it: host context, recording
// component handler, and the object released (and checked gone) at the end.

#include "TestEffect.h"
#include "TestHost.h"

#include "vst3kit/strings.h"

#include <string>
#include <vector>

namespace qvtest
{

struct PlugHandle
{
  explicit PlugHandle(const TestEffectConfig& config = TestEffectConfig(), bool init = true)
      : plug(new TestEffect(config)), host(new HostApplication("Test Host 1.0")),
        handler(new RecordingHandler)
  {
    if (init)
    {
      plug->initialize(host);
      plug->setComponentHandler(handler);
      plug->ClearRecords();
    }
  }
  ~PlugHandle()
  {
    plug->terminate();
    plug->release();
    handler->release();
    host->release();
  }
  PlugHandle(const PlugHandle&) = delete;
  PlugHandle& operator=(const PlugHandle&) = delete;

  tresult Setup(bool useDouble, int32 block = 64, double rate = 48000.0, int32 mode = kRealtime)
  {
    ProcessSetup setup{mode, useDouble ? kSample64 : kSample32, block, rate};
    const tresult r = plug->setupProcessing(setup);
    plug->setActive(true);
    return r;
  }

  IComponent* Component() { return static_cast<IComponent*>(plug); }
  IEditController* Controller() { return static_cast<IEditController*>(plug); }
  IAudioProcessor* Processor() { return static_cast<IAudioProcessor*>(plug); }

  TestEffect* plug;
  HostApplication* host;
  RecordingHandler* handler;
};

// While it lives, the adapter's reports of host calls out of order are
// recorded here instead of going to the handler before it (tests that break
// the order on purpose).
class HostMisuseRecorder
{
public:
  HostMisuseRecorder() : mPrevious(IPlugVST3::SetHostMisuseHandler(&Record)) { Reports().clear(); }
  ~HostMisuseRecorder() { IPlugVST3::SetHostMisuseHandler(mPrevious); }
  HostMisuseRecorder(const HostMisuseRecorder&) = delete;
  HostMisuseRecorder& operator=(const HostMisuseRecorder&) = delete;

  static std::vector<std::string>& Reports()
  {
    static std::vector<std::string> reports;
    return reports;
  }

private:
  static void Record(const char* what) { Reports().push_back(what); }
  IPlugVST3::HostMisuseHandler mPrevious;
};

inline std::string Utf8(const char16* text)
{
  char out[512];
  ConvertUtf16ToUtf8(text, out, sizeof(out));
  return out;
}

inline std::vector<char16> Utf16(const char* text)
{
  std::vector<char16> out(128);
  ConvertUtf8ToUtf16(text, out.data(), 128);
  return out;
}

} // namespace qvtest
