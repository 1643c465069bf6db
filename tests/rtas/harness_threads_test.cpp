// The audio thread renders while the host's thread changes controls, the
// master bypass, the side chain and the whole state: nothing races (run it
// under ThreadSanitizer) and the output stays finite.
#include "HarnessFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

TEST_F(RtasHarness, RenderingWhileTheHostChangesControlsAndState)
{
  auto instance = harness.CreateInstance(kStereoType, 44100);
  std::vector<unsigned char> chunk;
  ASSERT_EQ(instance->SaveChunk(chunk), 0);
  std::atomic<bool> done{false};
  std::atomic<bool> finite{true};
  std::thread audio(
      [&]
      {
        std::vector<std::vector<float>> in(2, std::vector<float>(256)), out;
        for (int b = 0; b < 300; ++b)
        {
          for (int i = 0; i < 256; ++i)
            in[0][i] = in[1][i] = static_cast<float>(std::sin(0.05 * (b * 256 + i)));
          instance->Render(in, out, 256);
          for (const auto& ch : out)
            for (float s : ch)
              if (!std::isfinite(s)) finite = false;
        }
        done = true;
      });
  for (int round = 0; !done; ++round)
  {
    instance->SetControl(2 + round % kParams, round % 7);
    instance->SetMasterBypass(round % 5 == 0);
    instance->Process()->SetSideChain(round % 3 == 0);
    if (round % 4 == 0)
    {
      PutValue(chunk, 6, static_cast<double>(round % 60));
      instance->RestoreChunk(chunk);
    }
    std::vector<unsigned char> saved;
    instance->SaveChunk(saved);
  }
  audio.join();
  EXPECT_TRUE(finite);
}
