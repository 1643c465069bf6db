#pragma once
// RecordingGraphics: a window-less editor surface for core tests that
// records the calls the plug-in object makes into it and counts its own
// destruction.

#include "IGraphicsHeadless.h"

#include <vector>

class RecordingGraphics : public IGraphicsHeadless
{
public:
  struct ValuePush
  {
    int mParamIdx;
    double mValue;
    bool mNormalized;
  };

  explicit RecordingGraphics(IPlugBase* plug, int* destroyed = nullptr)
      : IGraphicsHeadless(plug, 100, 50, 0), mDestroyed(destroyed)
  {
  }
  ~RecordingGraphics() override
  {
    if (mDestroyed) ++*mDestroyed;
  }

  void SetControlsFromParam(int paramIdx, double value, bool normalized) override
  {
    mPushes.push_back({paramIdx, value, normalized});
    IGraphicsHeadless::SetControlsFromParam(paramIdx, value, normalized);
  }
  void CreateDrawBitmaps() override
  {
    ++mCreateDrawBitmaps;
    IGraphicsHeadless::CreateDrawBitmaps();
  }

  std::vector<ValuePush> mPushes;
  int mCreateDrawBitmaps = 0;
  int* mDestroyed;
};
