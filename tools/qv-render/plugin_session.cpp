/*
 * Drives one VST3 plug-in through the stages a host uses: Open loads the module, calls its entry,
 * takes the factory, creates the first audio-effect class, initialises it, finds or creates its
 * controller and reads buses and parameters. After that, state can be saved or restored, main
 * buses arranged, processing started, run block by block and stopped. Close reverses Open, and
 * flags record each stage reached, so a partial Open is also undone correctly.
 */
#include "plugin_session.h"

#include <cstring>

#include "vst3kit/strings.h"

namespace qvrender
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Entry points of a module: ModuleEntry/ModuleExit on Linux, the optional
// InitDll/ExitDll on Windows, bundleEntry/bundleExit in a macOS bundle (also
// when built against GNUstep).
#if defined(_WIN32)
using EntryProc = bool(QV_VSTCALL*)();
using ExitProc = bool(QV_VSTCALL*)();
// The entry is optional only on Windows: a missing InitDll skips the call, while a missing entry
// elsewhere makes Open fail.
constexpr const char* kEntryName = "InitDll";
constexpr const char* kExitName = "ExitDll";
constexpr bool kEntryRequired = false;
#elif defined(__APPLE__) || defined(QV_GNUSTEP)
using EntryProc = bool (*)(void*);
using ExitProc = bool (*)();
constexpr const char* kEntryName = "bundleEntry";
constexpr const char* kExitName = "bundleExit";
constexpr bool kEntryRequired = true;
#else
using EntryProc = bool (*)(void*);
using ExitProc = bool (*)();
constexpr const char* kEntryName = "ModuleEntry";
constexpr const char* kExitName = "ModuleExit";
constexpr bool kEntryRequired = true;
#endif

// The pointer is cleared after release, so a second Close does not release it again.
template <class T> void ReleaseAndClear(T*& p)
{
  if (p) p->release();
  p = nullptr;
}

// A successful queryInterface adds a reference that the caller must release; a null object gives
// null.
template <class I> I* Query(FUnknown* object)
{
  void* out = nullptr;
  if (!object || object->queryInterface(I::iid, &out) != kResultOk) return nullptr;
  return static_cast<I*>(out);
}

// strnlen limits the read to the field's size, so a field filled to the end without a terminating
// zero still gives a bounded string.
std::string FixedText(const char* text, std::size_t size)
{
  return std::string(text, strnlen(text, size));
}

std::string Utf8Text(const String128 text)
{
  // Each of the 128 UTF-16 units takes at most 3 UTF-8 bytes (a surrogate pair takes 4 bytes for 2
  // units), plus one byte for the terminator.
  char utf8[128 * 3 + 1];
  ConvertUtf16ToUtf8(text, utf8, static_cast<int32>(sizeof utf8));
  return utf8;
}

// "Not implemented" is how a single-object plug-in declines the state call
// that it does not use; hosts treat it as success.
bool StateCallOk(tresult r)
{
  return r == kResultOk || r == kNotImplemented;
}

} // namespace

PluginSession::~PluginSession()
{
  Close();
}

bool PluginSession::Open(const std::string& bundleOrFile, std::string& error)
{
  const std::string file = ModuleFileInBundle(bundleOrFile);
  if (!mModule.Open(file, error))
  {
    error = "plug-in does not load: " + error;
    return false;
  }
  auto* entry = reinterpret_cast<EntryProc>(mModule.Symbol(kEntryName));
  if (!entry && kEntryRequired)
  {
    error = "plug-in does not load: '" + file + "' exports no " + kEntryName;
    return false;
  }
  if (entry)
  {
#if defined(_WIN32)
    const bool entered = entry();
#else
    // Outside Windows the entry receives the module handle.
    const bool entered = entry(mModule.Handle());
#endif
    if (!entered)
    {
      error = std::string("plug-in does not load: ") + kEntryName + " failed";
      return false;
    }
    // Only a successful entry sets this flag, so Close calls the exit function only after a
    // successful entry.
    mEntered = true;
  }
  auto* getFactory = reinterpret_cast<GetFactoryProc>(mModule.Symbol("GetPluginFactory"));
  if (!getFactory)
  {
    error = "plug-in does not load: '" + file + "' exports no GetPluginFactory";
    return false;
  }
  mFactory = getFactory();
  if (!mFactory)
  {
    error = "plug-in does not load: GetPluginFactory returned no factory";
    return false;
  }
  PFactoryInfo factoryInfo{};
  // Factory info is optional; without it the vendor stays empty.
  if (mFactory->getFactoryInfo(&factoryInfo) == kResultOk)
    mVendor = FixedText(factoryInfo.vendor, sizeof factoryInfo.vendor);
  // Only factories that offer IPluginFactory3 receive the host context; release drops the
  // reference that Query added.
  if (auto* factory3 = Query<IPluginFactory3>(mFactory))
  {
    factory3->setHostContext(&mHostApplication);
    factory3->release();
  }

  char8 cid[16];
  if (!FindClass(cid, error)) return false;

  void* object = nullptr;
  if (mFactory->createInstance(cid, IComponent::iid, &object) != kResultOk || !object)
  {
    error = "plug-in does not load: the factory created no instance of '" + mClassName + "'";
    return false;
  }
  // The component is stored before initialize, so Close releases it whichever later step fails.
  mComponent = static_cast<IComponent*>(object);
  if (mComponent->initialize(&mHostApplication) != kResultOk)
  {
    // A failed initialize is followed by release only, no terminate.
    error = "plug-in does not load: initialize failed";
    return false;
  }
  mComponentInitialized = true;
  // This is a second reference to the component and is released separately in Close.
  mProcessor = Query<IAudioProcessor>(mComponent);
  if (!mProcessor)
  {
    error = "plug-in does not load: '" + mClassName + "' is no audio processor";
    return false;
  }
  if (!ConnectController(cid, error)) return false;
  ReadBuses();
  // Parameters are read last because they come from the controller connected above.
  return ReadParameters(error);
}

