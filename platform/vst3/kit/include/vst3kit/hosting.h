// Host-side objects for programs that load a VST3 module (test hosts, offline
// renderers such as qv-render): a memory stream, the host application context,
// parameter change queues, an event list and a component handler. Each is a
// counted object that starts with one reference for its creator; they are
// meant for one thread at a time.
#pragma once

#include "vst3abi/host.h"
#include "vst3abi/events.h"
#include "vst3abi/parameterchanges.h"
#include "vst3abi/stream.h"
#include "vst3kit/fobject.h"

#include <memory>
#include <vector>

namespace Steinberg
{

// A growable byte stream in memory.
class MemoryStream : public FObject, public IBStream
{
public:
  MemoryStream() = default;
  MemoryStream(const void* data, int32 size);

  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  // Reads what is there; at the end it answers kResultOk with fewer bytes.
  tresult QV_VSTCALL read(void* buffer, int32 numBytes, int32* numBytesRead) override;
  tresult QV_VSTCALL write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
  tresult QV_VSTCALL seek(int64 pos, int32 mode, int64* result) override;
  tresult QV_VSTCALL tell(int64* pos) override;

  const std::vector<uint8>& data() const { return mData; }
  void rewind() { mPosition = 0; }

private:
  std::vector<uint8> mData;
  int64 mPosition = 0;
};

namespace Vst
{

// The host context handed to initialize: answers IHostApplication.
class HostApplication : public FObject, public IHostApplication
{
public:
  explicit HostApplication(const char* name);

  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  tresult QV_VSTCALL getName(String128 name) override;
  tresult QV_VSTCALL createInstance(TUID cid, TUID _iid, void** obj) override;

private:
  char16 mName[128];
};

// The points of one parameter within a block.
class ParamValueQueue : public FObject, public IParamValueQueue
{
public:
  explicit ParamValueQueue(ParamID id) : mId(id) {}

  // Empties the queue for another parameter, keeping its storage.
  void Reset(ParamID id)
  {
    mId = id;
    mPoints.clear();
  }

  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  ParamID QV_VSTCALL getParameterId() override { return mId; }
  int32 QV_VSTCALL getPointCount() override { return static_cast<int32>(mPoints.size()); }
  tresult QV_VSTCALL getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
  tresult QV_VSTCALL addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

private:
  struct Point
  {
    int32 offset;
    ParamValue value;
  };
  ParamID mId;
  std::vector<Point> mPoints;
};

// One queue per parameter, in the order they were added. clear() empties the
// list between blocks but keeps the queue objects for the next block, so that
// a host filling the same parameters block after block allocates only for the
// first one.
class ParameterChanges : public FObject, public IParameterChanges
{
public:
  ParameterChanges() = default;
  ~ParameterChanges() override;

  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  int32 QV_VSTCALL getParameterCount() override { return mCount; }
  IParamValueQueue* QV_VSTCALL getParameterData(int32 index) override;
  IParamValueQueue* QV_VSTCALL addParameterData(const ParamID& id, int32& index) override;

  // Convenience: adds one point to the queue of id (creating it).
  void addChange(ParamID id, int32 sampleOffset, ParamValue value);
  void clear();

private:
  std::vector<ParamValueQueue*> mQueues; // the first mCount are in use
  int32 mCount = 0;
};

class EventList : public FObject, public IEventList
{
public:
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  int32 QV_VSTCALL getEventCount() override { return static_cast<int32>(mEvents.size()); }
  tresult QV_VSTCALL getEvent(int32 index, Event& e) override;
  tresult QV_VSTCALL addEvent(Event& e) override;

  void clear() { mEvents.clear(); }

private:
  std::vector<Event> mEvents;
};

// A component handler for a host without a user interface: it accepts the
// controller's edits and counts them, and remembers the restart flags asked for.
class ComponentHandler : public FObject, public IComponentHandler
{
public:
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  tresult QV_VSTCALL beginEdit(ParamID) override { return kResultOk; }
  tresult QV_VSTCALL performEdit(ParamID, ParamValue) override;
  tresult QV_VSTCALL endEdit(ParamID) override { return kResultOk; }
  tresult QV_VSTCALL restartComponent(int32 flags) override;

  int32 Edits() const { return mEdits; }
  // Every flag asked for by restartComponent since creation.
  int32 RestartFlags() const { return mRestartFlags; }

private:
  int32 mEdits = 0;
  int32 mRestartFlags = 0;
};

} // namespace Vst
} // namespace Steinberg
