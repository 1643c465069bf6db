#pragma once
// One VST3 plug-in instance driven the way a host drives it: module entry,
// factory, component and controller, state, set-up, activation, processing
// and the teardown in reverse order. Main thread only (qv-render processes
// on the thread that loaded the module, as an offline renderer may).

#include <cstdint>
#include <string>
#include <vector>

#include "module_loader.h"
#include "vst3abi/vst3abi.h"
#include "vst3kit/hosting.h"

namespace qvrender
{

// One published parameter, as getParameterInfo describes it.
struct ParameterDescription
{
  Steinberg::Vst::ParamID id = 0;
  std::string title;
  std::string units;
  Steinberg::int32 stepCount = 0;
  Steinberg::int32 flags = 0;
  double defaultNormalized = 0.0;

  bool IsBypass() const { return (flags & Steinberg::Vst::ParameterInfo::kIsBypass) != 0; }
  bool IsProgramChange() const
  {
    return (flags & Steinberg::Vst::ParameterInfo::kIsProgramChange) != 0;
  }
};

// The audio buses of the instance, as the host sees them before activation.
struct BusLayout
{
  std::vector<int> inputChannels;  // per audio input bus
  std::vector<int> outputChannels; // per audio output bus
};

class PluginSession
{
public:
  PluginSession() = default;
  ~PluginSession();
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;

  // Loads the bundle (or module file), calls its entry, reads the factory,
  // creates the first "Audio Module Class" and initialises it with a host
  // context, finds its controller and reads buses and parameters.
  bool Open(const std::string& bundleOrFile, std::string& error);

  const std::string& ClassName() const { return mClassName; }
  const std::string& Vendor() const { return mVendor; }
  const BusLayout& Buses() const { return mBuses; }
  const std::vector<ParameterDescription>& Parameters() const { return mParameters; }
  Steinberg::Vst::IEditController* Controller() const { return mController; }
  bool SupportsDouble() const;

  // The component's and the controller's state, as a host saves a project.
  bool SaveState(std::vector<char>& component, std::vector<char>& controller, std::string& error);
  // Restores both, as a host loads a project: component setState, then the
  // controller's setComponentState and setState. "Not implemented" answers
  // count as success; any other failure is reported.
  bool RestoreState(const std::vector<char>& component, const std::vector<char>& controller,
                    std::string& error);

  // Main input and output buses of that many channels (1 or 2), asked for
  // before Start as a host does for a mono or a stereo track; false with a
  // message when the plug-in refuses them.
  bool ArrangeMainBuses(int channels, std::string& error);

  // setupProcessing, setActive(true), setProcessing(true).
  bool Start(double sampleRate, int maxBlock, bool useDouble, std::string& error);
  Steinberg::uint32 LatencySamples() const { return mLatency; }
  // One process call; false when the plug-in reports a failure.
  bool Process(Steinberg::Vst::ProcessData& data);
  // setProcessing(false), setActive(false); harmless when not started.
  void Stop();

  // The whole teardown: stop, terminate, release, factory, module exit,
  // unload. The destructor does it as well.
  void Close();

private:
  bool FindClass(Steinberg::char8 (&cid)[16], std::string& error);
  bool ConnectController(Steinberg::char8 (&cid)[16], std::string& error);
  void ReadBuses();
  bool ReadParameters(std::string& error);

  LoadedModule mModule;
  bool mEntered = false;
  // Owned here for the session's life; the plug-in only borrows references.
  Steinberg::Vst::HostApplication mHostApplication{"qv-render"};
  Steinberg::Vst::ComponentHandler mHandler;
  Steinberg::IPluginFactory* mFactory = nullptr;
  Steinberg::Vst::IComponent* mComponent = nullptr;
  Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;
  Steinberg::Vst::IEditController* mController = nullptr;
  bool mSeparateController = false;
  bool mComponentInitialized = false;
  bool mControllerInitialized = false;
  bool mActive = false;
  bool mProcessing = false;
  Steinberg::uint32 mLatency = 0;
  std::string mClassName;
  std::string mVendor;
  BusLayout mBuses;
  std::vector<ParameterDescription> mParameters;
};

} // namespace qvrender
