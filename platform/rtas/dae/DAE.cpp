// Stand-in of the host's DAE library: answers what the host set and records
// what plug-ins sent, behind one lock.

#include "rtaslib/DAE.h"

#include <cstring>
#include <mutex>

namespace
{
constexpr int kMaxToken = 256;
constexpr int kMaxKeys = 128;

// Defaults here match the values QvDaeHostReset restores, except nextName, which reset leaves
// running.
struct DaeState
{
  std::mutex lock;
  uint16_t version = 0x0A03;
  bool blockSizeSupported = true;
  int32_t maxBlockSize = 1024;
  // Each reserved name takes the current value and then increments it, so names stay distinct
  // across resets.
  int32_t nextName = 0x4E4D0001;
  int32_t reservedNames = 0;
  int32_t tokenCount = 0;
  int32_t lastTokenSize = 0;
  unsigned char lastToken[kMaxToken] = {};
  int32_t midiReleases = 0;
  void* lastMidiClient = nullptr;
  bool keys[kMaxKeys] = {};
};

DaeState& State()
{
  // A function-local static is built on first use, and C++ makes that initialisation thread-safe.
  static DaeState state;
  return state;
}
} // namespace

extern "C"
{

  uint16_t _FicGetVersion(void)
  {
    std::lock_guard<std::mutex> g(State().lock);
    return State().version;
  }

  ComponentResult _FicGetMaxRTASBlockSize(int32_t* frames)
  {
    if (!frames) return kFicParamErr;
    std::lock_guard<std::mutex> g(State().lock);
    // When the host has marked the size unsupported, *frames is left untouched.
    if (!State().blockSizeSupported) return kFicParamErr;
    *frames = State().maxBlockSize;
    return kFicNoErr;
  }

  ComponentResult _FicUnRegisterDirectMIDIClient(void* client)
  {
    std::lock_guard<std::mutex> g(State().lock);
    ++State().midiReleases;
    State().lastMidiClient = client;
    return kFicNoErr;
  }

  ComponentResult _FicSDSReserveName(int32_t* nameId)
  {
    if (!nameId) return kFicParamErr;
    std::lock_guard<std::mutex> g(State().lock);
    *nameId = State().nextName++;
    ++State().reservedNames;
    return kFicNoErr;
  }

  ComponentResult _FicSDSDispatchToken(const void* token)
  {
    if (!token) return kFicParamErr;
    int16_t size = 0;
    // The 16-bit size at byte offset 36 is read with memcpy, so the token need not be aligned. It
    // is read before the lock because it touches only the caller's token.
    std::memcpy(&size, static_cast<const unsigned char*>(token) + 36, sizeof size);
    // The upper bound keeps the copy within lastToken.
    if (size < 38 || size > kMaxToken) return kFicParamErr;
    std::lock_guard<std::mutex> g(State().lock);
    std::memcpy(State().lastToken, token, static_cast<size_t>(size));
    State().lastTokenSize = size;
    ++State().tokenCount;
    return kFicNoErr;
  }

  int32_t _FicIsKeyDown(int32_t key)
  {
    // Out-of-range keys read as up without taking the lock.
    if (key < 0 || key >= kMaxKeys) return 0;
    std::lock_guard<std::mutex> g(State().lock);
    return State().keys[key] ? 1 : 0;
  }

  void QvDaeHostReset(void)
  {
    DaeState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.version = 0x0A03;
    s.blockSizeSupported = true;
    s.maxBlockSize = 1024;
    s.tokenCount = 0;
    s.lastTokenSize = 0;
    std::memset(s.lastToken, 0, sizeof s.lastToken);
    s.midiReleases = 0;
    s.lastMidiClient = nullptr;
    s.reservedNames = 0;
    std::memset(s.keys, 0, sizeof s.keys);
  }

  void QvDaeHostSetVersion(uint16_t version)
  {
    std::lock_guard<std::mutex> g(State().lock);
    State().version = version;
  }

  void QvDaeHostSetMaxBlockSize(int32_t supported, int32_t frames)
  {
    std::lock_guard<std::mutex> g(State().lock);
    State().blockSizeSupported = supported != 0;
    // frames is stored even when supported is 0, and it is reported once support is turned back
    // on.
    State().maxBlockSize = frames;
  }

  void QvDaeHostSetKeyDown(int32_t key, int32_t down)
  {
    if (key < 0 || key >= kMaxKeys) return;
    std::lock_guard<std::mutex> g(State().lock);
    State().keys[key] = down != 0;
  }

  int32_t QvDaeHostTokenCount(void)
  {
    std::lock_guard<std::mutex> g(State().lock);
    return State().tokenCount;
  }

  int32_t QvDaeHostLastToken(void* out, int32_t capacity)
  {
    std::lock_guard<std::mutex> g(State().lock);
    int32_t n = State().lastTokenSize;
    // The copy is cut to capacity, but the full size is returned. With a 100-byte token and a
    // capacity of 64, 64 bytes are copied and 100 is returned, so a caller can tell the copy was
    // cut.
    if (out && capacity > 0)
      std::memcpy(out, State().lastToken, static_cast<size_t>(n < capacity ? n : capacity));
    return n;
  }

  int32_t QvDaeHostMidiClientReleases(void)
  {
    std::lock_guard<std::mutex> g(State().lock);
    return State().midiReleases;
  }

  void* QvDaeHostLastMidiClient(void)
  {
    std::lock_guard<std::mutex> g(State().lock);
    return State().lastMidiClient;
  }

  int32_t QvDaeHostReservedNames(void)
  {
    std::lock_guard<std::mutex> g(State().lock);
    return State().reservedNames;
  }
}
