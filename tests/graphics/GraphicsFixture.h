#pragma once
// Shared pieces of the editor tests: a headless surface attached to a test
// plug-in, a probe control that records what happens to it, and strips made
// in memory.

#include "IControl.h"
#include "IGraphicsHeadless.h"
#include "TestPlug.h"
#include "lice/lice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A control that records paints and input, optionally blitting a strip frame.
class ProbeControl : public IControl
{
public:
  ProbeControl(IPlugBase* plug, const IRECT& r, int paramIdx = -1) : IControl(plug, r, paramIdx) {}

  bool Paint(IGraphics& g) override
  {
    ++paints;
    if (strip)
    {
      const IChannelBlend blend = GetBlend();
      g.BlitBitmapFrame(*strip, mRECT, frame, &blend);
    }
    return true;
  }
  void HandleMouseDown(int x, int y, IMouseState* m) override
  {
    log.push_back("down " + std::to_string(x) + " " + std::to_string(y));
    IControl::HandleMouseDown(x, y, m);
  }
  void HandleMouseUp(int x, int y, IMouseState*) override { log.push_back("up"); }
  void HandleMouseDrag(int x, int y, int dX, int dY, IMouseState*) override
  {
    log.push_back("drag " + std::to_string(dX) + " " + std::to_string(dY));
  }
  void HandleDoubleClick(int x, int y, IMouseState* m) override
  {
    log.push_back("dbl");
    IControl::HandleDoubleClick(x, y, m);
  }
  void HandleWheel(int, int, IMouseState*, int notches) override
  {
    log.push_back("wheel " + std::to_string(notches));
  }
  bool HandleKeyDown(int, int, GuiKey key) override
  {
    log.push_back("key " + std::to_string(int(key)));
    return takesKeys;
  }
  void HandleMouseHover(int, int, IMouseState*) override { log.push_back("hover"); }
  void HandleMouseLeave() override { log.push_back("leave"); }
  void AcceptEnteredText(const char* text) override { log.push_back(std::string("text ") + text); }

  int paints = 0;
  bool takesKeys = true;
  const IBitmapStrip* strip = nullptr;
  int frame = 1;
  std::vector<std::string> log;
};

// A plug-in with an attached headless surface of 200 x 100 pixels.
class GraphicsTest : public ::testing::Test
{
protected:
  explicit GraphicsTest(int api = 1) : plug(api) {}

  // Creates the surface; controls are added by the caller, then Attach().
  void SetUp() override { g = new IGraphicsHeadless(&plug, 200, 100); }
  void TearDown() override
  {
    if (plug.GetEditorSurface() != g) delete g;
  }
  void Attach()
  {
    plug.AttachEditorSurface(g);
    plug.TakeHostCallLog();
  }
  template <class C> C* Add(C* c)
  {
    g->AddControl(c);
    return c;
  }

  TestPlug plug;
  IGraphicsHeadless* g = nullptr; // owned by plug once attached
};

// A stacked strip of n frames of w x h pixels; frame f (1-based) is filled
// with the opaque grey level f.
inline std::unique_ptr<LICE_MemBitmap> MakeStripImage(int w, int h, int n)
{
  auto bm = std::make_unique<LICE_MemBitmap>(w, h * n);
  for (int f = 1; f <= n; ++f)
    LICE_FillRect(bm.get(), 0, (f - 1) * h, w, h, LICE_RGBA(f, f, f, 255), 1.0f,
                  LICE_BLIT_MODE_COPY);
  return bm;
}
