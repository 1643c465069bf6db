#pragma once
// WAV (and any other libsndfile-readable) file input and WAV output.

#include <string>

#include "audio_buffer.h"
#include "options.h"

namespace qvrender {

// Reads a whole sound file. False with a message when it cannot be opened,
// holds no frames or cannot be read completely.
bool ReadSoundFile(const std::string& path, AudioBuffer& out, std::string& error);

// Writes a WAV file in the given sample format. False with a message when the
// file cannot be created or written.
bool WriteWavFile(const std::string& path, const AudioBuffer& audio, OutputFormat format,
                  std::string& error);

}  // namespace qvrender
