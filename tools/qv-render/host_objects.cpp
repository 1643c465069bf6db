/*
 * Implements the host-side objects a plug-in talks to: UTF-16/UTF-8 conversion, the host context,
 * an in-memory state stream, fixed-capacity per-block parameter queues and an edit-counting
 * component handler. Each queryInterface goes through one helper that answers for its single
 * interface or FUnknown and adds a reference on success. The stream keeps one read/write position
 * that seek can move past the end. ParameterChanges reuses its preallocated queues between blocks,
 * and Clear plus addParameterData refill them.
 */
#include "host_objects.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qvrender {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// queryInterface for an object that implements one interface I.
template <class I>
tresult AnswerOne(I* self, const TUID queried, void** obj) {
  // On a match the helper adds a reference, as the interface contract requires of any successful
  // query. On a miss it nulls the out pointer.
  if (!obj) return kInvalidArgument;
  if (UidEquals(queried, I::iid) || UidEquals(queried, FUnknown::iid)) {
    self->addRef();
    *obj = self;
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

}  // namespace

// Stops at a null unit or after maxUnits, whichever comes first. A high surrogate followed by a
// low one is combined: D83D DE00 gives 0x1F600, which encodes as F0 9F 98 80.
std::string ToUtf8(const char16* text, std::size_t maxUnits) {
  std::string out;
  for (std::size_t i = 0; i < maxUnits && text[i] != 0; ++i) {
    uint32 c = static_cast<uint16>(text[i]);
    // The bound check keeps the look-ahead within maxUnits.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < maxUnits) {
      const uint32 low = static_cast<uint16>(text[i + 1]);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The lead byte sets how many continuation bytes follow, and each continuation byte contributes
// its low 6 bits. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. Input cut short mid-sequence
// stops at the end of the text.
std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    uint32 c = b;
    int extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    // Code points above the BMP are split into a surrogate pair: 0x1F600 minus 0x10000 is 0xF600,
    // which gives D83D and DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// --- HostApplication

tresult QV_VSTCALL HostApplication::queryInterface(const TUID queried, void** obj) {
  return AnswerOne<IHostApplication>(this, queried, obj);
}

tresult QV_VSTCALL HostApplication::getName(String128 name) {
  if (!name) return kInvalidArgument;
  const std::u16string text = ToUtf16(mName);
  // String128 holds 128 units, so at most 127 are copied to leave room for the terminator.
  const std::size_t n = std::min<std::size_t>(text.size(), 127);
  std::copy_n(text.begin(), n, name);
  name[n] = 0;
  return kResultOk;
}

tresult QV_VSTCALL HostApplication::createInstance(TUID, TUID, void** obj) {
  // qv-render offers no host-side messages or attribute lists.
  if (obj) *obj = nullptr;
  return kNoInterface;
}

// --- MemoryStream

tresult QV_VSTCALL MemoryStream::queryInterface(const TUID queried, void** obj) {
  return AnswerOne<IBStream>(this, queried, obj);
}

tresult QV_VSTCALL MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
  if (numBytesRead) *numBytesRead = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  // The min guards against a position that seek moved beyond the end; available is then 0, not a
  // wrapped huge value.
  const std::size_t available = mBytes.size() - std::min(mPosition, mBytes.size());
  const std::size_t n = std::min<std::size_t>(available, static_cast<std::size_t>(numBytes));
  // The copy is skipped when n is 0, so a past-the-end position is never used as a source pointer.
  if (n > 0) std::memcpy(buffer, mBytes.data() + mPosition, n);
  mPosition += n;
  if (numBytesRead) *numBytesRead = static_cast<int32>(n);
  // Like most hosts: a read at the end is a failure, a short read is not.
  return (n == 0 && numBytes > 0) ? kResultFalse : kResultOk;
}

tresult QV_VSTCALL MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
  if (numBytesWritten) *numBytesWritten = 0;
  if (numBytes < 0 || (numBytes > 0 && !buffer)) return kInvalidArgument;
  const auto n = static_cast<std::size_t>(numBytes);
  // Writing past the end after a seek grows the vector, and the gap is zero-filled by resize.
  if (mBytes.size() < mPosition + n) mBytes.resize(mPosition + n);
  if (n > 0) std::memcpy(mBytes.data() + mPosition, buffer, n);
  mPosition += n;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult QV_VSTCALL MemoryStream::seek(int64 pos, int32 mode, int64* result) {
  int64 base = 0;
  switch (mode) {
    case IBStream::kIBSeekSet: base = 0; break;
    case IBStream::kIBSeekCur: base = static_cast<int64>(mPosition); break;
    case IBStream::kIBSeekEnd: base = static_cast<int64>(mBytes.size()); break;
    default: return kInvalidArgument;
  }
  const int64 target = base + pos;
  // Only negative targets are refused; positions beyond the data are allowed and take effect on
  // the next write.
  if (target < 0) return kInvalidArgument;
  mPosition = static_cast<std::size_t>(target);
  if (result) *result = target;
  return kResultOk;
}

tresult QV_VSTCALL MemoryStream::tell(int64* pos) {
  if (!pos) return kInvalidArgument;
  *pos = static_cast<int64>(mPosition);
  return kResultOk;
}

// --- ParamValueQueue

tresult QV_VSTCALL ParamValueQueue::queryInterface(const TUID queried, void** obj) {
  return AnswerOne<IParamValueQueue>(this, queried, obj);
}

tresult QV_VSTCALL ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
  if (index < 0 || index >= mCount) return kInvalidArgument;
  sampleOffset = mOffsets[index];
  value = mValues[index];
  return kResultOk;
}

tresult QV_VSTCALL ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
  // Points beyond the 16 slots are refused, and index is then left untouched.
  if (mCount >= kMaxPoints) return kResultFalse;
  mOffsets[mCount] = sampleOffset;
  mValues[mCount] = value;
  index = mCount++;
  return kResultOk;
}

