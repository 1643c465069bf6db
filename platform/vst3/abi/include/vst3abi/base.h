// Basic types, result codes, calling convention, 16-byte identifiers and the
// FUnknown root interface of the VST3 binary interface. Declarations only:
// every interface here is a table of pure virtual methods with no data, no
// virtual destructor and no overloaded names, so its method slots match what
// any VST3 host compiled by any compiler expects.
#pragma once

#include <cstdint>
#include <cstring>

// Calling convention of every interface method and of GetPluginFactory:
// __stdcall on 32-bit Windows, the default everywhere else.
#if defined(_WIN32) && !defined(_WIN64)
#define QV_VSTCALL __stdcall
#else
#define QV_VSTCALL
#endif

// Windows uses COM's identifier byte order and HRESULT result codes.
#if defined(_WIN32)
#define QV_VST3_COM_COMPATIBLE 1
#else
#define QV_VST3_COM_COMPATIBLE 0
#endif

namespace Steinberg
{

using int8 = int8_t;
using uint8 = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using tresult = int32_t;
using TBool = uint8_t;
using char8 = char;
using char16 = char16_t;
using TChar = char16_t;
using String128 = char16_t[128];
using TUID = char[16];
using FIDString = const char*;
using CStringA = const char*;
using UCoord = int32_t;

#if QV_VST3_COM_COMPATIBLE
enum : tresult
{
  kResultOk = 0,
  kResultTrue = 0,
  kResultFalse = 1,
  kNoInterface = static_cast<tresult>(0x80004002L),
  kInvalidArgument = static_cast<tresult>(0x80070057L),
  kNotImplemented = static_cast<tresult>(0x80004001L),
  kInternalError = static_cast<tresult>(0x80004005L),
  kNotInitialized = static_cast<tresult>(0x8000FFFFL),
  kOutOfMemory = static_cast<tresult>(0x8007000EL),
};
#else
enum : tresult
{
  kResultOk = 0,
  kResultTrue = 0,
  kResultFalse = 1,
  kNoInterface = -1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};
#endif

// A 16-byte interface or class identifier, built at compile time from the four
// 32-bit words it is written as. Converts to the raw byte pointer that the
// interface methods take (TUID, FIDString).
struct Uid
{
  char bytes[16];

  constexpr operator const char*() const { return bytes; }
  constexpr uint8 Byte(int i) const { return static_cast<uint8>(bytes[i]); }
};

// Windows (COM GUID) byte order: word 1 and the two halves of word 2 least
// significant byte first, words 3 and 4 most significant byte first.
constexpr Uid MakeUidComForm(uint32 w1, uint32 w2, uint32 w3, uint32 w4)
{
  return Uid{{static_cast<char>(w1 & 0xFF), static_cast<char>((w1 >> 8) & 0xFF),
              static_cast<char>((w1 >> 16) & 0xFF), static_cast<char>((w1 >> 24) & 0xFF),
              static_cast<char>((w2 >> 16) & 0xFF), static_cast<char>((w2 >> 24) & 0xFF),
              static_cast<char>(w2 & 0xFF), static_cast<char>((w2 >> 8) & 0xFF),
              static_cast<char>((w3 >> 24) & 0xFF), static_cast<char>((w3 >> 16) & 0xFF),
              static_cast<char>((w3 >> 8) & 0xFF), static_cast<char>(w3 & 0xFF),
              static_cast<char>((w4 >> 24) & 0xFF), static_cast<char>((w4 >> 16) & 0xFF),
              static_cast<char>((w4 >> 8) & 0xFF), static_cast<char>(w4 & 0xFF)}};
}

// macOS and Linux byte order: all four words most significant byte first.
constexpr Uid MakeUidPlainForm(uint32 w1, uint32 w2, uint32 w3, uint32 w4)
{
  return Uid{{static_cast<char>((w1 >> 24) & 0xFF), static_cast<char>((w1 >> 16) & 0xFF),
              static_cast<char>((w1 >> 8) & 0xFF), static_cast<char>(w1 & 0xFF),
              static_cast<char>((w2 >> 24) & 0xFF), static_cast<char>((w2 >> 16) & 0xFF),
              static_cast<char>((w2 >> 8) & 0xFF), static_cast<char>(w2 & 0xFF),
              static_cast<char>((w3 >> 24) & 0xFF), static_cast<char>((w3 >> 16) & 0xFF),
              static_cast<char>((w3 >> 8) & 0xFF), static_cast<char>(w3 & 0xFF),
              static_cast<char>((w4 >> 24) & 0xFF), static_cast<char>((w4 >> 16) & 0xFF),
              static_cast<char>((w4 >> 8) & 0xFF), static_cast<char>(w4 & 0xFF)}};
}

// The identifier in the byte order of the platform being compiled for.
constexpr Uid MakeUid(uint32 w1, uint32 w2, uint32 w3, uint32 w4)
{
#if QV_VST3_COM_COMPATIBLE
  return MakeUidComForm(w1, w2, w3, w4);
#else
  return MakeUidPlainForm(w1, w2, w3, w4);
#endif
}

// Identifiers are compared over all 16 bytes (never as strings).
inline bool UidEquals(const void* raw, const Uid& id)
{
  return raw != nullptr && std::memcmp(raw, id.bytes, 16) == 0;
}

// Root of every interface: interface queries and the shared reference count.
class FUnknown
{
public:
  virtual tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) = 0;
  virtual uint32 QV_VSTCALL addRef() = 0;
  virtual uint32 QV_VSTCALL release() = 0;

  static constexpr Uid iid = MakeUid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

protected:
  ~FUnknown() = default;
};

// The text types are also reachable as Steinberg::Vst::String128 and
// Steinberg::Vst::TChar.
namespace Vst
{
using Steinberg::String128;
using Steinberg::TChar;
} // namespace Vst

} // namespace Steinberg
