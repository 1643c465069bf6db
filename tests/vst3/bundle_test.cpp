// A built VST3 bundle loaded the way a host loads it (dlopen and
// ModuleEntry/ModuleExit on Linux, LoadLibrary and InitDll/ExitDll on
// Windows): the exported entry points (and no other symbols), the factory and
// class description, and one instance through a whole host session. The
// bundle and what it must describe come from compile definitions
// (QV_BUNDLE_*).
#include "vst3abi/vst3abi.h"
#include "vst3kit/hosting.h"
#include "vst3kit/strings.h"

#include "../support/misaligned_call.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
#if defined(_WIN32)
using EntryProc = bool (*)();
using ExitProc = bool (*)();
const std::set<std::string> kEntryPoints = {"GetPluginFactory", "InitDll", "ExitDll"};

// Windows hosts are given a Windows path; under wine the Linux root is Z:.
std::string ModulePath()
{
  std::string path = QV_BUNDLE_PATH;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  return path;
}

void* LoadModule()
{
  return LoadLibraryA(ModulePath().c_str());
}
void* Symbol(void* module, const char* name)
{
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
bool UnloadModule(void* module)
{
  return FreeLibrary(static_cast<HMODULE>(module)) != 0;
}

// The names in the loaded module's export directory.
std::set<std::string> ExportedSymbols()
{
  std::set<std::string> names;
  HMODULE module = static_cast<HMODULE>(LoadModule());
  if (module == nullptr) return names;
  const auto* base = reinterpret_cast<const uint8*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (dir.VirtualAddress != 0)
  {
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    const auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
      names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
  }
  FreeLibrary(module);
  return names;
}
#else
using EntryProc = bool (*)(void*);
using ExitProc = bool (*)();
const std::set<std::string> kEntryPoints = {"GetPluginFactory", "ModuleEntry", "ModuleExit"};

void* LoadModule()
{
  return dlopen(QV_BUNDLE_PATH, RTLD_NOW | RTLD_LOCAL);
}
void* Symbol(void* module, const char* name)
{
  return dlsym(module, name);
}
bool UnloadModule(void* module)
{
  return dlclose(module) == 0;
}

// The names of the defined symbols in the module's dynamic symbol table.
std::set<std::string> ExportedSymbols()
{
  std::ifstream file(QV_BUNDLE_PATH, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i)
  {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr& strtab = sections[sections[i].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
    for (size_t s = 0; s < count; ++s)
    {
      const Elf64_Sym& sym = symbols[s];
      if (sym.st_shndx == SHN_UNDEF || sym.st_name == 0) continue;
      if (ELF64_ST_BIND(sym.st_info) == STB_LOCAL) continue;
      names.insert(image.data() + strtab.sh_offset + sym.st_name);
    }
  }
  return names;
}

#endif

std::string Hex(const char* bytes)
{
  std::string out;
  char two[3];
  for (int i = 0; i < 16; ++i)
  {
    std::snprintf(two, sizeof(two), "%02X", static_cast<unsigned>(static_cast<uint8>(bytes[i])));
    out += two;
  }
  return out;
}

std::string Utf8(const char16* text)
{
  char out[256];
  ConvertUtf16ToUtf8(text, out, sizeof(out));
  return out;
}

template <class T> T* Query(FUnknown* object, const Uid& id)
{
  void* obj = nullptr;
  return object->queryInterface(id, &obj) == kResultOk ? static_cast<T*>(obj) : nullptr;
}

// Two channels of one block, a sine per channel.
std::vector<std::vector<float>> StereoSignal(int frames)
{
  std::vector<std::vector<float>> signal(2, std::vector<float>(static_cast<size_t>(frames)));
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < frames; ++s)
      signal[c][s] = 0.25f * std::sin(0.05f * static_cast<float>(s + 40 * c));
  return signal;
}

// The host's plain call of process.
struct DirectCall
{
  tresult operator()(IAudioProcessor* processor, ProcessData& data) const
  {
    return processor->process(data);
  }
};

// One stereo block of 32-bit (float) or 64-bit (double) samples through
// processor, with the host's parameter changes when given, made by
// call(processor, data); out is sized to the block.
template <class Sample, class Call = DirectCall>
tresult ProcessStereo(IAudioProcessor* processor, std::vector<std::vector<Sample>>& in,
                      std::vector<std::vector<Sample>>& out, IParameterChanges* changes = nullptr,
                      Call call = Call())
{
  constexpr bool k64 = std::is_same<Sample, double>::value;
  const int frames = static_cast<int>(in[0].size());
  out.assign(2, std::vector<Sample>(static_cast<size_t>(frames), Sample(-9)));
  Sample* inPtrs[2] = {in[0].data(), in[1].data()};
  Sample* outPtrs[2] = {out[0].data(), out[1].data()};
  AudioBusBuffers inBus{}, outBus{};
  inBus.numChannels = outBus.numChannels = 2;
  if constexpr (k64)
  {
    inBus.channelBuffers64 = inPtrs;
    outBus.channelBuffers64 = outPtrs;
  }
  else
  {
    inBus.channelBuffers32 = inPtrs;
    outBus.channelBuffers32 = outPtrs;
  }
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = k64 ? kSample64 : kSample32;
  data.numSamples = frames;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  data.inputParameterChanges = changes;
  return call(processor, data);
}

// The host's side of one loaded module.
class LoadedBundle : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mHandle = LoadModule();
    ASSERT_NE(mHandle, nullptr) << QV_BUNDLE_PATH;
#if defined(_WIN32)
    mEntry = reinterpret_cast<EntryProc>(Symbol(mHandle, "InitDll"));
    mExit = reinterpret_cast<ExitProc>(Symbol(mHandle, "ExitDll"));
#else
    mEntry = reinterpret_cast<EntryProc>(Symbol(mHandle, "ModuleEntry"));
    mExit = reinterpret_cast<ExitProc>(Symbol(mHandle, "ModuleExit"));
#endif
    mGetFactory = reinterpret_cast<GetFactoryProc>(Symbol(mHandle, "GetPluginFactory"));
    ASSERT_NE(mEntry, nullptr);
    ASSERT_NE(mExit, nullptr);
    ASSERT_NE(mGetFactory, nullptr);
#if defined(_WIN32)
    ASSERT_TRUE(mEntry());
#else
    ASSERT_TRUE(mEntry(mHandle));
#endif
  }
  void TearDown() override
  {
    if (mExit != nullptr)
    {
      EXPECT_TRUE(mExit());
    }
    if (mHandle != nullptr)
    {
      EXPECT_TRUE(UnloadModule(mHandle));
    }
  }

  // A new initialised instance through the factory, as a host makes one.
  IComponent* NewInstance(IPluginFactory* factory, FUnknown* hostContext)
  {
    PClassInfo info;
    EXPECT_EQ(factory->getClassInfo(0, &info), kResultOk);
    void* obj = nullptr;
    EXPECT_EQ(factory->createInstance(info.cid, IComponent::iid, &obj), kResultOk);
    auto* component = static_cast<IComponent*>(obj);
    if (component != nullptr)
    {
      EXPECT_EQ(component->initialize(hostContext), kResultOk);
    }
    return component;
  }

  // The instance's processor, set up for blocks of blockSize frames of
  // sampleSize at 48 kHz, active and processing; null on failure.
  IAudioProcessor* StartProcessing(IComponent* component, int32 sampleSize, int32 blockSize)
  {
    auto* processor = Query<IAudioProcessor>(component, IAudioProcessor::iid);
    if (processor == nullptr) return nullptr;
    ProcessSetup setup{kRealtime, sampleSize, blockSize, 48000.0};
    EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
    EXPECT_EQ(component->setActive(true), kResultOk);
    processor->setProcessing(true);
    return processor;
  }

  void* mHandle = nullptr;
  EntryProc mEntry = nullptr;
  ExitProc mExit = nullptr;
  GetFactoryProc mGetFactory = nullptr;
};
} // namespace

