// Which addresses the window layers' LaunchUrl may hand to the system.
#include "OpenableAddress.h"

#include <gtest/gtest.h>

// Openable addresses are http and https in any letter case, and mailto, each with something after
// the scheme. Bare schemes, other schemes, schemes with a prefix, leading spaces, paths, the empty
// string and null are all refused.
TEST(OpenableAddress, OnlyWebAndMailAddresses)
{
  struct Case
  {
    const char* url;
    bool openable;
  } cases[] = {
      {"http://quabel.example/", true},
      {"https://quabel.example/x?y=1", true},
      {"HTTPS://QUABEL.EXAMPLE", true},
      {"mailto:support@quabel.example", true},
      {"http://", false},
      {"mailto:", false},
      {"/bin/sh", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"myhttp://x", false},
      {" http://x", false},
      {"", false},
      {"C:\\Windows\\notepad.exe", false},
      {"smb://server/share", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsOpenableAddress(c.url), c.openable) << c.url;
  EXPECT_FALSE(IsOpenableAddress(nullptr));
}
