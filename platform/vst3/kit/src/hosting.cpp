/*
 * Host-side objects a plug-in can be driven with. MemoryStream is a growable byte buffer with one
 * read/write position; HostApplication reports a fixed name. ParamValueQueue and ParameterChanges
 * collect timed parameter points per id, EventList collects events, and ComponentHandler counts
 * edits and accumulates restart flags. Each queryInterface answers FUnknown and its one interface,
 * adding a reference before handing out the pointer and clearing *obj otherwise. ParameterChanges
 * owns its queues, keeps them across clear() and hands them out again for later ids.
 */
#include "vst3kit/hosting.h"

#include "vst3kit/strings.h"

#include <limits>

namespace Steinberg
{

MemoryStream::MemoryStream(const void* data, int32 size)
{
  // The bytes are copied in; a null pointer or a non-positive size leaves the stream empty.
  if (data != nullptr && size > 0)
    mData.assign(static_cast<const uint8*>(data), static_cast<const uint8*>(data) + size);
}

tresult MemoryStream::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IBStream::iid))
  {
    addRef();
    *obj = static_cast<IBStream*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  if (numBytesRead != nullptr) *numBytesRead = 0;
  if (numBytes < 0 || (buffer == nullptr && numBytes > 0)) return kInvalidArgument;
  // This is the number of bytes after the position, negative once a seek has gone past the end,
  // which then reads nothing. With 10 bytes, position 8 and 5 requested, count is 2 and the
  // position ends at 10.
  const int64 available = static_cast<int64>(mData.size()) - mPosition;
  const int32 count =
      static_cast<int32>(available < numBytes ? (available > 0 ? available : 0) : numBytes);
  if (count > 0) std::memcpy(buffer, mData.data() + mPosition, static_cast<std::size_t>(count));
  mPosition += count;
  if (numBytesRead != nullptr) *numBytesRead = count;
  return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (numBytesWritten != nullptr) *numBytesWritten = 0;
  if (numBytes < 0 || (buffer == nullptr && numBytes > 0)) return kInvalidArgument;
  // The buffer grows to cover the write. Writing after a seek past the end leaves zero bytes in
  // the gap: with 4 bytes, position 10 and 2 written, the size becomes 12 and bytes 4 to 9 are
  // zero.
  const auto end = static_cast<std::size_t>(mPosition + numBytes);
  if (end > mData.size()) mData.resize(end);
  if (numBytes > 0)
    std::memcpy(mData.data() + mPosition, buffer, static_cast<std::size_t>(numBytes));
  mPosition += numBytes;
  if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  int64 base = 0;
  if (mode == kIBSeekCur)
    base = mPosition;
  else if (mode == kIBSeekEnd)
    base = static_cast<int64>(mData.size());
  else if (mode != kIBSeekSet)
    return kInvalidArgument;
  const int64 target = base + pos;
  // A negative target is refused and leaves the position unchanged; targets past the end are
  // accepted.
  if (target < 0) return kInvalidArgument;
  mPosition = target;
  if (result != nullptr) *result = mPosition;
  return kResultOk;
}

tresult MemoryStream::tell(int64* pos)
{
  if (pos == nullptr) return kInvalidArgument;
  *pos = mPosition;
  return kResultOk;
}

namespace Vst
{

HostApplication::HostApplication(const char* name)
{
  // The name is cut to fit 128 units including the terminator.
  ConvertUtf8ToUtf16(name, mName, 128);
}

tresult HostApplication::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IHostApplication::iid))
  {
    addRef();
    *obj = static_cast<IHostApplication*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult HostApplication::getName(String128 name)
{
  if (name == nullptr) return kInvalidArgument;
  std::memcpy(name, mName, sizeof(mName));
  return kResultOk;
}

tresult HostApplication::createInstance(TUID, TUID, void** obj)
{
  // Nothing is created, but the out pointer is still cleared so a caller never reads a stale
  // value.
  if (obj != nullptr) *obj = nullptr;
  return kNotImplemented;
}

tresult ParamValueQueue::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IParamValueQueue::iid))
  {
    addRef();
    *obj = static_cast<IParamValueQueue*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  if (index < 0 || index >= getPointCount()) return kInvalidArgument;
  sampleOffset = mPoints[static_cast<std::size_t>(index)].offset;
  value = mPoints[static_cast<std::size_t>(index)].value;
  return kResultOk;
}

tresult ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  // Points are appended in call order, with no sorting or merging by offset; the new point's index
  // is the old count.
  index = getPointCount();
  mPoints.push_back(Point{sampleOffset, value});
  return kResultOk;
}

ParameterChanges::~ParameterChanges()
{
  // Every queue ever created is released, including pooled ones beyond mCount after clear().
  for (ParamValueQueue* queue : mQueues)
    queue->release();
}

tresult ParameterChanges::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IParameterChanges::iid))
  {
    addRef();
    *obj = static_cast<IParameterChanges*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

IParamValueQueue* ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= mCount) return nullptr;
  return mQueues[static_cast<std::size_t>(index)];
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // An id that already has a queue among the first mCount gets that same queue back, so repeated
  // changes for one id share it.
  for (int32 i = 0; i < mCount; ++i)
  {
    ParamValueQueue* queue = mQueues[static_cast<std::size_t>(i)];
    if (queue->getParameterId() == id)
    {
      index = i;
      return queue;
    }
  }
  // After clear(), queues beyond mCount are reset to the new id and handed out again; a new queue
  // is allocated only once the pool is used up.
  if (mCount < static_cast<int32>(mQueues.size()))
    mQueues[static_cast<std::size_t>(mCount)]->Reset(id);
  else
    mQueues.push_back(new ParamValueQueue(id));
  index = mCount++;
  return mQueues[static_cast<std::size_t>(index)];
}

void ParameterChanges::addChange(ParamID id, int32 sampleOffset, ParamValue value)
{
  int32 index = 0;
  IParamValueQueue* queue = addParameterData(id, index);
  int32 pointIndex = 0;
  queue->addPoint(sampleOffset, value, pointIndex);
}

void ParameterChanges::clear()
{
  // Only the count is reset; the queues stay allocated for addParameterData to hand out again.
  mCount = 0;
}

tresult EventList::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IEventList::iid))
  {
    addRef();
    *obj = static_cast<IEventList*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult EventList::getEvent(int32 index, Event& e)
{
  if (index < 0 || index >= getEventCount()) return kInvalidArgument;
  e = mEvents[static_cast<std::size_t>(index)];
  return kResultOk;
}

tresult EventList::addEvent(Event& e)
{
  mEvents.push_back(e);
  return kResultOk;
}

tresult ComponentHandler::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr) return kInvalidArgument;
  if (UidEquals(_iid, FUnknown::iid) || UidEquals(_iid, IComponentHandler::iid))
  {
    addRef();
    *obj = static_cast<IComponentHandler*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult ComponentHandler::performEdit(ParamID, ParamValue)
{
  // Only calls are counted; the id and value are ignored.
  ++mEdits;
  return kResultOk;
}

tresult ComponentHandler::restartComponent(int32 flags)
{
  // Flags accumulate across calls: 1 then 4 leaves 5.
  mRestartFlags |= flags;
  return kResultOk;
}

} // namespace Vst
} // namespace Steinberg
