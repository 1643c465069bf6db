#pragma once
// A plug-in object for the editor tests: six parameters of every kind on the
// offline adapter, which records every host notification (edit begin /
// value / end, host menu, resize requests) in call order.

#include "EffectOfflineAdapter.h"

class TestPlug : public EffectOfflineAdapter
{
public:
  enum Param
  {
    kGain = 0, // double 0 .. 100, step 1, label "%"
    kLevel,    // double -30 .. 6, step 0.1, label "dB"
    kSwitch,   // bool, "off" / "on"
    kMode,     // enum "A", "B", "C"
    kSparse,   // enum of 11 values, display texts only at 1, 5 and 10
    kNegated,  // double -10 .. 10, step 0.01, shown negated
    kNumParams
  };

  // api: the plug-in interface the editor sees (VST3 by default).
  explicit TestPlug(int api = kAPIVST3) : EffectOfflineAdapter(Description(api))
  {
    GetParam(kGain)->SetupDouble("Gain", 50.0, 0.0, 100.0, 1.0, "%");
    GetParam(kLevel)->SetupDouble("Level", 0.0, -30.0, 6.0, 0.1, "dB");
    GetParam(kSwitch)->SetupBool("Switch", false);
    IParam* mode = GetParam(kMode);
    mode->SetupEnum("Mode", 1, 3);
    mode->AddDisplayText(0, "A");
    mode->AddDisplayText(1, "B");
    mode->AddDisplayText(2, "C");
    IParam* sparse = GetParam(kSparse);
    sparse->SetupEnum("Sparse", 1, 11);
    sparse->AddDisplayText(1, "one");
    sparse->AddDisplayText(5, "five");
    sparse->AddDisplayText(10, "ten");
    IParam* neg = GetParam(kNegated);
    neg->SetupDouble("Negated", -3.5, -10.0, 10.0, 0.01);
    neg->mNegateDisplay = true;
  }

  static IPlugDescription Description(int api)
  {
    IPlugDescription d;
    d.mEffectName = "Test";
    d.mMfrName = "Maker";
    d.mVersion = 0x00010000;
    d.mUniqueID = 0x54657374;
    d.mMfrID = 0x54734d6b;
    d.mChannelIO = "1-1 2-2";
    d.mNParams = kNumParams;
    d.mNPresets = 1;
    d.mPluginApi = api;
    return d;
  }
};
