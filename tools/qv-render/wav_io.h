#pragma once
// WAV (and any other libsndfile-readable) file input and WAV output, both
// streamed block by block so that memory does not grow with the file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio_buffer.h"
#include "audio_stream.h"
#include "options.h"

namespace qvrender
{

// A sound file read block by block. A WAV file whose data chunk declares more
// frames than the file holds is truncated: it opens, delivers the frames that
// are present and says how many were declared.
class SoundFileReader : public AudioSource
{
public:
  SoundFileReader();
  ~SoundFileReader() override;

  // False with a message when the file cannot be opened or holds no audio.
  bool Open(const std::string& path, std::string& error);

  int SampleRate() const override { return mSampleRate; }
  int ChannelCount() const override { return mChannels; }
  std::uint64_t FrameCount() const override { return mFrames; }
  bool Read(double* const* channels, int frames, std::string& error) override;

  // Frames the WAV header declares, when that is more than the file holds;
  // 0 for a complete file.
  std::uint64_t DeclaredFrames() const { return mDeclaredFrames; }

private:
  struct File;
  std::unique_ptr<File> mFile;
  std::string mPath;
  int mSampleRate = 0;
  int mChannels = 0;
  std::uint64_t mFrames = 0;
  std::uint64_t mDone = 0;
  std::uint64_t mDeclaredFrames = 0;
  std::vector<double> mInterleaved;
};

// A WAV file written block by block in the given sample format. Integer
// output clips at full scale instead of wrapping around.
class WavWriter : public AudioSink
{
public:
  WavWriter();
  ~WavWriter() override;

  bool Open(const std::string& path, int sampleRate, int channels, OutputFormat format,
            std::string& error);
  bool Write(const double* const* channels, int frames, std::string& error) override;
  // Completes the header and closes the file.
  bool Finish(std::string& error);

private:
  struct File;
  std::unique_ptr<File> mFile;
  std::string mPath;
  int mChannels = 0;
  std::vector<double> mInterleaved;
};

// Frames a RIFF/WAVE file's data chunk declares (data size over frame size),
// read from its header; 0 when the file is no plain WAV file or the size is
// left open (0 or 0xFFFFFFFF, as streaming writers leave it).
std::uint64_t DeclaredWavFrames(const std::string& path);

// Deletes a file (a UTF-8 path); false when it could not.
bool RemoveFile(const std::string& path);

// Reads a whole sound file. False with a message when it cannot be opened,
// holds no frames or cannot be read completely.
bool ReadSoundFile(const std::string& path, AudioBuffer& out, std::string& error);

// Writes a whole WAV file in the given sample format. False with a message
// when the file cannot be created or written.
bool WriteWavFile(const std::string& path, const AudioBuffer& audio, OutputFormat format,
                  std::string& error);

} // namespace qvrender
