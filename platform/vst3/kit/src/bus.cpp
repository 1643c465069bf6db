/*
 * Describes buses to the host. Bus keeps a terminated name, the bus type, the flags and an active
 * state that starts from kDefaultActive. AudioBus derives its channel count from the speaker
 * arrangement, while EventBus stores its count. BusList owns the buses of one media type and
 * direction, writes those two fields into BusInfo, and then lets the bus fill in the rest.
 */
#include "vst3kit/bus.h"

namespace Steinberg
{
namespace Vst
{

int32 SpeakerCount(SpeakerArrangement arrangement)
{
  int32 count = 0;
  // Each pass clears the lowest set bit, so the loop counts the speakers; 0b1011 takes three
  // passes and gives 3.
  for (; arrangement != 0; arrangement &= arrangement - 1)
    ++count;
  return count;
}

Bus::Bus(const TChar* name, BusType busType, int32 flags)
    : mBusType(busType), mFlags(flags), mActive((flags & BusInfo::kDefaultActive) != 0)
{
  // At most 127 units are copied and the rest is zero-filled, so mName is always terminated; a
  // null name gives an empty one.
  int32 i = 0;
  if (name != nullptr)
    for (; i < 127 && name[i] != 0; ++i)
      mName[i] = name[i];
  for (; i < 128; ++i)
    mName[i] = 0;
}

void Bus::getInfo(BusInfo& info) const
{
  for (int32 i = 0; i < 128; ++i)
    info.name[i] = mName[i];
  info.busType = mBusType;
  info.flags = static_cast<uint32>(mFlags);
}

AudioBus::AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arrangement)
    : Bus(name, busType, flags), mArrangement(arrangement)
{
}

void AudioBus::getInfo(BusInfo& info) const
{
  Bus::getInfo(info);
  info.channelCount = SpeakerCount(mArrangement);
}

EventBus::EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount)
    : Bus(name, busType, flags), mChannelCount(channelCount)
{
}

void EventBus::getInfo(BusInfo& info) const
{
  Bus::getInfo(info);
  info.channelCount = mChannelCount;
}

Bus* BusList::at(int32 index) const
{
  if (index < 0 || index >= size()) return nullptr;
  return mBuses[static_cast<std::size_t>(index)].get();
}

Bus* BusList::add(std::unique_ptr<Bus> bus)
{
  if (!bus) return nullptr;
  mBuses.push_back(std::move(bus));
  return mBuses.back().get();
}

bool BusList::replace(int32 index, std::unique_ptr<Bus> bus)
{
  // Assigning over the slot destroys the old bus, so any pointer returned earlier for this index
  // no longer refers to a live bus.
  if (!bus || index < 0 || index >= size()) return false;
  mBuses[static_cast<std::size_t>(index)] = std::move(bus);
  return true;
}

bool BusList::getInfo(int32 index, BusInfo& info) const
{
  const Bus* bus = at(index);
  if (bus == nullptr) return false;
  info.mediaType = mType;
  info.direction = mDirection;
  bus->getInfo(info);
  return true;
}

} // namespace Vst
} // namespace Steinberg