bool PluginSession::FindClass(char8 (&cid)[16], std::string& error)
{
  const int32 count = mFactory->countClasses();
  for (int32 i = 0; i < count; ++i)
  {
    PClassInfo info{};
    if (mFactory->getClassInfo(i, &info) != kResultOk) continue;
    // strncmp is bounded by the category field's size; the first matching class is taken, and
    // classes whose info cannot be read are skipped.
    if (std::strncmp(info.category, kVstAudioEffectClass, sizeof info.category) != 0) continue;
    std::memcpy(cid, info.cid, 16);
    mClassName = FixedText(info.name, sizeof info.name);
    return true;
  }
  error = "plug-in does not load: the factory lists no \"Audio Module Class\"";
  return false;
}

bool PluginSession::ConnectController(char8 (&cid)[16], std::string& error)
{
  // A single-object plug-in answers IEditController itself: the host then
  // uses that object as controller and neither creates nor initialises
  // another one.
  mController = Query<IEditController>(mComponent);
  if (!mController)
  {
    TUID controllerCid{};
    void* object = nullptr;
    // The calls short-circuit: the controller class is created only when the component names one.
    if (mComponent->getControllerClassId(controllerCid) != kResultOk ||
        mFactory->createInstance(controllerCid, IEditController::iid, &object) != kResultOk ||
        !object)
    {
      error = "plug-in does not load: it offers no edit controller";
      return false;
    }
    mController = static_cast<IEditController*>(object);
    // This flag lets Close terminate the separate controller; a single-object controller is
    // terminated once, through the component.
    mSeparateController = true;
    if (mController->initialize(&mHostApplication) != kResultOk)
    {
      error = "plug-in does not load: the controller's initialize failed";
      return false;
    }
    mControllerInitialized = true;
  }
  (void)cid;
  // The handler is attached in both cases and detached again in Close.
  mController->setComponentHandler(&mHandler);
  return true;
}

void PluginSession::ReadBuses()
{
  for (BusDirection dir : {kInput, kOutput})
  {
    // The reference selects which of the two lists this pass refills.
    auto& channels = dir == kInput ? mBuses.inputChannels : mBuses.outputChannels;
    channels.clear();
    const int32 count = mComponent->getBusCount(kAudio, dir);
    for (int32 i = 0; i < count; ++i)
    {
      BusInfo info{};
      // A bus whose info cannot be read is recorded with 0 channels, so list positions still match
      // bus indices.
      if (mComponent->getBusInfo(kAudio, dir, i, info) != kResultOk) info.channelCount = 0;
      channels.push_back(info.channelCount);
      // The main buses take part; auxiliary ones (side chains) keep their default.
      if (info.busType == kMain) mComponent->activateBus(kAudio, dir, i, 1);
    }
  }
}

bool PluginSession::ReadParameters(std::string& error)
{
  mParameters.clear();
  const int32 count = mController->getParameterCount();
  for (int32 i = 0; i < count; ++i)
  {
    ParameterInfo info{};
    if (mController->getParameterInfo(i, info) != kResultOk)
    {
      error = "plug-in misbehaves: getParameterInfo(" + std::to_string(i) + ") failed";
      return false;
    }
    ParameterDescription d;
    d.id = info.id;
    // Titles and units are stored as UTF-8 for name matching and messages.
    d.title = Utf8Text(info.title);
    d.units = Utf8Text(info.units);
    d.stepCount = info.stepCount;
    d.flags = info.flags;
    d.defaultNormalized = info.defaultNormalizedValue;
    mParameters.push_back(std::move(d));
  }
  return true;
}

bool PluginSession::SupportsDouble() const
{
  // Only kResultOk counts as support, so any other answer means 32-bit processing.
  return mProcessor && mProcessor->canProcessSampleSize(kSample64) == kResultOk;
}

