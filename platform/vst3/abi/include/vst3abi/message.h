// Messaging between a separate component and controller. A single-object
// plug-in does not need it; declared for hosts and completeness.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{
namespace Vst
{

// A store keyed by 8-bit text IDs, with a getter paired to each setter of the same value type.
class IAttributeList : public FUnknown
{
public:
  using AttrID = const char*;

  virtual tresult QV_VSTCALL setInt(AttrID id, int64 value) = 0;
  virtual tresult QV_VSTCALL getInt(AttrID id, int64& value) = 0;
  virtual tresult QV_VSTCALL setFloat(AttrID id, double value) = 0;
  virtual tresult QV_VSTCALL getFloat(AttrID id, double& value) = 0;
  virtual tresult QV_VSTCALL setString(AttrID id, const TChar* string) = 0;
  // The size is in bytes, not characters: a String128 buffer is 128 × 2 = 256 bytes.
  virtual tresult QV_VSTCALL getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
  virtual tresult QV_VSTCALL setBinary(AttrID id, const void* data, uint32 size) = 0;
  // Pointer and size come back through the references, so no buffer is passed in.
  virtual tresult QV_VSTCALL getBinary(AttrID id, const void*& data, uint32& size) = 0;

  static constexpr Uid iid = MakeUid(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);

protected:
  ~IAttributeList() = default;
};

class IMessage : public FUnknown
{
public:
  virtual FIDString QV_VSTCALL getMessageID() = 0;
  virtual void QV_VSTCALL setMessageID(FIDString id) = 0;
  // Borrowed: the caller does not release it.
  virtual IAttributeList* QV_VSTCALL getAttributes() = 0;

  // Built by MakeUid, so its byte order follows the platform.
  static constexpr Uid iid = MakeUid(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);

protected:
  ~IMessage() = default;
};

// Joins two peers; notify delivers an IMessage to the connected side.
class IConnectionPoint : public FUnknown
{
public:
  virtual tresult QV_VSTCALL connect(IConnectionPoint* other) = 0;
  virtual tresult QV_VSTCALL disconnect(IConnectionPoint* other) = 0;
  virtual tresult QV_VSTCALL notify(IMessage* message) = 0;

  static constexpr Uid iid = MakeUid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);

protected:
  // Protected, so an instance cannot be deleted through this interface and is released through
  // FUnknown instead.
  ~IConnectionPoint() = default;
};

} // namespace Vst
} // namespace Steinberg
