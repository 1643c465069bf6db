// The effect's bundle, loaded the way a host loads it, driven from three
// threads at once for a few seconds: the audio thread processes blocks with
// parameter changes in the queue, a host thread sets parameters and the
// bypass and saves and restores state (refused streams too), and the editor
// thread paints the editor and drags its knobs. Run under ThreadSanitizer
// (tsan preset, label "stress") it shows any race; everywhere it checks that
// nothing deadlocks and the output never holds a NaN, an infinity or a
// denormal.
//
// The editor has no window on Linux, so the editor thread reaches the
// instance's headless surface through the object the factory made (same
// build, same layout) and paints it with the surface's own calls.
#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "IPlugVST3.h"

#include "vst3abi/vst3abi.h"
#include "vst3kit/hosting.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using EntryProc = bool (*)(void*);
using ExitProc = bool (*)();

constexpr int kBlock = 128;
constexpr double kSeconds = 3.0;

template <class T> T* Query(FUnknown* object, const TUID id)
{
  void* obj = nullptr;
  return object->queryInterface(id, &obj) == kResultOk ? static_cast<T*>(obj) : nullptr;
}

// Stereo float buffers of one block.
struct Block
{
  std::vector<float> in[2], out[2];
  float* inPointers[2];
  float* outPointers[2];
  AudioBusBuffers inBus{}, outBus{};

  Block()
  {
    for (int c = 0; c < 2; ++c)
    {
      in[c].assign(kBlock, 0.0f);
      out[c].assign(kBlock, 0.0f);
      inPointers[c] = in[c].data();
      outPointers[c] = out[c].data();
    }
    inBus.numChannels = 2;
    inBus.channelBuffers32 = inPointers;
    outBus.numChannels = 2;
    outBus.channelBuffers32 = outPointers;
  }
};

// What the audio thread saw go wrong.
struct OutputFaults
{
  long nonFinite = 0;
  long denormal = 0;
  long failedBlocks = 0;
};
} // namespace

