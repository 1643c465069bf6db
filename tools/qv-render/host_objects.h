#pragma once
// The objects a VST3 host hands to a plug-in: the host context, byte streams
// for state, the per-block parameter changes and the component handler.
// qv-render owns each of them on its own stack or heap; the reference count
// is kept honestly for plug-ins that take references, but the object's life
// is the host's. All are used on qv-render's one thread.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "vst3abi/host.h"
#include "vst3abi/parameterchanges.h"
#include "vst3abi/stream.h"

namespace qvrender {

// UTF-16 <-> UTF-8 for the texts the interfaces exchange.
std::string ToUtf8(const Steinberg::char16* text, std::size_t maxUnits);
std::u16string ToUtf16(const std::string& text);

// Shared reference counting of the host-side objects below.
class HostRefCount {
 protected:
  Steinberg::uint32 AddRef() { return ++mRefs; }
  Steinberg::uint32 Release() { return --mRefs; }

 private:
  std::atomic<Steinberg::uint32> mRefs{1};
};

// The context passed to initialize(): answers IHostApplication with a name.
class HostApplication final : public Steinberg::Vst::IHostApplication, HostRefCount {
 public:
  explicit HostApplication(std::string name) : mName(std::move(name)) {}
  virtual ~HostApplication() = default;

  Steinberg::tresult QV_VSTCALL queryInterface(const Steinberg::TUID queried, void** obj) override;
  Steinberg::uint32 QV_VSTCALL addRef() override { return AddRef(); }
  Steinberg::uint32 QV_VSTCALL release() override { return Release(); }
  Steinberg::tresult QV_VSTCALL getName(Steinberg::String128 name) override;
  Steinberg::tresult QV_VSTCALL createInstance(Steinberg::TUID cid, Steinberg::TUID iid,
                                               void** obj) override;

 private:
  std::string mName;
};

// A growable byte stream in memory, for getState/setState.
class MemoryStream final : public Steinberg::IBStream, HostRefCount {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<char> bytes) : mBytes(std::move(bytes)) {}
  virtual ~MemoryStream() = default;

  Steinberg::tresult QV_VSTCALL queryInterface(const Steinberg::TUID queried, void** obj) override;
  Steinberg::uint32 QV_VSTCALL addRef() override { return AddRef(); }
  Steinberg::uint32 QV_VSTCALL release() override { return Release(); }
  Steinberg::tresult QV_VSTCALL read(void* buffer, Steinberg::int32 numBytes,
                                     Steinberg::int32* numBytesRead) override;
  Steinberg::tresult QV_VSTCALL write(void* buffer, Steinberg::int32 numBytes,
                                      Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult QV_VSTCALL seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                     Steinberg::int64* result) override;
  Steinberg::tresult QV_VSTCALL tell(Steinberg::int64* pos) override;

  const std::vector<char>& Bytes() const { return mBytes; }
  std::vector<char>& Bytes() { return mBytes; }
  void Rewind() { mPosition = 0; }

 private:
  std::vector<char> mBytes;
  std::size_t mPosition = 0;
};

// One parameter's points within a block.
class ParamValueQueue final : public Steinberg::Vst::IParamValueQueue, HostRefCount {
 public:
  static constexpr int kMaxPoints = 16;
  explicit ParamValueQueue(Steinberg::Vst::ParamID id = 0) : mId(id) {}
  virtual ~ParamValueQueue() = default;

  Steinberg::tresult QV_VSTCALL queryInterface(const Steinberg::TUID queried, void** obj) override;
  Steinberg::uint32 QV_VSTCALL addRef() override { return AddRef(); }
  Steinberg::uint32 QV_VSTCALL release() override { return Release(); }
  Steinberg::Vst::ParamID QV_VSTCALL getParameterId() override { return mId; }
  Steinberg::int32 QV_VSTCALL getPointCount() override { return mCount; }
  Steinberg::tresult QV_VSTCALL getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult QV_VSTCALL addPoint(Steinberg::int32 sampleOffset,
                                         Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

  void Reset(Steinberg::Vst::ParamID id) {
    mId = id;
    mCount = 0;
  }

 private:
  Steinberg::Vst::ParamID mId;
  Steinberg::int32 mCount = 0;
  Steinberg::int32 mOffsets[kMaxPoints] = {};
  Steinberg::Vst::ParamValue mValues[kMaxPoints] = {};
};

// The parameter changes of one block. Fixed capacity, so that filling and
// clearing it between blocks never allocates.
class ParameterChanges final : public Steinberg::Vst::IParameterChanges, HostRefCount {
 public:
  static constexpr int kMaxQueues = 64;
  ParameterChanges() : mQueues(kMaxQueues) {}
  virtual ~ParameterChanges() = default;

  Steinberg::tresult QV_VSTCALL queryInterface(const Steinberg::TUID queried, void** obj) override;
  Steinberg::uint32 QV_VSTCALL addRef() override { return AddRef(); }
  Steinberg::uint32 QV_VSTCALL release() override { return Release(); }
  Steinberg::int32 QV_VSTCALL getParameterCount() override { return mCount; }
  Steinberg::Vst::IParamValueQueue* QV_VSTCALL getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* QV_VSTCALL addParameterData(const Steinberg::Vst::ParamID& id,
                                                               Steinberg::int32& index) override;

  void Clear() { mCount = 0; }

 private:
  std::vector<ParamValueQueue> mQueues;
  Steinberg::int32 mCount = 0;
};

// Accepts the controller's edit notifications. qv-render has no user
// interface, so edits are only counted; a latency change is remembered.
class ComponentHandler final : public Steinberg::Vst::IComponentHandler, HostRefCount {
 public:
  virtual ~ComponentHandler() = default;

  Steinberg::tresult QV_VSTCALL queryInterface(const Steinberg::TUID queried, void** obj) override;
  Steinberg::uint32 QV_VSTCALL addRef() override { return AddRef(); }
  Steinberg::uint32 QV_VSTCALL release() override { return Release(); }
  Steinberg::tresult QV_VSTCALL beginEdit(Steinberg::Vst::ParamID) override;
  Steinberg::tresult QV_VSTCALL performEdit(Steinberg::Vst::ParamID,
                                            Steinberg::Vst::ParamValue) override;
  Steinberg::tresult QV_VSTCALL endEdit(Steinberg::Vst::ParamID) override;
  Steinberg::tresult QV_VSTCALL restartComponent(Steinberg::int32 flags) override;

  int Edits() const { return mEdits; }
  bool LatencyChanged() const { return mLatencyChanged; }

 private:
  int mEdits = 0;
  bool mLatencyChanged = false;
};

}  // namespace qvrender