TEST(Vst3Bundle, ExportsExactlyTheThreeEntryPoints)
{
  EXPECT_EQ(ExportedSymbols(), kEntryPoints);
}

TEST_F(LoadedBundle, FactoryAndClassDescription)
{
  IPluginFactory* factory = mGetFactory();
  ASSERT_NE(factory, nullptr);
  IPluginFactory* again = mGetFactory();
  EXPECT_EQ(again, factory);
  again->release();

  PFactoryInfo factoryInfo;
  ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
  EXPECT_STREQ(factoryInfo.vendor, QV_BUNDLE_VENDOR);
  EXPECT_EQ(factoryInfo.flags, PFactoryInfo::kUnicode);
  ASSERT_EQ(factory->countClasses(), 1);

  auto* factory3 = Query<IPluginFactory3>(factory, IPluginFactory3::iid);
  ASSERT_NE(factory3, nullptr);
  auto* host = new HostApplication("Bundle Test Host");
  EXPECT_EQ(factory3->setHostContext(host), kResultOk);

  PClassInfo2 info;
  ASSERT_EQ(factory3->getClassInfo2(0, &info), kResultOk);
  // The class identifier's bytes: COM order on Windows, the words in
  // reading order elsewhere.
#if defined(_WIN32)
  EXPECT_EQ(Hex(info.cid), QV_BUNDLE_CLASS_ID_WIN);
#else
  EXPECT_EQ(Hex(info.cid), QV_BUNDLE_CLASS_ID);
#endif
  EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, QV_BUNDLE_NAME);
  EXPECT_EQ(info.classFlags, 2u);
  EXPECT_STREQ(info.subCategories, QV_BUNDLE_SUBCATEGORIES);
  EXPECT_STREQ(info.vendor, "");
  EXPECT_STREQ(info.version, QV_BUNDLE_VERSION);
  EXPECT_STREQ(info.sdkVersion, "VST 3.5.2");

  PClassInfoW infoW;
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
  EXPECT_EQ(Utf8(infoW.name), QV_BUNDLE_NAME);
  EXPECT_EQ(Utf8(infoW.version), QV_BUNDLE_VERSION);

  factory3->release();
  EXPECT_EQ(factory->release(), 0u);
  host->release();
}

