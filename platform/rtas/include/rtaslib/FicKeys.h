#pragma once
// The library's key-state query: whether the host reports one of its keys
// held, in the host's own key numbering (Pro Tools' automation shortcut is
// the keys 55 and 59 together; 58 is its alt key). Any thread.

namespace FicKeys
{
constexpr int kShortcutKeyA = 55;
constexpr int kShortcutKeyB = 59;
constexpr int kAltKey = 58;

bool IsKeyDown(int hostKey);
} // namespace FicKeys
