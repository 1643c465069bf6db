// The effect's parameter hook reaching the editor surface: graying with
// "Multiband On/Off". Built where the headless surface exists.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "QuabelVexmira.h"

#include "EditorLayout.h"
#include "IControl.h"
#include "IGraphicsHeadless.h"

namespace
{

// A control that only records what the surface tells it.
class ProbeControl : public IControl
{
public:
  // Binds the probe to parameter index paramIdx with a fixed 10 by 10 rectangle, so the surface
  // can route that parameter's graying to it.
  ProbeControl(IPlugBase* plug, int paramIdx) : IControl(plug, IRECT{0, 0, 10, 10}, paramIdx) {}
  bool Paint(IGraphics&) override { return true; }
};

TEST(QuabelVexmira, MultibandOffGraysTheLowAndHighControlsOnly)
{
  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  auto* surface = new IGraphicsHeadless(plug.get(), kEditorLayoutWidth, kEditorLayoutHeight);
  // One probe per parameter index, so every parameter's grayed state can be checked by its index.
  std::vector<IControl*> controls(kNumParams);
  for (int i = 0; i < kNumParams; ++i)
  {
    controls[i] = new ProbeControl(plug.get(), i);
    surface->AddControl(controls[i]);
  }
  plug->AttachEditorSurface(surface);

  // A host value of 0.0 turns Multiband off.
  plug->SetParameterValueFromHost(kMultiband, 0.0);
  // Only the mid band's controls, Multiband and Oversample stay ungrayed.
  const std::set<int> mid = {kMidSatDryWet, kMidSatBypass, kMidBitDryWet, kMidBitBypass,
                             kMidExcDryWet, kMidExcBypass, kMidSatGain,   kMidDcOffset,
                             kMidBits,      kMidEven,      kMidOdd,       kMidLevel,
                             kMidMute,      kMultiband,    kOversample};
  // Each index outside the set must be grayed, and each index inside it must not.
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(controls[i]->IsGrayed(), mid.count(i) == 0) << i;

  // Multiband back on must ungray every control, not only the ones it grayed.
  plug->SetParameterValueFromHost(kMultiband, 1.0);
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_FALSE(controls[i]->IsGrayed()) << i;
}

} // namespace