TEST_F(LoadedBundle, WholeHostSession)
{
  IPluginFactory* factory = mGetFactory();
  ASSERT_NE(factory, nullptr);
  auto* host = new HostApplication("Bundle Test Host");
  IComponent* component = NewInstance(factory, host);
  ASSERT_NE(component, nullptr);

  // One object: the controller is the component itself.
  auto* controller = Query<IEditController>(component, IEditController::iid);
  auto* processor = Query<IAudioProcessor>(component, IAudioProcessor::iid);
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(processor, nullptr);
  auto* unknownA = Query<FUnknown>(component, FUnknown::iid);
  auto* unknownB = Query<FUnknown>(controller, FUnknown::iid);
  EXPECT_EQ(unknownA, unknownB);
  unknownA->release();
  unknownB->release();

  // Buses: stereo in and out, no events.
  ASSERT_EQ(component->getBusCount(kAudio, kInput), 1);
  ASSERT_EQ(component->getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(component->getBusCount(kEvent, kInput), 0);
  BusInfo bus;
  ASSERT_EQ(component->getBusInfo(kAudio, kInput, 0, bus), kResultOk);
  EXPECT_EQ(bus.channelCount, 2);
  SpeakerArrangement stereo[] = {SpeakerArr::kStereo};
  EXPECT_EQ(processor->setBusArrangements(stereo, 1, stereo, 1), kResultOk);
  EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultOk);

  // Parameters: "Preset", "Bypass", then the framework parameters 0, 1, ...
  ASSERT_EQ(controller->getParameterCount(), QV_BUNDLE_PUBLISHED_PARAMS);
  ParameterInfo pinfo;
  ASSERT_EQ(controller->getParameterInfo(0, pinfo), kResultOk);
  EXPECT_EQ(Utf8(pinfo.title), "Preset");
  ASSERT_EQ(controller->getParameterInfo(1, pinfo), kResultOk);
  EXPECT_EQ(Utf8(pinfo.title), "Bypass");
  EXPECT_EQ(pinfo.flags, 0x10009);
  const ParamID bypassId = pinfo.id;
  ASSERT_EQ(controller->getParameterInfo(2, pinfo), kResultOk);
  EXPECT_EQ(pinfo.id, 0u);

  // Processing: 32-bit blocks, automation of parameter 0 in the second block.
  ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
  ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
  ASSERT_EQ(component->setActive(true), kResultOk);
  processor->setProcessing(true);
  std::vector<std::vector<float>> in(2, std::vector<float>(256)), out;
  auto* changes = new ParameterChanges;
  for (int b = 0; b < 4; ++b)
  {
    for (int c = 0; c < 2; ++c)
      for (int s = 0; s < 256; ++s)
        in[c][s] = 0.25f * std::sin(0.05f * static_cast<float>(b * 256 + s + 40 * c));
    changes->clear();
    if (b == 1) changes->addChange(0, 0, 0.3);
    ASSERT_EQ(ProcessStereo(processor, in, out, changes), kResultOk);
    for (int c = 0; c < 2; ++c)
      for (int s = 0; s < 256; ++s)
        ASSERT_TRUE(std::isfinite(out[c][s])) << b << " " << c << " " << s;
  }
  EXPECT_NEAR(controller->getParamNormalized(0), 0.3, 1e-9);

  // Bypassed, the output is the input (the plug-in reports no latency).
  EXPECT_EQ(processor->getLatencySamples(), 0u);
  changes->clear();
  changes->addChange(bypassId, 0, 1.0);
  ASSERT_EQ(ProcessStereo(processor, in, out, changes), kResultOk);
  for (int s = 0; s < 256; ++s)
    ASSERT_EQ(out[1][s], in[1][s]) << s;
  changes->release();

  // State: saved through the component, restored into a second instance.
  auto* saved = new MemoryStream;
  ASSERT_EQ(component->getState(saved), kResultOk);
  EXPECT_EQ(saved->data().size(), static_cast<size_t>(QV_BUNDLE_STATE_SIZE));
  IComponent* second = NewInstance(factory, host);
  ASSERT_NE(second, nullptr);
  saved->rewind();
  ASSERT_EQ(second->setState(saved), kResultOk);
  auto* secondController = Query<IEditController>(second, IEditController::iid);
  EXPECT_NEAR(secondController->getParamNormalized(0), 0.3, 1e-9);
  EXPECT_EQ(secondController->getParamNormalized(bypassId), 1.0);
  secondController->release();
  second->terminate();
  EXPECT_EQ(second->release(), 0u);
  saved->release();

  // The editor view: sized; on Linux no window type.
  IPlugView* view = controller->createView("editor");
  ASSERT_NE(view, nullptr);
  ViewRect rect{};
  ASSERT_EQ(view->getSize(&rect), kResultOk);
  EXPECT_EQ(rect.right - rect.left, QV_BUNDLE_EDITOR_WIDTH);
  EXPECT_EQ(rect.bottom - rect.top, QV_BUNDLE_EDITOR_HEIGHT);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
#if defined(_WIN32)
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultOk);
#endif
  view->release();

  // Teardown in the host's order.
  processor->setProcessing(false);
  EXPECT_EQ(component->setActive(false), kResultOk);
  EXPECT_EQ(component->terminate(), kResultOk);
  processor->release();
  controller->release();
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(factory->release(), 0u);
  host->release();
}