// --- ParameterChanges

tresult QV_VSTCALL ParameterChanges::queryInterface(const TUID queried, void** obj) {
  return AnswerOne<IParameterChanges>(this, queried, obj);
}

IParamValueQueue* QV_VSTCALL ParameterChanges::getParameterData(int32 index) {
  if (index < 0 || index >= mCount) return nullptr;
  return &mQueues[static_cast<std::size_t>(index)];
}

IParamValueQueue* QV_VSTCALL ParameterChanges::addParameterData(const ParamID& id, int32& index) {
  // Each parameter gets at most one queue per block: a repeated id returns its existing queue and
  // keeps its points.
  for (int32 i = 0; i < mCount; ++i) {
    if (mQueues[static_cast<std::size_t>(i)].getParameterId() == id) {
      index = i;
      return &mQueues[static_cast<std::size_t>(i)];
    }
  }
  if (mCount >= kMaxQueues) return nullptr;
  index = mCount;
  // Reset clears the points a previous block left in this reused slot.
  mQueues[static_cast<std::size_t>(mCount)].Reset(id);
  return &mQueues[static_cast<std::size_t>(mCount++)];
}

// --- ComponentHandler

tresult QV_VSTCALL ComponentHandler::queryInterface(const TUID queried, void** obj) {
  return AnswerOne<IComponentHandler>(this, queried, obj);
}

tresult QV_VSTCALL ComponentHandler::beginEdit(ParamID) { return kResultOk; }

tresult QV_VSTCALL ComponentHandler::performEdit(ParamID, ParamValue) {
  // Edits are only counted; the value is not kept.
  ++mEdits;
  return kResultOk;
}

tresult QV_VSTCALL ComponentHandler::endEdit(ParamID) { return kResultOk; }

tresult QV_VSTCALL ComponentHandler::restartComponent(int32 flags) {
  // Only the latency flag is remembered; other restart requests are accepted and ignored.
  if (flags & kLatencyChanged) mLatencyChanged = true;
  return kResultOk;
}

}  // namespace qvrender
