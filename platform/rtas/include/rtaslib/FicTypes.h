#pragma once
// Basic types shared by the RTAS plug-in library, the host libraries (DAE,
// DigiExt) and the host: four-character codes, the host's 16-bit rectangle,
// the plug-in chunk record and the library's result codes. Plain data, no
// thread rules of its own.

#include <cstddef>
#include <cstdint>

using OSType = int32_t;
using ComponentResult = int32_t;

// A four-character code as the host stores it: the first character in the
// highest byte.
constexpr OSType FicFourCC(const char (&s)[5])
{
  return static_cast<OSType>((static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
                             (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
                             (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
                             static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

// Result codes of library operations.
constexpr ComponentResult kFicNoErr = 0;
constexpr ComponentResult kFicChunkRangeErr = -7157; // chunk operations that fail
constexpr ComponentResult kFicParamErr = -50;        // bad argument

// The host's rectangle, 16-bit fields in the order top, left, bottom, right.
struct FicRect
{
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// A point in view coordinates.
struct FicPoint
{
  int16_t v;
  int16_t h;
};

// The host's chunk record: a 56-byte header, then the plug-in's data. The
// plug-in writes the size and the data; the identifier at offset 20 names the
// chunk; the other header bytes belong to the host.
struct SFicPlugInChunk
{
  int32_t fSize;         // total bytes: header + data
  uint8_t fHostInfo[16]; // host's
  OSType fChunkID;       // the chunk's identifier
  uint8_t fHostName[32]; // host's
  uint8_t fData[4];      // data (really fSize - kFicChunkHeaderSize bytes)
};
constexpr int kFicChunkHeaderSize = 56;
static_assert(offsetof(SFicPlugInChunk, fChunkID) == 20, "chunk identifier at offset 20");
static_assert(offsetof(SFicPlugInChunk, fData) == kFicChunkHeaderSize, "chunk data at offset 56");

// The host's view port: what the host hands a process to show its view in.
// The native window is read through DigiExt.
struct FicViewPort
{
  uint32_t fMagic;     // kFicViewPortMagic for a port the host made
  void* fNativeWindow; // HWND on Windows; an opaque handle elsewhere
};
constexpr uint32_t kFicViewPortMagic = 0x56505254; // 'VPRT'

// Export/import decoration of the host libraries' C calls.
#if defined(_WIN32)
#define FIC_HOSTLIB_EXPORT __declspec(dllexport)
#define FIC_HOSTLIB_IMPORT __declspec(dllimport)
#else
#define FIC_HOSTLIB_EXPORT __attribute__((visibility("default")))
#define FIC_HOSTLIB_IMPORT
#endif
