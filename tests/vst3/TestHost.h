/*
 * Holds host-side test objects, each one a reference-counted FObject. The handler and the frame
 * answer only their own interfaces when the adapter queries them. The handler logs edits as events
 * tagged by kind, keeps restart flags, and creates one context menu on first request and reuses it
 * afterwards. TestStream wraps a memory stream to inject write and read faults. AudioBlock owns
 * sample storage in both widths and builds bus descriptions that point into it, so Data() can be
 * handed to process again and again.
 */
#pragma once
// Host-side fixtures for the adapter's tests: a recording component handler
// (with an optional context-menu interface), a frame that answers resizeView
// with onSize as hosts do, streams that fail or trickle, and audio blocks in
// 32 or 64 bits.

#include "vst3abi/vst3abi.h"
#include "vst3kit/fobject.h"
#include "vst3kit/hosting.h"

#include <cstring>
#include <vector>

namespace qvtest
{
using namespace Steinberg;
using namespace Steinberg::Vst;

class RecordingMenu : public FObject, public IContextMenu
{
public:
  // Clears obj and answers no interface for every ID, so the menu is only reachable through the
  // pointer it was returned as.
  tresult QV_VSTCALL queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }
  int32 QV_VSTCALL getItemCount() override { return 0; }
  tresult QV_VSTCALL getItem(int32, Item&, IContextMenuTarget**) override { return kResultFalse; }
  tresult QV_VSTCALL addItem(const Item&, IContextMenuTarget*) override { return kResultOk; }
  tresult QV_VSTCALL removeItem(const Item&, IContextMenuTarget*) override { return kResultOk; }
  tresult QV_VSTCALL popup(UCoord x, UCoord y) override
  {
    // Only records the popup coordinates; no menu is shown.
    popups.push_back({x, y});
    return kResultOk;
  }
  struct Point
  {
    int x, y;
  };
  std::vector<Point> popups;
};

