// Preset source texts and base64.

#include "Base64.h"
#include "PresetTestFiles.h"
#include "PresetTestPlugs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace presettest;

// Each vector encodes to its text, and decoding the text with size n returns n and restores the
// original bytes.
TEST(Base64, Rfc4648Vectors)
{
  const struct
  {
    const char* mBytes;
    const char* mText;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases)
  {
    const int n = static_cast<int>(std::strlen(c.mBytes));
    EXPECT_EQ(Base64Encode(reinterpret_cast<const uint8_t*>(c.mBytes), n), c.mText);
    // Eight bytes hold the longest vector, the six bytes of "foobar".
    uint8_t out[8] = {};
    EXPECT_EQ(Base64Decode(c.mText, out, n), n);
    EXPECT_EQ(std::memcmp(out, c.mBytes, static_cast<size_t>(n)), 0) << c.mText;
  }
  const uint8_t high[] = {0xFB, 0xFF, 0xBF};
  // These three bytes encode to the alphabet's two non-alphanumeric characters, '+' and '/'.
  EXPECT_EQ(Base64Encode(high, 3), "+/+/");
}

TEST(PresetSource, ValueTextsFollowTheKindAndStayBounded)
{
  auto plug = MakePlug(5, 1, false);
  // Parameters 0 to 4 become an enum, an int, a bool and two doubles, each printed in its own form
  // below.
  plug->GetParam(0)->SetupEnum("Mode", 2, 4);
  plug->GetParam(1)->SetupInt("Count", -7, -10, 10);
  plug->GetParam(2)->SetupBool("Off", false);
  plug->GetParam(3)->SetupDouble("Huge", 1e300, -1e301, 1e301, 1.0);
  plug->GetParam(4)->SetupDouble("NaN", 0.5, 0.0, 1.0, 0.1);
  // Assigned directly so the value is NaN; the writer prints the default 0.5 instead.
  plug->GetParam(4)->mValue = std::nan("");
  const char* names[] = {"kMode", "kCount", "kOff", "kHuge", "kNaN"};
  ScratchFolder dir;
  const std::string path = dir.File("named.inc");
  // The first line carries the name "name" and the pair count 5, followed by one name-and-value
  // line per parameter.
  ASSERT_TRUE(plug->WritePresetSourceFile(path.c_str(), names, 5));
  EXPECT_EQ(ReadText(path), "  MakePresetFromNamedParams(\"name\", 5,\n"
                            "    kMode, 2,\n"
                            "    kCount, -7,\n"
                            "    kOff, false,\n"
                            "    kHuge, 1.0000000000000001e+300,\n"
                            "    kNaN, 0.500000);\n");
  // Fewer names than parameters, or a missing one: nothing is written.
  EXPECT_FALSE(plug->WritePresetSourceFile(dir.File("short").c_str(), names, 4));
  // A null entry among the names also makes the writer refuse.
  const char* holes[] = {"a", nullptr, "c", "d", "e"};
  EXPECT_FALSE(plug->WritePresetSourceFile(dir.File("holes").c_str(), holes, 5));
  EXPECT_FALSE(plug->WritePresetSourceFile("", names, 5));
}

TEST(PresetSource, BankBlobTextEscapesNamesAndHoldsLargeStates)
{
  // 100 parameters: a state of 800 bytes, more than 765.
  auto plug = MakePlug(100, 2, false);
  // 100 parameters times 8 bytes each gives the 800-byte state.
  for (int i = 0; i < 100; ++i)
    plug->GetParam(i)->SetupDouble("v", i / 128.0, 0.0, 1.0, 0.001);
  // The name holds a quote, a backslash, a newline and a tab, which come out as \", \\, \012 and
  // \011.
  plug->AddDefaultPresets("Say \"hi\"\\\n\ttab", 1);
  ScratchFolder dir;
  const std::string path = dir.File("bank.inc");
  ASSERT_TRUE(plug->WriteBankBlobFile(path.c_str()));
  const std::string text = ReadText(path);
  EXPECT_EQ(text.rfind("MakePresetFromBlob(\"Say \\\"hi\\\"\\\\\\012\\011tab\", \"", 0), 0u)
      << text;
  const size_t start = text.find(", \"") + 3, end = text.find('"', start);
  const std::string base64 = text.substr(start, end - start);
  // 800 bytes make 267 groups of up to three, and each group gives four characters: 1068.
  EXPECT_EQ(base64.size(), 1068u);
  // The second preset is unfilled and is written with an empty blob of size 0.
  EXPECT_NE(text.find("\", 800);\nMakePresetFromBlob(\"empty\", \"\", 0);\n"), std::string::npos);

  // Decoded by the maker, the state is the same.
  auto copy = MakePlug(100, 1, false);
  // Decoding the written text at the written size reproduces all 800 bytes.
  copy->MakePresetFromBlob("copy", base64.c_str(), 800);
  ASSERT_EQ(copy->GetPreset(0)->mState.Size(), 800);
  EXPECT_EQ(std::memcmp(copy->GetPreset(0)->mState.Data(), plug->GetPreset(0)->mState.Data(), 800),
            0);
}

TEST(PresetSource, CurrentPresetBlobText)
{
  auto plug = MakePlug(1, 1, false);
  plug->GetParam(0)->SetupDouble("v", 1.0, 0.0, 2.0, 0.5);
  plug->AddDefaultPresets("One", 1);
  ScratchFolder dir;
  const std::string path = dir.File("current.inc");
  ASSERT_TRUE(plug->WriteCurrentPresetBlobFile(path.c_str()));
  // 1.0 as a little-endian double: 00 00 00 00 00 00 f0 3f.
  EXPECT_EQ(ReadText(path), "MakePresetFromBlob(\"name\", \"AAAAAAAA8D8=\", 8);\n");

  // With no presets the writer still succeeds and writes an empty blob of size 0.
  auto none = MakePlug(1, 0, false);
  ASSERT_TRUE(none->WriteCurrentPresetBlobFile(path.c_str()));
  EXPECT_EQ(ReadText(path), "MakePresetFromBlob(\"name\", \"\", 0);\n");
}
