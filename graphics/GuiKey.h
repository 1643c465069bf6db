#pragma once
// GuiKey: the key codes handed to key handlers. Keys outside this table have
// no code and never reach a control.

enum GuiKey
{
  kKeySpace = 0,
  kKeyUp,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKey0,
  kKey1,
  kKey2,
  kKey3,
  kKey4,
  kKey5,
  kKey6,
  kKey7,
  kKey8,
  kKey9,
  kKeyA,
  kKeyB,
  kKeyC,
  kKeyD,
  kKeyE,
  kKeyF,
  kKeyG,
  kKeyH,
  kKeyI,
  kKeyJ,
  kKeyK,
  kKeyL,
  kKeyM,
  kKeyN,
  kKeyO,
  kKeyP,
  kKeyQ,
  kKeyR,
  kKeyS,
  kKeyT,
  kKeyU,
  kKeyV,
  kKeyW,
  kKeyX,
  kKeyY,
  kKeyZ,
  kNumGuiKeys
};

// The code of a typed character (space, digit or letter of either case), or
// -1 when the character has none. Window layers use it for character keys.
constexpr int GuiKeyFromChar(int c)
{
  if (c == ' ') return kKeySpace;
  if (c >= '0' && c <= '9') return kKey0 + (c - '0');
  if (c >= 'a' && c <= 'z') return kKeyA + (c - 'a');
  if (c >= 'A' && c <= 'Z') return kKeyA + (c - 'A');
  return -1;
}
