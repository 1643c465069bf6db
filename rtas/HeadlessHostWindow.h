#pragma once
// The native windows of the RTAS custom editor where there is no window
// system (the Linux build of the adapter, for its tests): a host window is
// a HeadlessHostWindow record the host makes, and the editor's child window
// a HeadlessChildWindow record inside it. The test hooks make the class
// registration or the child creation fail with a given error code.
// User-interface thread only.

#include <cstdint>

struct HeadlessHostWindow
{
  int clientLeft = 0;
  int clientTop = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  int children = 0;        // child windows alive in it
  uint32_t failCreate = 0; // non-zero: the next child creation fails with it
};

struct HeadlessChildWindow
{
  HeadlessHostWindow* parent;
  int x, y, width, height;
};

namespace HeadlessWindowHooks
{
// Non-zero: the next class registration fails with this code.
void FailNextClassRegistration(uint32_t code);
// Class registrations and unregistrations so far.
int ClassRegistrations();
int ClassUnregistrations();
} // namespace HeadlessWindowHooks