// A host that sets up processing again while the plug-in is active, between
// blocks, with another block size and rate (as a widely used conformance
// suite does): nothing stops, and the next block is exactly what a fresh
// instance set up that way makes of it.
TEST_F(LoadedBundle, SetupProcessingWhileActiveMatchesAFreshInstance)
{
  IPluginFactory* factory = mGetFactory();
  ASSERT_NE(factory, nullptr);
  auto* host = new HostApplication("Bundle Test Host");
  IComponent* component = NewInstance(factory, host);
  ASSERT_NE(component, nullptr);
  auto* processor = Query<IAudioProcessor>(component, IAudioProcessor::iid);
  ASSERT_NE(processor, nullptr);

  ProcessSetup first{kRealtime, kSample32, 256, 48000.0};
  ASSERT_EQ(processor->setupProcessing(first), kResultOk);
  ASSERT_EQ(component->setActive(true), kResultOk);
  processor->setProcessing(true);
  // The first block is silence, as in that suite (its buses carry no
  // channels): a new set-up keeps the crossover filters' histories, and
  // silence leaves them as empty as a fresh instance's.
  std::vector<std::vector<float>> in(2, std::vector<float>(256, 0.0f)), out;
  ASSERT_EQ(ProcessStereo(processor, in, out), kResultOk);

  ProcessSetup second{kRealtime, kSample32, 512, 96000.0};
  ASSERT_EQ(processor->setupProcessing(second), kResultOk);
  in = StereoSignal(512);
  ASSERT_EQ(ProcessStereo(processor, in, out), kResultOk);

  IComponent* fresh = NewInstance(factory, host);
  ASSERT_NE(fresh, nullptr);
  auto* freshProcessor = Query<IAudioProcessor>(fresh, IAudioProcessor::iid);
  ASSERT_NE(freshProcessor, nullptr);
  ASSERT_EQ(freshProcessor->setupProcessing(second), kResultOk);
  ASSERT_EQ(fresh->setActive(true), kResultOk);
  freshProcessor->setProcessing(true);
  std::vector<std::vector<float>> expected;
  ASSERT_EQ(ProcessStereo(freshProcessor, in, expected), kResultOk);

  bool audible = false;
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < 512; ++s)
    {
      ASSERT_TRUE(std::isfinite(out[c][s])) << c << " " << s;
      ASSERT_EQ(out[c][s], expected[c][s]) << c << " " << s;
      audible = audible || out[c][s] != 0.0f;
    }
  EXPECT_TRUE(audible);

  for (IComponent* each : {component, fresh})
  {
    auto* p = Query<IAudioProcessor>(each, IAudioProcessor::iid);
    p->setProcessing(false);
    p->release();
    EXPECT_EQ(each->setActive(false), kResultOk);
    EXPECT_EQ(each->terminate(), kResultOk);
  }
  processor->release();
  freshProcessor->release();
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(fresh->release(), 0u);
  EXPECT_EQ(factory->release(), 0u);
  host->release();
}

