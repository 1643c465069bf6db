#pragma once
// A loaded QuabelVexmira RTAS module in the harness, with the DAE stand-in
// reset to its defaults (host version 0x0A03, block size 1024).

#include "ProToolsHarness.h"

#include <cstring>
#include <vector>

#include "rtaslib/DAE.h"

#include <gtest/gtest.h>

constexpr OSType kMonoType = FicFourCC("EFN1");
constexpr OSType kStereoType = FicFourCC("EFN2");
constexpr int kParams = 43;

class RtasHarness : public ::testing::Test
{
protected:
  void SetUp() override
  {
    QvDaeHostReset();
    std::string error;
    ASSERT_TRUE(harness.Load(QV_RTAS_MODULE, error)) << error;
  }

  // The parameter values a saved chunk holds.
  static std::vector<double> ChunkValues(const std::vector<unsigned char>& chunk)
  {
    std::vector<double> v((chunk.size() - 56) / 8);
    std::memcpy(v.data(), chunk.data() + 56, v.size() * 8);
    return v;
  }
  static void PutValue(std::vector<unsigned char>& chunk, int param, double value)
  {
    std::memcpy(chunk.data() + 56 + 8 * param, &value, 8);
  }
  std::vector<double> Values(ProToolsInstance& instance)
  {
    std::vector<unsigned char> chunk;
    EXPECT_EQ(instance.SaveChunk(chunk), 0);
    return ChunkValues(chunk);
  }

  ProToolsHarness harness;
};
