#pragma once

// One-pole smoother for one parameter: each step moves current toward target
// by current = (1 - coefficient) * target + coefficient * current. It counts
// as moving while current differs from target (exact comparison). Plain
// record; the effect steps it on the audio thread under the plug-in's lock.
struct SmoothedValue
{
  double mCurrent = 0.0;
  double mCoefficient = 0.0;
  double mTarget = 0.0;

  bool IsMoving() const { return !(mCurrent == mTarget); }

  void Step() { mCurrent = (1.0 - mCoefficient) * mTarget + mCoefficient * mCurrent; }

  // Steps only while moving; returns whether it moved.
  bool StepIfMoving()
  {
    if (!IsMoving())
    {
      return false;
    }
    Step();
    return true;
  }
};
