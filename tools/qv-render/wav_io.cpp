#include "wav_io.h"

#if defined(_WIN32)
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#include <windows.h>

#include "win_text.h"
#endif
#include <sndfile.h>

#include <memory>
#include <vector>

namespace qvrender {
namespace {

struct SndfileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

constexpr sf_count_t kChunkFrames = 4096;

// Paths are UTF-8; Windows opens them through the UTF-16 call.
SNDFILE* OpenSoundFile(const std::string& path, int mode, SF_INFO* info) {
#if defined(_WIN32)
  const std::wstring wide = WidenUtf8(path);
  return wide.empty() ? nullptr : sf_wchar_open(wide.c_str(), mode, info);
#else
  return sf_open(path.c_str(), mode, info);
#endif
}

}  // namespace

bool ReadSoundFile(const std::string& path, AudioBuffer& out, std::string& error) {
  SF_INFO info{};
  SndfilePtr file(OpenSoundFile(path, SFM_READ, &info));
  if (!file) {
    error = "cannot read '" + path + "': " + sf_strerror(nullptr);
    return false;
  }
  if (info.channels < 1 || info.frames < 1 || info.samplerate < 1) {
    error = "'" + path + "' holds no audio";
    return false;
  }
  out.sampleRate = info.samplerate;
  out.Resize(info.channels, static_cast<std::size_t>(info.frames));
  std::vector<double> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
  sf_count_t done = 0;
  while (done < info.frames) {
    const sf_count_t got = sf_readf_double(file.get(), chunk.data(), kChunkFrames);
    if (got <= 0) break;
    for (sf_count_t f = 0; f < got && done + f < info.frames; ++f) {
      for (int c = 0; c < info.channels; ++c) {
        out.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(done + f)] =
            chunk[static_cast<std::size_t>(f * info.channels + c)];
      }
    }
    done += got;
  }
  if (done < info.frames) {
    error = "'" + path + "' ends early: read " + std::to_string(done) + " of " +
            std::to_string(info.frames) + " frames";
    return false;
  }
  return true;
}

bool WriteWavFile(const std::string& path, const AudioBuffer& audio, OutputFormat format,
                  std::string& error) {
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = audio.ChannelCount();
  switch (format) {
    case OutputFormat::Float32: info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT; break;
    case OutputFormat::Float64: info.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE; break;
    case OutputFormat::Pcm24: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24; break;
  }
  SndfilePtr file(OpenSoundFile(path, SFM_WRITE, &info));
  if (!file) {
    error = "cannot write '" + path + "': " + sf_strerror(nullptr);
    return false;
  }
  // Integer output clips at full scale instead of wrapping around.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const auto frames = static_cast<sf_count_t>(audio.FrameCount());
  std::vector<double> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
  for (sf_count_t start = 0; start < frames; start += kChunkFrames) {
    const sf_count_t n = std::min(kChunkFrames, frames - start);
    for (sf_count_t f = 0; f < n; ++f) {
      for (int c = 0; c < info.channels; ++c) {
        chunk[static_cast<std::size_t>(f * info.channels + c)] =
            audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(start + f)];
      }
    }
    if (sf_writef_double(file.get(), chunk.data(), n) != n) {
      error = "cannot write '" + path + "': " + sf_strerror(file.get());
      return false;
    }
  }
  if (sf_close(file.release()) != 0) {
    error = "cannot finish '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace qvrender
