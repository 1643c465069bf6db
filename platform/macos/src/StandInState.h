#pragma once
// State shared by the stand-in sources: test controls and counters.
// Main thread only.

#include "qv_macos/StandInControl.h"

namespace qvmacos
{
struct StandInState
{
  double deviceScale = 0;
  QvStandInDrawRecord lastDraw;
  int liveColorSpaces = 0;
  int liveProviders = 0;
  int providerReleaseCallbacks = 0;
  QvStandInAlertResponder alertResponder = nullptr;
  QvStandInColorResponder colorResponder = nullptr;
  bool cursorHidden = false;
  bool cursorMoved = false;
  double cursorX = 0;
  double cursorY = 0;
};

StandInState& State();
} // namespace qvmacos
