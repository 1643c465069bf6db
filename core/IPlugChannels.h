#pragma once
// The per-channel records of the plug-in object. Each record knows whether
// the host connected its channel and points its slot in the object's
// data-pointer array at the buffer processing uses: a host buffer, or its
// own scratch (for an unconnected channel, or 32-bit host data converted to
// double). Audio thread, under the plug-in's lock, or set-up.

#include "WDL_String.h"
#include "WDL_TypedBuf.h"

struct InputChannelRecord
{
  explicit InputChannelRecord(double** dataSlot) : mDataSlot(dataSlot) {}

  bool mConnected = false;
  double** mDataSlot;                  // entry in the input data-pointer array
  WDL_TypedBuf<double> mScratch{4096}; // block-size samples once sized
  WDL_String mLabel;                   // LabelInputChannel; the core does not read it
};

struct OutputChannelRecord
{
  explicit OutputChannelRecord(double** dataSlot) : mDataSlot(dataSlot) {}

  bool mConnected = false;
  double** mDataSlot;          // entry in the output data-pointer array
  float* mFloatDest = nullptr; // host's 32-bit buffer after float binding
  WDL_TypedBuf<double> mScratch{4096};
  WDL_String mLabel; // LabelOutputChannel; the core does not read it
};
