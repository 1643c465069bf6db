#pragma once
// TransportInfo: the host's transport state as the adapters report it
// through IPlugBase::FillTimeInfo. Plain value, any thread.

struct TransportInfo
{
  double mTempo = 120.0;    // beats per minute
  double mSamplePos = 0.0;  // samples since the song start
  double mPPQPos = 0.0;     // quarter notes since the song start
  double mLastBar = 0.0;    // start of the last bar, in quarter notes
  double mCycleStart = 0.0; // quarter notes
  double mCycleEnd = 0.0;   // quarter notes
  int mNumerator = 4;
  int mDenominator = 4;
  bool mTransportIsRunning = false;
  bool mTransportLoopEnabled = false;
};