TEST(BundleStress, ProcessingStateAndEditorAtOnce)
{
  void* module = dlopen(QV_BUNDLE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto entry = reinterpret_cast<EntryProc>(dlsym(module, "ModuleEntry"));
  auto exitProc = reinterpret_cast<ExitProc>(dlsym(module, "ModuleExit"));
  auto getFactory = reinterpret_cast<GetFactoryProc>(dlsym(module, "GetPluginFactory"));
  ASSERT_TRUE(entry && exitProc && getFactory);
  ASSERT_TRUE(entry(module));
  IPluginFactory* factory = getFactory();
  ASSERT_NE(factory, nullptr);

  auto* host = new HostApplication("Stress Host");
  PClassInfo info;
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  void* obj = nullptr;
  ASSERT_EQ(factory->createInstance(info.cid, IComponent::iid, &obj), kResultOk);
  auto* component = static_cast<IComponent*>(obj);
  ASSERT_EQ(component->initialize(host), kResultOk);
  auto* processor = Query<IAudioProcessor>(component, IAudioProcessor::iid);
  auto* controller = Query<IEditController>(component, IEditController::iid);
  ASSERT_TRUE(processor && controller);
  auto* handler = new ComponentHandler;
  controller->setComponentHandler(handler);

  auto* plug = static_cast<IPlugVST3*>(static_cast<SingleComponentEffect*>(component));
  auto* editor = static_cast<IGraphicsHeadless*>(plug->GetEditorSurface());
  ASSERT_NE(editor, nullptr);
  editor->OpenView(nullptr);
  // Where the user drags: the middle of every control bound to a parameter.
  std::vector<IRECT> knobs;
  for (int i = 0; i < editor->NControls(); ++i)
    if (editor->GetControl(i)->ParamIdx() >= 0) knobs.push_back(editor->GetControl(i)->GetRECT());
  ASSERT_FALSE(knobs.empty());

  ProcessSetup setup{kRealtime, kSample32, kBlock, 44100.0};
  ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
  ASSERT_EQ(component->setActive(1), kResultOk);
  processor->setProcessing(1);

  const int32 published = controller->getParameterCount();
  std::vector<ParamID> ids;
  for (int32 i = 0; i < published; ++i)
  {
    ParameterInfo p{};
    controller->getParameterInfo(i, p);
    ids.push_back(p.id);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSeconds);
  auto running = [&] { return std::chrono::steady_clock::now() < deadline; };
  std::atomic<long> blocks{0}, stateRounds{0}, paints{0};

  OutputFaults faults;
  std::thread audio(
      [&]
      {
        std::mt19937 random(1);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        Block block;
        auto* changes = new ParameterChanges;
        auto* outChanges = new ParameterChanges;
        double phase = 0.0;
        while (running())
        {
          // A loud tone with very quiet stretches, which is where filters decay
          // towards denormals.
          const double level = (blocks % 8) < 4 ? 0.8 : 1e-30;
          for (int i = 0; i < kBlock; ++i, phase += 0.05)
            block.in[0][i] = block.in[1][i] = static_cast<float>(level * std::sin(phase));
          changes->clear();
          for (int k = 0; k < 3; ++k)
          {
            const ParamID id = ids[random() % ids.size()];
            if (id == IPlugVST3::kPresetParam) continue;
            changes->addChange(id, static_cast<int32>(random() % kBlock), unit(random));
          }
          ProcessData data{};
          data.processMode = kRealtime;
          data.symbolicSampleSize = kSample32;
          data.numSamples = kBlock;
          data.numInputs = 1;
          data.numOutputs = 1;
          data.inputs = &block.inBus;
          data.outputs = &block.outBus;
          data.inputParameterChanges = changes;
          data.outputParameterChanges = outChanges;
          if (processor->process(data) != kResultOk) ++faults.failedBlocks;
          for (int c = 0; c < 2; ++c)
            for (float v : block.out[c])
            {
              faults.nonFinite += !std::isfinite(v);
              faults.denormal += std::fpclassify(v) == FP_SUBNORMAL;
            }
          ++blocks;
        }
        changes->release();
        outChanges->release();
      });

  std::atomic<long> refusedAccepted{0}, savedRefused{0};
  std::thread hostThread(
      [&]
      {
        std::mt19937 random(2);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        while (running())
        {
          for (int k = 0; k < 8; ++k)
          {
            const ParamID id = ids[random() % ids.size()];
            if (id != IPlugVST3::kPresetParam) controller->setParamNormalized(id, unit(random));
            controller->getParamNormalized(id);
          }
          auto* saved = new MemoryStream;
          if (component->getState(saved) != kResultOk) ++savedRefused;
          const std::vector<uint8> bytes = saved->data();
          saved->rewind();
          if (component->setState(saved) != kResultOk) ++savedRefused;
          saved->release();
          // Refused streams: cut short, and with a value that is not a number.
          auto* shortStream = new MemoryStream(bytes.data(), static_cast<int32>(bytes.size() / 2));
          refusedAccepted += component->setState(shortStream) == kResultOk;
          shortStream->release();
          std::vector<uint8> poisoned = bytes;
          const double nan = std::nan("");
          std::memcpy(poisoned.data() + 8 * (random() % 8), &nan, 8);
          auto* nanStream = new MemoryStream(poisoned.data(), static_cast<int32>(poisoned.size()));
          refusedAccepted += controller->setState(nanStream) == kResultOk;
          nanStream->release();
          ++stateRounds;
        }
      });

  std::thread editorThread(
      [&]
      {
        IMouseState left(true, false, false, false, false);
        size_t k = 0;
        while (running())
        {
          const IRECT& r = knobs[k++ % knobs.size()];
          const int x = (r.L + r.R) / 2, y = (r.T + r.B) / 2;
          editor->HandleMouseDown(x, y, &left);
          for (int step = 1; step <= 6; ++step)
            editor->HandleMouseDrag(x, y - 4 * step * ((k % 2) ? 1 : -1), &left);
          editor->HandleMouseUp(x, y, &left);
          editor->Tick();
          ++paints;
        }
      });

  audio.join();
  hostThread.join();
  editorThread.join();

  EXPECT_GT(blocks.load(), 10);
  EXPECT_GT(stateRounds.load(), 2);
  EXPECT_GT(paints.load(), 2);
  EXPECT_EQ(faults.failedBlocks, 0);
  EXPECT_EQ(faults.nonFinite, 0);
  EXPECT_EQ(faults.denormal, 0);
  EXPECT_EQ(savedRefused.load(), 0) << "a saved state did not save or restore";
  EXPECT_EQ(refusedAccepted.load(), 0) << "a short or poisoned stream was accepted";

  processor->setProcessing(0);
  component->setActive(0);
  editor->CloseView();
  controller->setComponentHandler(nullptr);
  controller->release();
  processor->release();
  component->terminate();
  component->release();
  factory->release();
  host->release();
  handler->release();
  EXPECT_TRUE(exitProc());
  // The module stays loaded, as a host keeps it until it quits: unloading is
  // the bundle tests' concern, and the text system that painting brought up
  // lives as long as the process.
}