// Instance after instance, with allocations of odd sizes between them, starts
// on the alignment of the plug-in object (QV_BUNDLE_OBJECT_ALIGNMENT: the
// effect keeps the DSP's SSE values inside it) and processes a block. A heap
// that gives less than that alignment puts one instance or another off it.
TEST_F(LoadedBundle, InstancesLandOnTheirAlignmentAndProcess)
{
  IPluginFactory* factory = mGetFactory();
  ASSERT_NE(factory, nullptr);
  auto* host = new HostApplication("Bundle Test Host");
  std::vector<std::unique_ptr<char[]>> between;
  std::vector<IComponent*> instances;
  std::vector<std::vector<float>> in = StereoSignal(64), out;
  for (int i = 0; i < 32; ++i)
  {
    between.emplace_back(new char[static_cast<size_t>(2 * i + 1)]);
    IComponent* component = NewInstance(factory, host);
    ASSERT_NE(component, nullptr) << i;
    instances.push_back(component);
    const auto start = reinterpret_cast<uintptr_t>(dynamic_cast<void*>(component));
    EXPECT_EQ(start % QV_BUNDLE_OBJECT_ALIGNMENT, 0u)
        << "instance " << i << " at 0x" << std::hex << start;
    IAudioProcessor* processor = StartProcessing(component, kSample32, 64);
    ASSERT_NE(processor, nullptr) << i;
    EXPECT_EQ(ProcessStereo(processor, in, out), kResultOk) << i;
    for (int c = 0; c < 2; ++c)
      for (int s = 0; s < 64; ++s)
        ASSERT_TRUE(std::isfinite(out[c][s])) << i << " " << c << " " << s;
    processor->setProcessing(false);
    processor->release();
  }
  for (IComponent* component : instances)
  {
    EXPECT_EQ(component->setActive(false), kResultOk);
    EXPECT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(component->release(), 0u);
  }
  EXPECT_EQ(factory->release(), 0u);
  host->release();
}

