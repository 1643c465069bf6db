/*
 * Streams sound files in and out through libsndfile, converting between its interleaved frames and
 * the planar double channels used elsewhere. SoundFileReader and WavWriter each keep one handle in
 * a small owner struct that closes it on destruction. Each grows one interleaving buffer on demand
 * and reuses it. The reader also parses the RIFF header by hand to learn how many frames a WAV
 * file claims, so a truncated file can be told from a complete one. The whole-file functions run
 * the streaming classes over an AudioBuffer in fixed pieces.
 */
#include "wav_io.h"

#if defined(_WIN32)
// Must be defined before sndfile.h is included, or sf_wchar_open is not declared.
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#include <windows.h>

#include "win_text.h"
#endif
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qvrender
{
namespace
{

// Paths are UTF-8; Windows opens them through the UTF-16 calls.
SNDFILE* OpenSoundFile(const std::string& path, int mode, SF_INFO* info)
{
#if defined(_WIN32)
  const std::wstring wide = WidenUtf8(path);
  // An empty conversion result is treated as an open failure instead of opening an empty path.
  return wide.empty() ? nullptr : sf_wchar_open(wide.c_str(), mode, info);
#else
  return sf_open(path.c_str(), mode, info);
#endif
}

std::FILE* OpenBinaryForReading(const std::string& path)
{
#if defined(_WIN32)
  const std::wstring wide = WidenUtf8(path);
  return wide.empty() ? nullptr : _wfopen(wide.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

std::uint32_t LittleEndian32(const unsigned char* b)
{
  // Uses little-endian order, as RIFF stores sizes, whatever the machine's own byte order.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Whole-file reads and writes go through the block-wise classes in pieces of this size.
constexpr int kChunkFrames = 4096;

} // namespace

std::uint64_t DeclaredWavFrames(const std::string& path)
{
  std::FILE* file = OpenBinaryForReading(path);
  if (file == nullptr) return 0;
  std::uint64_t frames = 0;
  unsigned char header[12];
  if (std::fread(header, 1, 12, file) == 12 && std::memcmp(header, "RIFF", 4) == 0 &&
      std::memcmp(header + 8, "WAVE", 4) == 0)
  {
    std::uint32_t blockAlign = 0;
    unsigned char chunk[8];
    // A real file has a handful of chunks; the bound keeps a hostile one short.
    for (int i = 0; i < 64 && std::fread(chunk, 1, 8, file) == 8; ++i)
    {
      const std::uint32_t size = LittleEndian32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16)
      {
        unsigned char format[16];
        if (std::fread(format, 1, 16, file) != 16) break;
        // Block align is the bytes per frame, at offset 12 of the format chunk; for 16-bit stereo
        // it is 4.
        blockAlign = static_cast<std::uint32_t>(format[12]) | format[13] << 8;
        // Skips the rest of the format chunk plus the pad byte that follows an odd-sized chunk.
        if (std::fseek(file, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR) != 0) break;
      }
      else if (std::memcmp(chunk, "data", 4) == 0)
      {
        // Example: a data size of 4800 bytes at a block align of 4 declares 1200 frames. A data
        // chunk reached before any format chunk leaves blockAlign at 0 and so gives 0.
        if (blockAlign > 0 && size != 0 && size != 0xFFFFFFFFu) frames = size / blockAlign;
        break;
      }
      else if (size > 0x7FFFFFFEu ||
               std::fseek(file, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0)
      {
        // Chunk sizes this large are not skipped, which keeps the seek offset within a positive
        // long; the scan stops here with 0 frames.
        break;
      }
    }
  }
  std::fclose(file);
  return frames;
}

// --- SoundFileReader

struct SoundFileReader::File
{
  SNDFILE* handle = nullptr;
  ~File()
  {
    if (handle != nullptr) sf_close(handle);
  }
};

SoundFileReader::SoundFileReader() : mFile(new File) {}
SoundFileReader::~SoundFileReader() = default;

bool SoundFileReader::Open(const std::string& path, std::string& error)
{
  SF_INFO info{};
  mPath = path;
  mFile->handle = OpenSoundFile(path, SFM_READ, &info);
  if (mFile->handle == nullptr)
  {
    error = "cannot read '" + path + "': " + sf_strerror(nullptr);
    return false;
  }
  if (info.channels < 1 || info.frames < 1 || info.samplerate < 1)
  {
    error = "'" + path + "' holds no audio";
    return false;
  }
  mSampleRate = info.samplerate;
  mChannels = info.channels;
  mFrames = static_cast<std::uint64_t>(info.frames);
  mDone = 0;
  // libsndfile reads a truncated WAV file up to its end; the header tells
  // what was meant to be there.
  const std::uint64_t declared = DeclaredWavFrames(path);
  // Records the declared count only when it exceeds what libsndfile found, so 0 means complete or
  // unknown.
  mDeclaredFrames = declared > mFrames ? declared : 0;
  return true;
}

bool SoundFileReader::Read(double* const* channels, int frames, std::string& error)
{
  const std::uint64_t left = mFrames - mDone;
  // Clamped to the frames left, so reading past the end returns true having filled nothing.
  const auto n = static_cast<int>(left < static_cast<std::uint64_t>(frames) ? left : frames);
  const auto needed = static_cast<std::size_t>(n) * static_cast<std::size_t>(mChannels);
  if (mInterleaved.size() < needed) mInterleaved.resize(needed);
  sf_count_t got = 0;
  // Loops because one sf_readf_double call may deliver fewer frames than asked; a zero or negative
  // result ends the loop and is reported as an early end.
  while (got < n)
  {
    const sf_count_t r = sf_readf_double(mFile->handle, mInterleaved.data() + got * mChannels,
                                         static_cast<sf_count_t>(n) - got);
    if (r <= 0) break;
    got += r;
  }
  if (got < n)
  {
    error = "'" + mPath + "' ends early: read " +
            std::to_string(mDone + static_cast<std::uint64_t>(got)) + " of " +
            std::to_string(mFrames) + " frames";
    return false;
  }
  for (int c = 0; c < mChannels; ++c)
  {
    double* target = channels[c];
    for (int f = 0; f < n; ++f)
      target[f] = mInterleaved[static_cast<std::size_t>(f * mChannels + c)];
  }
  mDone += static_cast<std::uint64_t>(n);
  return true;
}

// --- WavWriter

struct WavWriter::File
{
  SNDFILE* handle = nullptr;
  ~File()
  {
    if (handle != nullptr) sf_close(handle);
  }
};

WavWriter::WavWriter() : mFile(new File) {}
WavWriter::~WavWriter() = default;

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, OutputFormat format,
                     std::string& error)
{
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  switch (format)
  {
  case OutputFormat::Float32:
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    break;
  case OutputFormat::Float64:
    info.format = SF_FORMAT_WAV | SF_FORMAT_DOUBLE;
    break;
  case OutputFormat::Pcm24:
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    break;
  }
  mPath = path;
  mChannels = channels;
  mFile->handle = OpenSoundFile(path, SFM_WRITE, &info);
  if (mFile->handle == nullptr)
  {
    error = "cannot write '" + path + "': " + sf_strerror(nullptr);
    return false;
  }
  // Turns on libsndfile's clipping so out-of-range values written as 24-bit integers saturate.
  sf_command(mFile->handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  return true;
}

bool WavWriter::Write(const double* const* channels, int frames, std::string& error)
{
  if (frames <= 0) return true;
  const auto needed = static_cast<std::size_t>(frames) * static_cast<std::size_t>(mChannels);
  if (mInterleaved.size() < needed) mInterleaved.resize(needed);
  for (int c = 0; c < mChannels; ++c)
  {
    const double* source = channels[c];
    for (int f = 0; f < frames; ++f)
      mInterleaved[static_cast<std::size_t>(f * mChannels + c)] = source[f];
  }
  if (sf_writef_double(mFile->handle, mInterleaved.data(), frames) != frames)
  {
    error = "cannot write '" + mPath + "': " + sf_strerror(mFile->handle);
    return false;
  }
  return true;
}

bool WavWriter::Finish(std::string& error)
{
  SNDFILE* handle = mFile->handle;
  // Detaches the handle before closing so the File destructor does not close it again. A second
  // Finish, or one without a successful Open, reports an error.
  mFile->handle = nullptr;
  if (handle == nullptr || sf_close(handle) != 0)
  {
    error = "cannot finish '" + mPath + "'";
    return false;
  }
  return true;
}

bool RemoveFile(const std::string& path)
{
#if defined(_WIN32)
  const std::wstring wide = WidenUtf8(path);
  return !wide.empty() && _wremove(wide.c_str()) == 0;
#else
  return std::remove(path.c_str()) == 0;
#endif
}

// --- whole files

bool ReadSoundFile(const std::string& path, AudioBuffer& out, std::string& error)
{
  SoundFileReader reader;
  if (!reader.Open(path, error)) return false;
  out.sampleRate = reader.SampleRate();
  out.Resize(reader.ChannelCount(), static_cast<std::size_t>(reader.FrameCount()));
  std::vector<double*> pointers(static_cast<std::size_t>(reader.ChannelCount()));
  for (std::size_t done = 0; done < out.FrameCount(); done += kChunkFrames)
  {
    for (std::size_t c = 0; c < pointers.size(); ++c)
      pointers[c] = out.channels[c].data() + done;
    // The last piece is shorter: 10000 frames are read as 4096, 4096 and 1808.
    const auto n = static_cast<int>(std::min<std::size_t>(kChunkFrames, out.FrameCount() - done));
    if (!reader.Read(pointers.data(), n, error)) return false;
  }
  return true;
}

bool WriteWavFile(const std::string& path, const AudioBuffer& audio, OutputFormat format,
                  std::string& error)
{
  WavWriter writer;
  if (!writer.Open(path, audio.sampleRate, audio.ChannelCount(), format, error)) return false;
  std::vector<const double*> pointers(static_cast<std::size_t>(audio.ChannelCount()));
  for (std::size_t done = 0; done < audio.FrameCount(); done += kChunkFrames)
  {
    for (std::size_t c = 0; c < pointers.size(); ++c)
      pointers[c] = audio.channels[c].data() + done;
    // An empty buffer skips the loop and goes straight to Finish.
    const auto n = static_cast<int>(std::min<std::size_t>(kChunkFrames, audio.FrameCount() - done));
    if (!writer.Write(pointers.data(), n, error)) return false;
  }
  return writer.Finish(error);
}

} // namespace qvrender
