/*
 * Drives the DAE host functions through the test controls that set what they answer and read back
 * what plug-ins sent. Version, key states and token records are held between calls until
 * QvDaeHostReset clears them, so each test resets before relying on them.
 */
#include "rtaslib/DAE.h"
#include "rtaslib/DigiExt.h"
#include "rtaslib/FicKeys.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(RtasHostLibraries, DaeAnswersWhatTheHostSetAndRecordsWhatPlugInsSend)
{
  QvDaeHostReset();
  QvDaeHostSetVersion(0x0B02);
  EXPECT_EQ(_FicGetVersion(), 0x0B02);

  unsigned char token[38] = {};
  token[0] = 0x11;
  int16_t size = 38;
  // The token's 16-bit size field sits at bytes 36 and 37; a 38-byte token is accepted, counted
  // and stored whole.
  std::memcpy(token + 36, &size, 2);
  EXPECT_EQ(_FicSDSDispatchToken(token), kFicNoErr);
  EXPECT_EQ(QvDaeHostTokenCount(), 1);
  unsigned char back[64] = {};
  EXPECT_EQ(QvDaeHostLastToken(back, sizeof back), 38);
  EXPECT_EQ(0, std::memcmp(back, token, 38));

  size = 12;
  std::memcpy(token + 36, &size, 2);
  // A size of 12 is smaller than the token's own header, so it is refused and not counted.
  EXPECT_EQ(_FicSDSDispatchToken(token), kFicParamErr) << "a token shorter than its header";
  EXPECT_EQ(_FicSDSDispatchToken(nullptr), kFicParamErr);
  EXPECT_EQ(QvDaeHostTokenCount(), 1);

  EXPECT_EQ(_FicUnRegisterDirectMIDIClient(nullptr), kFicNoErr);
  EXPECT_EQ(QvDaeHostMidiClientReleases(), 1);
  EXPECT_EQ(QvDaeHostLastMidiClient(), nullptr);

  EXPECT_EQ(_FicIsKeyDown(55), 0);
  QvDaeHostSetKeyDown(55, 1);
  EXPECT_EQ(_FicIsKeyDown(55), 1);
  // Key codes outside the table, such as -1 or 1000, answer not down.
  EXPECT_EQ(_FicIsKeyDown(-1), 0);
  EXPECT_EQ(_FicIsKeyDown(1000), 0);
  QvDaeHostReset();
  EXPECT_EQ(_FicIsKeyDown(55), 0);
}

TEST(RtasHostLibraries, DigiExtAnswersTheNativeWindowOfAHostPortOnly)
{
  int window = 0;
  // Only a port carrying kFicViewPortMagic yields its window; a zero tag or a null port gives
  // null.
  FicViewPort port{kFicViewPortMagic, &window};
  EXPECT_EQ(DigiExtNativeWindowFromPort(&port), &window);
  FicViewPort foreign{0, &window};
  EXPECT_EQ(DigiExtNativeWindowFromPort(&foreign), nullptr);
  EXPECT_EQ(DigiExtNativeWindowFromPort(nullptr), nullptr);
}

TEST(RtasHostLibraries, KeyStateQueryAnswersWhatTheHostHolds)
{
  QvDaeHostReset();
  EXPECT_FALSE(FicKeys::IsKeyDown(FicKeys::kShortcutKeyA));
  QvDaeHostSetKeyDown(FicKeys::kShortcutKeyA, 1);
  QvDaeHostSetKeyDown(FicKeys::kAltKey, 1);
  // Setting the keys by name makes the raw codes 55 and 58 read down, while 59 stays up.
  EXPECT_TRUE(FicKeys::IsKeyDown(55));
  EXPECT_TRUE(FicKeys::IsKeyDown(58));
  EXPECT_FALSE(FicKeys::IsKeyDown(59));
  QvDaeHostReset();
}
