#pragma once
// The built-in test signal: something a distortion audibly changes.

#include "audio_buffer.h"

namespace qvrender {

// Stereo, `seconds` long at `sampleRate`: a five-note chord (A2 to E4 with a
// few upper partials) struck once a second with a plucked, decaying envelope,
// panned a little apart, plus quiet white noise. Peak below 0.7 (about -3 dBFS).
// Deterministic: the same arguments give the same samples.
AudioBuffer MakeTestSignal(int sampleRate, double seconds);

}  // namespace qvrender