#if defined(QV_TEST_MISALIGNED_CALLS)
// A 32-bit host built by another compiler keeps its stack aligned to 4 bytes
// only: process gives the same output whatever the stack pointer's offset from
// a 16-byte boundary, for 32-bit and 64-bit samples.
TEST_F(LoadedBundle, ProcessIsTheSameWithTheCallersStackOffSixteenBytes)
{
  IPluginFactory* factory = mGetFactory();
  ASSERT_NE(factory, nullptr);
  auto* host = new HostApplication("Bundle Test Host");
  std::vector<std::vector<float>> in = StereoSignal(256);
  for (const int32 sampleSize : {kSample32, kSample64})
  {
    std::vector<std::vector<double>> reference;
    for (const uint32_t offset : {0u, 4u, 8u, 12u})
    {
      IComponent* component = NewInstance(factory, host);
      ASSERT_NE(component, nullptr);
      IAudioProcessor* processor = StartProcessing(component, sampleSize, 256);
      ASSERT_NE(processor, nullptr);
      // The host's call through the interface's table, as stdcall: the
      // object and the data on the stack.
      auto misaligned = [offset](IAudioProcessor* p, ProcessData& data)
      {
        void* self = nullptr;
        const void* entry = qvtest::VirtualEntry(p, &IAudioProcessor::process, &self);
        const uint32_t args[] = {qvtest::Word(self), qvtest::Word(&data)};
        return static_cast<tresult>(qvtest::CallWithStackOffset(entry, self, args, 2, offset));
      };
      std::vector<std::vector<double>> out;
      if (sampleSize == kSample32)
      {
        std::vector<std::vector<float>> out32;
        EXPECT_EQ(ProcessStereo(processor, in, out32, nullptr, misaligned), kResultOk) << offset;
        for (const auto& channel : out32)
          out.emplace_back(channel.begin(), channel.end());
      }
      else
      {
        std::vector<std::vector<double>> in64;
        for (const auto& channel : in)
          in64.emplace_back(channel.begin(), channel.end());
        EXPECT_EQ(ProcessStereo(processor, in64, out, nullptr, misaligned), kResultOk) << offset;
      }
      if (offset == 0)
        reference = out;
      else
        EXPECT_EQ(out, reference) << "stack off by " << offset << ", sample size " << sampleSize;
      processor->setProcessing(false);
      processor->release();
      EXPECT_EQ(component->setActive(false), kResultOk);
      EXPECT_EQ(component->terminate(), kResultOk);
      EXPECT_EQ(component->release(), 0u);
    }
    bool audible = false;
    for (const auto& channel : reference)
      for (double v : channel)
      {
        ASSERT_TRUE(std::isfinite(v)) << sampleSize;
        audible = audible || v != 0.0;
      }
    EXPECT_TRUE(audible) << sampleSize;
  }
  EXPECT_EQ(factory->release(), 0u);
  host->release();
}
#endif
