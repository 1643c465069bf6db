#pragma once
// IMouseState: buttons and modifier keys travelling with every mouse event.
// A plain value; filled by the window layer on the user-interface thread.

struct IMouseState
{
  bool L = false; // left button
  bool R = false; // right button
  bool S = false; // shift
  bool C = false; // control
  bool A = false; // alt (option on macOS)

  constexpr IMouseState() = default;
  constexpr IMouseState(bool l, bool r, bool s, bool c, bool a) : L(l), R(r), S(s), C(c), A(a) {}
};
