#pragma once
// RecordingGraphics: an editor surface for core tests that records the calls
// the plug-in object makes into it, and counts its own destruction.

#include "IGraphics.h"

#include <vector>

class RecordingGraphics : public IGraphics
{
public:
  struct ValuePush
  {
    int mParamIdx;
    double mValue;
    bool mNormalized;
  };

  RecordingGraphics(IPlugBase* plug, int* destroyed = nullptr)
      : IGraphics(plug, 100, 50, 0), mDestroyed(destroyed)
  {
  }
  ~RecordingGraphics() override
  {
    if (mDestroyed) ++*mDestroyed;
  }

  void SetControlsFromParam(int paramIdx, double value, bool normalized) override
  {
    mPushes.push_back({paramIdx, value, normalized});
  }
  void CreateDrawBitmaps() override { ++mCreateDrawBitmaps; }

  std::vector<ValuePush> mPushes;
  int mCreateDrawBitmaps = 0;
  int* mDestroyed;
};
