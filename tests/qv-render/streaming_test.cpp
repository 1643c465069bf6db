// The pieces of qv-render's block-wise render: the test signal cut into any
// blocks, WAV files written and read back in blocks, the header check that
// finds a truncated WAV file, and the progress line's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "progress_line.h"
#include "test_signal.h"
#include "wav_io.h"

namespace
{

// The name is appended straight onto TempDir's result, so this relies on that path ending in a
// separator. The prefix keeps these files apart from other tests'.
std::string TempPath(const std::string& name)
{
  return ::testing::TempDir() + "qv_render_streaming_" + name;
}

TEST(QvRenderStreaming, TheTestSignalIsTheSameInAnyBlocks)
{
  const qvrender::AudioBuffer whole = qvrender::MakeTestSignal(44100, 0.3);
  // 44100 * 0.3 is 13230 frames. Sizes 1, 37 and 512 make many reads with a short last block,
  // since 13230 = 357 * 37 + 21. 100000 covers the whole signal in one read.
  for (int block : {1, 37, 512, 100000})
  {
    SCOPED_TRACE(block);
    qvrender::TestSignal signal(44100, 0.3);
    ASSERT_EQ(signal.FrameCount(), whole.FrameCount());
    std::vector<double> left(static_cast<std::size_t>(block)), right(left.size());
    double* channels[2] = {left.data(), right.data()};
    std::string error;
    for (std::size_t done = 0; done < whole.FrameCount(); done += static_cast<std::size_t>(block))
    {
      // Every read asks for a full block, even at the end. Only the first n frames, which fall
      // inside the signal, are compared.
      ASSERT_TRUE(signal.Read(channels, block, error));
      const std::size_t n =
          std::min<std::size_t>(static_cast<std::size_t>(block), whole.FrameCount() - done);
      for (std::size_t i = 0; i < n; ++i)
      {
        ASSERT_EQ(left[i], whole.channels[0][done + i]) << "frame " << done + i;
        ASSERT_EQ(right[i], whole.channels[1][done + i]) << "frame " << done + i;
      }
    }
  }
}

TEST(QvRenderStreaming, BlockWiseWritesReadBackExactly)
{
  const qvrender::AudioBuffer audio = qvrender::MakeTestSignal(48000, 0.1);
  const std::string path = TempPath("blocks.wav");
  qvrender::WavWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(path, 48000, 2, qvrender::OutputFormat::Float64, error)) << error;
  // 4800 frames go out as four writes of 1000 and a last write of 800, so Write must append across
  // calls.
  for (std::size_t done = 0; done < audio.FrameCount(); done += 1000)
  {
    const double* channels[2] = {audio.channels[0].data() + done, audio.channels[1].data() + done};
    const int n = static_cast<int>(std::min<std::size_t>(1000, audio.FrameCount() - done));
    ASSERT_TRUE(writer.Write(channels, n, error)) << error;
  }
  ASSERT_TRUE(writer.Finish(error)) << error;

  qvrender::AudioBuffer back;
  ASSERT_TRUE(qvrender::ReadSoundFile(path, back, error)) << error;
  EXPECT_EQ(back.channels, audio.channels);
  // DeclaredWavFrames reads the frame count from the header, while the reader's DeclaredFrames
  // stays 0 unless fewer frames are present than declared.
  EXPECT_EQ(qvrender::DeclaredWavFrames(path), audio.FrameCount());
  qvrender::SoundFileReader reader;
  ASSERT_TRUE(reader.Open(path, error)) << error;
  EXPECT_EQ(reader.DeclaredFrames(), 0u) << "a complete file is not truncated";
  std::remove(path.c_str());
}

