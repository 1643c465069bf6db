// The parameter-change path runs on the audio thread (under the plug-in's
// lock) while the editor paints on its own thread. Run under the tsan preset
// this shows any data race between the two.

#include "GraphicsFixture.h"
#include "IBitmapControl.h"
#include "IKnobControl.h"

#include <atomic>
#include <thread>

namespace
{

TEST_F(GraphicsTest, ParameterChangesWhilePaintingDoNotRace)
{
  auto knobImage = MakeStripImage(16, 16, 11);
  const IBitmapStrip knobs(knobImage.get(), 16, 176, 11);
  auto switchImage = MakeStripImage(8, 8, 2);
  const IBitmapStrip switches(switchImage.get(), 8, 16, 2);
  IText text(12, IColor(255, 128, 128, 128));
  Add(new ProbeControl(&plug, IRECT(0, 0, 200, 100)));
  std::vector<IControl*> controls;
  controls.push_back(Add(new IKnobMultiControlText(&plug, 10, 10, TestPlug::kGain, knobs, text)));
  controls.push_back(Add(new IKnobMultiControlText(&plug, 60, 10, TestPlug::kLevel, knobs, text)));
  controls.push_back(Add(new ISwitchControl(&plug, 110, 10, TestPlug::kSwitch, switches)));
  controls.push_back(Add(new IBitmapControl(&plug, 130, 10, TestPlug::kMode, switches)));
  Attach();
  g->OpenView(nullptr);

  constexpr int kRounds = 2000;
  std::atomic<bool> done{false};
  std::thread audio(
      [&]
      {
        for (int i = 0; i < kRounds; ++i)
        {
          // What an adapter's process call does with a queued automation value.
          WDL_MutexLock lock(&plug.GetMutex());
          const int idx = i % 4;
          const double v = (i % 17) / 16.0;
          plug.SetParameterFromHost(idx, v);
          g->GrayControlsOfParam(TestPlug::kLevel, (i / 7) % 2 == 0);
          g->MarkAllControlsDirty();
        }
        done = true;
      });

  // The editor thread: timer ticks and a user dragging a knob.
  IMouseState left(true, false, false, false, false);
  int ticks = 0;
  while (!done || ticks < 10)
  {
    g->Tick();
    if (ticks % 5 == 0)
    {
      g->HandleMouseDown(20, 20, &left);
      g->HandleMouseDrag(20, 18, &left);
      g->HandleMouseUp(20, 18, &left);
    }
    ++ticks;
  }
  audio.join();
  g->Tick();
  g->Tick();

  // After the last change has been painted, every control is clean and holds
  // a value in range.
  for (IControl* c : controls)
  {
    EXPECT_FALSE(c->NeedsRepaint());
    EXPECT_GE(c->GetValue(), 0.0);
    EXPECT_LE(c->GetValue(), 1.0);
  }
  EXPECT_TRUE(plug.GesturesBalanced());
}

TEST_F(GraphicsTest, ResizeWhileTheAudioThreadSetsControlsDoesNotRace)
{
  auto knobImage = MakeStripImage(16, 16, 11);
  const IBitmapStrip knobs(knobImage.get(), 16, 176, 11);
  IText text(12, IColor(255, 128, 128, 128));
  const IColor panel(255, 40, 40, 40);
  auto addControls = [&]
  {
    Add(new ProbeControl(&plug, IRECT(0, 0, 200, 100)));
    Add(new IKnobMultiControlText(&plug, 10, 10, TestPlug::kGain, knobs, text));
    Add(new IKnobMultiControlText(&plug, 60, 10, TestPlug::kLevel, knobs, text));
    g->AddPanelBackground(&panel); // inserted in front of the others
  };
  addControls();
  Attach();
  g->OpenView(nullptr);

  std::atomic<bool> done{false};
  std::thread audio(
      [&]
      {
        for (int i = 0; !done.load(); ++i)
        {
          WDL_MutexLock lock(&plug.GetMutex());
          const double v = (i % 17) / 16.0;
          g->SetControlsFromParam(i % 2, v, true);
          g->MarkAllControlsDirty();
        }
      });

  // The editor thread: the editor changes size and builds its controls anew.
  for (int round = 0; round < 300; ++round)
  {
    g->ResizeEditor(200 + round % 2, 100);
    addControls();
    g->Tick();
  }
  done = true;
  audio.join();
  EXPECT_EQ(g->NControls(), 4);
}

} // namespace
