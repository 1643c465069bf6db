#pragma once
// A plug-in object for the editor tests: records every host notification
// (edit begin / value / end, host menu, resize requests) in call order.

#include "IPlugBase.h"

#include <string>
#include <vector>

class TestPlug : public IPlugBase
{
public:
  enum Param
  {
    kGain = 0,   // double 0 .. 100, step 1, label "%"
    kLevel,      // double -30 .. 6, step 0.1, label "dB"
    kSwitch,     // bool, "off" / "on"
    kMode,       // enum "A", "B", "C"
    kSparse,     // enum of 11 values, display texts only at 1, 5 and 10
    kNegated,    // double -10 .. 10, step 0.01, shown negated
    kNumParams
  };

  explicit TestPlug(int api = 1)
    : IPlugBase(kNumParams, "1-1 2-2", 1, "Test", "", "Maker", 0x00010000, 0x54657374, 0x54734d6b, 0,
                false, false, false, api)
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

  // "begin 3", "value 3 0.5", "end 3", "menu 3 10 20", "resize 10 20".
  std::vector<std::string> calls;
  int paramChanges = 0;

  std::vector<std::string> Take()
  {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
  // Begin and end notifications per parameter balance and never nest.
  bool GesturesBalanced() const
  {
    int open = -1;
    for (const std::string& c : calls)
    {
      int idx = -1;
      if (std::sscanf(c.c_str(), "begin %d", &idx) == 1)
      {
        if (open >= 0)
          return false;
        open = idx;
      }
      else if (std::sscanf(c.c_str(), "end %d", &idx) == 1)
      {
        if (open != idx)
          return false;
        open = -1;
      }
    }
    return open < 0;
  }

  void BeginInformHostOfParamChange(int idx) override { calls.push_back("begin " + std::to_string(idx)); }
  void InformHostOfParamChange(int idx, double v) override
  {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "value %d %g", idx, v);
    calls.push_back(buf);
  }
  void EndInformHostOfParamChange(int idx) override { calls.push_back("end " + std::to_string(idx)); }
  void ShowHostParamMenu(int idx, int x, int y) override
  {
    calls.push_back("menu " + std::to_string(idx) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void RequestEditorResize(int w, int h) override
  {
    calls.push_back("resize " + std::to_string(w) + " " + std::to_string(h));
  }
  void ParamValueChanged(int idx, bool restoring) override { ++paramChanges; }
  void NotifyHostPresetLoaded() override {}
  int TransportSamplePosition() override { return 0; }
  double TransportTempo() override { return 120.0; }
  void TransportTimeSignature(int* n, int* d) override { *n = 4; *d = 4; }
  void FillTimeInfo(TransportInfo*) override {}
  bool SendMidiToHost(IMidiEvent*) override { return false; }
};