TEST(QvRenderStreaming, ATruncatedWavFileDeliversWhatIsPresentAndTellsWhatWasDeclared)
{
  const qvrender::AudioBuffer audio = qvrender::MakeTestSignal(48000, 0.1); // 4800 frames
  const std::string path = TempPath("truncated.wav");
  std::string error;
  ASSERT_TRUE(qvrender::WriteWavFile(path, audio, qvrender::OutputFormat::Float64, error)) << error;
  std::vector<char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Cut 1000 frames (16 bytes each) off the end; the header still declares 4800.
  bytes.resize(bytes.size() - 1000 * 16);
  // The temporary ofstream is flushed and closed at the end of this statement, before the reader
  // opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  qvrender::SoundFileReader reader;
  ASSERT_TRUE(reader.Open(path, error)) << error;
  // FrameCount counts the frames actually present, 4800 - 1000, while the header's count is still
  // reported separately.
  EXPECT_EQ(reader.FrameCount(), 3800u);
  EXPECT_EQ(reader.DeclaredFrames(), 4800u);
  std::vector<double> left(3800), right(3800);
  double* channels[2] = {left.data(), right.data()};
  // Asking for more frames than remain still succeeds, and only the 3800 present frames are
  // compared.
  ASSERT_TRUE(reader.Read(channels, 5000, error)) << error;
  for (std::size_t i = 0; i < 3800; ++i)
    ASSERT_EQ(left[i], audio.channels[0][i]);
  std::remove(path.c_str());
}

TEST(QvRenderStreaming, DeclaredFramesNeedAPlainWavHeader)
{
  const std::string path = TempPath("odd.bin");
  struct Case
  {
    const char* what;
    std::string bytes;
  };
  // Explicit lengths are needed because these byte strings contain zero bytes, which a plain C
  // string would stop at.
  const std::string riff = std::string("RIFF\x24\x00\x00\x00WAVE", 12);
  const std::string fmt = std::string(
      "fmt \x10\x00\x00\x00\x03\x00\x02\x00\x80\xbb\x00\x00\x00\xdc\x05\x00\x08\x00\x20\x00", 24);
  // Each file must yield 0: no RIFF tag, no data chunk, a data chunk seen before the fmt chunk
  // that gives the frame size, a data size with every bit set, and an empty file.
  const Case cases[] = {
      {"not a RIFF file", "hello, this is text"},
      {"no data chunk", riff + fmt},
      {"data before fmt", riff + std::string("data\x10\x00\x00\x00", 8) + fmt},
      {"size left open", riff + fmt + std::string("data\xff\xff\xff\xff", 8)},
      {"empty", ""},
  };
  for (const Case& c : cases)
  {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(qvrender::DeclaredWavFrames(path), 0u) << c.what;
  }
  // The junk chunk declares 3 bytes but occupies 4, because RIFF pads odd-sized chunks to an even
  // length. The parser must skip the pad byte to find fmt.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << riff << std::string("junk\x03\x00\x00\x00xyz\x00", 12) << fmt
      << std::string("data\x40\x00\x00\x00", 8);
  EXPECT_EQ(qvrender::DeclaredWavFrames(path), 8u)
      << "64 bytes of 8-byte frames, after a padded chunk";
  // A file that does not exist also gives 0 rather than failing.
  EXPECT_EQ(qvrender::DeclaredWavFrames(TempPath("missing.wav")), 0u);
  std::remove(path.c_str());
}

TEST(QvRenderStreaming, ProgressTextGivesShareSpeedAndTimeLeft)
{
  // A quarter of 40 s of audio at 48 kHz done in 2 s: 5x real time, 6 s left.
  EXPECT_EQ(qvrender::ProgressLine::Text(480000, 1920000, 48000, 2.0),
            "qv-render:  25%, 5.0x real time, 6 s left");
  // All 1920000 frames in 8 s is 40 s of audio, again 5x, with nothing left. The percentage is
  // right-aligned in three places, so 25% gets a leading space.
  EXPECT_EQ(qvrender::ProgressLine::Text(1920000, 1920000, 48000, 8.0),
            "qv-render: 100%, 5.0x real time, 0 s left");
}

} // namespace