bool PluginSession::SaveState(std::vector<char>& component, std::vector<char>& controller,
                              std::string& error)
{
  MemoryStream componentStream;
  MemoryStream controllerStream;
  // Both getState calls run before either result is checked, and each writes into its own memory
  // stream.
  const tresult c = mComponent->getState(&componentStream);
  const tresult e = mController->getState(&controllerStream);
  if (!StateCallOk(c) || !StateCallOk(e))
  {
    error = "plug-in misbehaves: getState failed";
    return false;
  }
  component.assign(componentStream.data().begin(), componentStream.data().end());
  controller.assign(controllerStream.data().begin(), controllerStream.data().end());
  return true;
}

bool PluginSession::RestoreState(const std::vector<char>& component,
                                 const std::vector<char>& controller, std::string& error)
{
  // The component stream is read by setState and then rewound, so setComponentState reads the same
  // bytes from the start.
  MemoryStream componentStream(component.data(), static_cast<int32>(component.size()));
  if (!StateCallOk(mComponent->setState(&componentStream)))
  {
    error = "plug-in refused its component state";
    return false;
  }
  componentStream.rewind();
  // Hosts ignore a refusal of setComponentState; so does qv-render.
  mController->setComponentState(&componentStream);
  MemoryStream controllerStream(controller.data(), static_cast<int32>(controller.size()));
  if (!StateCallOk(mController->setState(&controllerStream)))
  {
    error = "plug-in refused its controller state";
    return false;
  }
  return true;
}

bool PluginSession::ArrangeMainBuses(int channels, std::string& error)
{
  // The same arrangement is used for one input bus and one output bus. Short-circuiting rejects a
  // count other than 1 or 2 without asking the plug-in.
  SpeakerArrangement arrangement = channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
  if ((channels != 1 && channels != 2) ||
      mProcessor->setBusArrangements(&arrangement, 1, &arrangement, 1) != kResultOk)
  {
    error = "plug-in refused main buses of " + std::to_string(channels) + " channels";
    return false;
  }
  // The bus list is read again because the new arrangement can change the channel counts.
  ReadBuses();
  return true;
}

bool PluginSession::Start(double sampleRate, int maxBlock, bool useDouble, std::string& error)
{
  ProcessSetup setup{};
  setup.processMode = kOffline;
  setup.symbolicSampleSize = useDouble ? kSample64 : kSample32;
  setup.maxSamplesPerBlock = maxBlock;
  setup.sampleRate = sampleRate;
  if (mProcessor->setupProcessing(setup) != kResultOk)
  {
    error = "plug-in refused the processing set-up (" + std::to_string(sampleRate) + " Hz, " +
            std::to_string(maxBlock) + " frames, " + (useDouble ? "64" : "32") + "-bit)";
    return false;
  }
  if (auto* requirements = Query<IProcessContextRequirements>(mProcessor))
  {
    // Its result is not used.
    requirements->getProcessContextRequirements();
    requirements->release();
  }
  if (mComponent->setActive(1) != kResultOk)
  {
    error = "plug-in refused to activate";
    return false;
  }
  // mActive is set before setProcessing, so Stop still deactivates the component when
  // setProcessing fails.
  mActive = true;
  // Latency is read after activation.
  mLatency = mProcessor->getLatencySamples();
  // setProcessing is optional for a plug-in: "not implemented" is fine.
  const tresult r = mProcessor->setProcessing(1);
  if (r != kResultOk && r != kNotImplemented)
  {
    error = "plug-in refused to start processing";
    return false;
  }
  mProcessing = true;
  return true;
}

bool PluginSession::Process(ProcessData& data)
{
  return mProcessor->process(data) == kResultOk;
}

void PluginSession::Stop()
{
  // Stop undoes Start in reverse order, and the flags make a repeated call harmless.
  if (mProcessing) mProcessor->setProcessing(0);
  mProcessing = false;
  if (mActive) mComponent->setActive(0);
  mActive = false;
}

void PluginSession::Close()
{
  Stop();
  // The handler is detached before terminate, so the plug-in no longer holds a pointer to a member
  // of this session while it shuts down.
  if (mController) mController->setComponentHandler(nullptr);
  if (mSeparateController && mControllerInitialized) mController->terminate();
  mControllerInitialized = false;
  if (mComponentInitialized) mComponent->terminate();
  mComponentInitialized = false;
  // Controller, processor and component may be one object, but each pointer holds its own
  // reference and is released separately; the factory is released after them.
  ReleaseAndClear(mController);
  ReleaseAndClear(mProcessor);
  ReleaseAndClear(mComponent);
  ReleaseAndClear(mFactory);
  if (mEntered)
  {
    // The exit function is looked up at close time and called only after a successful entry.
    if (auto* exitProc = reinterpret_cast<ExitProc>(mModule.Symbol(kExitName))) exitProc();
    mEntered = false;
  }
  // The module is unloaded last, after every plug-in object has been released, because their code
  // lives inside it.
  mModule.Close();
}

} // namespace qvrender