class RecordingHandler : public FObject, public IComponentHandler, public IComponentHandler3
{
public:
  explicit RecordingHandler(bool withMenus = true) : mWithMenus(withMenus) {}
  ~RecordingHandler() override
  {
    // Drops the handler's own hold on the shared menu.
    if (menu != nullptr) menu->release();
  }

  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override
  {
    if (QueryAs<IComponentHandler>(this, _iid, obj)) return kResultOk;
    // IComponentHandler3 is offered only when menus are enabled, so tests can model a host that
    // has no context menus.
    if (mWithMenus && QueryAs<IComponentHandler3>(this, _iid, obj)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  tresult QV_VSTCALL beginEdit(ParamID id) override
  {
    // Events are tagged 'b' for begin, 'p' for perform and 'e' for end; begin and end carry a
    // value of 0.
    events.push_back({'b', id, 0.0});
    return kResultOk;
  }
  tresult QV_VSTCALL performEdit(ParamID id, ParamValue v) override
  {
    events.push_back({'p', id, v});
    return kResultOk;
  }
  tresult QV_VSTCALL endEdit(ParamID id) override
  {
    events.push_back({'e', id, 0.0});
    return kResultOk;
  }
  tresult QV_VSTCALL restartComponent(int32 flags) override
  {
    restarts.push_back(flags);
    return kResultOk;
  }
  IContextMenu* QV_VSTCALL createContextMenu(IPlugView* view, const ParamID* id) override
  {
    menuView = view;
    // A null parameter pointer is stored as kNoParamId.
    menuParam = id != nullptr ? *id : kNoParamId;
    if (menu == nullptr) menu = new RecordingMenu;
    // The menu is created once and reused. Each request adds a reference that the caller must
    // release.
    menu->addRef();
    return menu;
  }

  struct Event
  {
    char kind;
    ParamID id;
    double value;
  };
  std::vector<Event> events;
  std::vector<int32> restarts;
  RecordingMenu* menu = nullptr;
  IPlugView* menuView = nullptr;
  ParamID menuParam = 0;

private:
  bool mWithMenus;
};

// Answers resizeView with the view's onSize inside the call, as hosts do.
class ResizingFrame : public FObject, public IPlugFrame
{
public:
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override
  {
    if (QueryAs<IPlugFrame>(this, _iid, obj)) return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }
  tresult QV_VSTCALL resizeView(IPlugView* view, ViewRect* newSize) override
  {
    requests.push_back(*newSize);
    // Calls onSize from inside resizeView and returns its result, so the view sees its own answer
    // as the resize outcome.
    return view->onSize(newSize);
  }
  std::vector<ViewRect> requests;
};

// A stream whose writes fail (or write less than asked), or whose reads
// deliver at most a few bytes per call.
class TestStream : public MemoryStream
{
public:
  enum Mode
  {
    kNormal,
    kWriteFails,
    kWriteShort,
    kReadTrickle,
    kReadFailsAtEnd,
  };
  explicit TestStream(Mode mode = kNormal) : mMode(mode) {}
  TestStream(const std::vector<uint8>& bytes, Mode mode = kNormal)
      : MemoryStream(bytes.data(), static_cast<int32>(bytes.size())), mMode(mode)
  {
  }

  tresult QV_VSTCALL write(void* buffer, int32 numBytes, int32* written) override
  {
    if (mMode == kWriteFails) return kResultFalse;
    // Writes one byte fewer than asked, for example 3 of 4, and returns the base's result. Writes
    // of one byte or less are left as they are.
    if (mMode == kWriteShort && numBytes > 1)
      return MemoryStream::write(buffer, numBytes - 1, written);
    return MemoryStream::write(buffer, numBytes, written);
  }
  tresult QV_VSTCALL read(void* buffer, int32 numBytes, int32* numRead) override
  {
    // Caps each read at 3 bytes, so a reader must loop to get more.
    if (mMode == kReadTrickle && numBytes > 3) numBytes = 3;
    const tresult r = MemoryStream::read(buffer, numBytes, numRead);
    // In this mode, a read that delivers fewer bytes than asked, such as at the end of the data,
    // reports failure even when the base read succeeded.
    if (mMode == kReadFailsAtEnd && numRead != nullptr && *numRead < numBytes) return kResultFalse;
    return r;
  }

private:
  Mode mMode;
};

// One block of host audio: buses of channels, in 32 or 64 bits. Channel
// numbers count over all buses of a direction, in bus order. Inputs start as
// a ramp, outputs as -9 (so untouched samples show).
class AudioBlock
{
public:
  // Each list gives the channel count per bus; for example, {2, 1} makes two buses with channels
  // numbered 0 and 1, then 2.
  AudioBlock(bool useDouble, int frames, std::vector<int> inChannels, std::vector<int> outChannels)
      : mDouble(useDouble), mFrames(frames)
  {
    Make(inChannels, mIn32, mIn64, mInP32, mInP64, mInBuses);
    Make(outChannels, mOut32, mOut64, mOutP32, mOutP64, mOutBuses);
    for (size_t c = 0; c < mIn64.size(); ++c)
      for (int s = 0; s < frames; ++s)
        SetIn(static_cast<int>(c), s, 0.001 * (s + 1) + 0.25 * static_cast<double>(c));
    FillOut(-9.0);
  }

  ProcessData Data()
  {
    ProcessData data;
    // Zeroing first leaves every field not set below null or zero.
    std::memset(&data, 0, sizeof(data));
    data.symbolicSampleSize = mDouble ? kSample64 : kSample32;
    data.numSamples = mFrames;
    data.numInputs = static_cast<int32>(mInBuses.size());
    data.numOutputs = static_cast<int32>(mOutBuses.size());
    // With no buses the pointer is null rather than pointing into an empty vector.
    data.inputs = mInBuses.empty() ? nullptr : mInBuses.data();
    data.outputs = mOutBuses.empty() ? nullptr : mOutBuses.data();
    return data;
  }

  void SetIn(int c, int s, double v)
  {
    // Writes both widths, so an input reads the same whichever width the block uses.
    mIn32[c][s] = static_cast<float>(v);
    mIn64[c][s] = v;
  }
  double In(int c, int s) const { return mDouble ? mIn64[c][s] : static_cast<double>(mIn32[c][s]); }
  double Out(int c, int s) const
  {
    return mDouble ? mOut64[c][s] : static_cast<double>(mOut32[c][s]);
  }
  void FillOut(double v)
  {
    for (size_t c = 0; c < mOut64.size(); ++c)
      for (int s = 0; s < mFrames; ++s)
      {
        mOut32[c][s] = static_cast<float>(v);
        mOut64[c][s] = v;
      }
  }
  int Frames() const { return mFrames; }
  AudioBusBuffers& InBus(int j) { return mInBuses[j]; }
  AudioBusBuffers& OutBus(int j) { return mOutBuses[j]; }

private:
  void Make(const std::vector<int>& channels, std::vector<std::vector<float>>& s32,
            std::vector<std::vector<double>>& s64, std::vector<float*>& p32,
            std::vector<double*>& p64, std::vector<AudioBusBuffers>& buses)
  {
    int total = 0;
    for (int n : channels)
      total += n;
    // Both widths are allocated whatever mDouble is, so SetIn and FillOut can always write both.
    s32.assign(total, std::vector<float>(mFrames, 0.f));
    s64.assign(total, std::vector<double>(mFrames, 0.0));
    p32.resize(total);
    p64.resize(total);
    for (int c = 0; c < total; ++c)
    {
      p32[c] = s32[c].data();
      p64[c] = s64[c].data();
    }
    // first is the offset of the bus's first channel in the pointer arrays, so each bus points to
    // its own slice.
    int first = 0;
    for (int n : channels)
    {
      AudioBusBuffers bus;
      std::memset(&bus, 0, sizeof(bus));
      bus.numChannels = n;
      if (mDouble)
        bus.channelBuffers64 = p64.data() + first;
      else
        bus.channelBuffers32 = p32.data() + first;
      buses.push_back(bus);
      first += n;
    }
  }

  bool mDouble;
  int mFrames;
  std::vector<std::vector<float>> mIn32, mOut32;
  std::vector<std::vector<double>> mIn64, mOut64;
  std::vector<float*> mInP32, mOutP32;
  std::vector<double*> mInP64, mOutP64;
  std::vector<AudioBusBuffers> mInBuses, mOutBuses;
};

} // namespace qvtest
