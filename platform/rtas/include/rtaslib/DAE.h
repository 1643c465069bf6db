#pragma once
// DAE, the host's audio engine library, as a plug-in module imports it: the
// host version, the real-time block size, MIDI clients, the token service
// (names and dispatched tokens) and the key state. The calls may come from
// any thread; the stand-in keeps its state behind a lock.
//
// The QvDaeHost* calls are the host's side of the same library: a host (or
// a test playing one) sets what DAE answers and reads what plug-ins sent.

#include "rtaslib/FicTypes.h"

#if defined(QV_DAE_BUILD)
#define DAE_API FIC_HOSTLIB_EXPORT
#else
#define DAE_API FIC_HOSTLIB_IMPORT
#endif

extern "C"
{

  // The host's 16-bit version: major in the high byte, minor in the low byte.
  DAE_API uint16_t _FicGetVersion(void);
  // The host's maximum real-time block size in frames; kFicNoErr when the
  // host supports the query, another code when it cannot tell.
  DAE_API ComponentResult _FicGetMaxRTASBlockSize(int32_t* frames);
  // Hands a direct-MIDI client back to the host (null is accepted).
  DAE_API ComponentResult _FicUnRegisterDirectMIDIClient(void* client);
  // Reserves a token-service name identifier for a plug-in process.
  DAE_API ComponentResult _FicSDSReserveName(int32_t* nameId);
  // Sends a token to the host; its size is the int16 at offset 36.
  DAE_API ComponentResult _FicSDSDispatchToken(const void* token);
  // Whether the host's key numbered key is held (1) or not (0).
  DAE_API int32_t _FicIsKeyDown(int32_t key);

  // ---- Host side ----
  DAE_API void QvDaeHostReset(void);
  DAE_API void QvDaeHostSetVersion(uint16_t version);
  // supported false: the block-size query fails.
  DAE_API void QvDaeHostSetMaxBlockSize(int32_t supported, int32_t frames);
  DAE_API void QvDaeHostSetKeyDown(int32_t key, int32_t down);
  // Tokens received so far; the last one's bytes (at most capacity) and size.
  DAE_API int32_t QvDaeHostTokenCount(void);
  DAE_API int32_t QvDaeHostLastToken(void* out, int32_t capacity);
  // MIDI clients handed back so far, and the last handle.
  DAE_API int32_t QvDaeHostMidiClientReleases(void);
  DAE_API void* QvDaeHostLastMidiClient(void);
  // Name identifiers reserved so far.
  DAE_API int32_t QvDaeHostReservedNames(void);
}
