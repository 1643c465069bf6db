// Buses of a component: audio buses with their speaker arrangement and event
// buses with their channel count, kept per media type and direction in bus
// order. Changed only while the component is inactive, on the host's main
// thread; read by the audio thread while processing.
#pragma once

#include "vst3abi/component.h"
#include "vst3abi/speakers.h"

#include <memory>
#include <vector>

namespace Steinberg
{
namespace Vst
{

// Number of channels of an arrangement: one per speaker bit.
int32 SpeakerCount(SpeakerArrangement arrangement);

class Bus
{
public:
  Bus(const TChar* name, BusType busType, int32 flags);
  virtual ~Bus() = default;

  const char16* getName() const { return mName; }
  BusType getBusType() const { return mBusType; }
  int32 getFlags() const { return mFlags; }
  bool isActive() const { return mActive; }
  void setActive(bool state) { mActive = state; }

  // Fills everything but mediaType and direction, which the bus list adds.
  virtual void getInfo(BusInfo& info) const;

protected:
  char16 mName[128];
  BusType mBusType;
  int32 mFlags;
  bool mActive = false;
};

class AudioBus : public Bus
{
public:
  AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arrangement);

  SpeakerArrangement getArrangement() const { return mArrangement; }
  void setArrangement(SpeakerArrangement arrangement) { mArrangement = arrangement; }
  void getInfo(BusInfo& info) const override;

private:
  SpeakerArrangement mArrangement;
};

class EventBus : public Bus
{
public:
  EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount);

  void getInfo(BusInfo& info) const override;

private:
  int32 mChannelCount;
};

class BusList
{
public:
  BusList(MediaType type, BusDirection direction) : mType(type), mDirection(direction) {}

  MediaType getType() const { return mType; }
  BusDirection getDirection() const { return mDirection; }
  int32 size() const { return static_cast<int32>(mBuses.size()); }
  // Null outside the list.
  Bus* at(int32 index) const;
  Bus* add(std::unique_ptr<Bus> bus);
  // Replaces the bus at index in place, keeping the bus order. False outside.
  bool replace(int32 index, std::unique_ptr<Bus> bus);
  void clear() { mBuses.clear(); }
  // False (info untouched) outside the list.
  bool getInfo(int32 index, BusInfo& info) const;

private:
  MediaType mType;
  BusDirection mDirection;
  std::vector<std::unique_ptr<Bus>> mBuses;
};

} // namespace Vst
} // namespace Steinberg
