#pragma once
// IPlugVST3View: the view through which a VST3 host shows the plug-in's
// editor in a window of its own. It draws nothing itself: it opens the
// plug-in's one editor surface (IGraphics) in the host's parent window and
// closes it again, and reports the surface's size. Which window types it can
// live in, and how the surface opens in one, are the platform hooks below
// (one implementation per platform). Holds one counted reference to its
// plug-in object for its whole life. All calls come on the host's
// user-interface thread.

#include "vst3kit/pluginview.h"

class IGraphics;
class IPlugVST3;

class IPlugVST3View : public Steinberg::CPluginView
{
public:
  explicit IPlugVST3View(IPlugVST3* plug);
  ~IPlugVST3View() override;

  Steinberg::tresult QV_VSTCALL isPlatformTypeSupported(Steinberg::FIDString type) override;
  // Opens the editor surface in parent when this platform supports type;
  // kResultFalse (nothing opened, the core not told) otherwise.
  Steinberg::tresult QV_VSTCALL attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult QV_VSTCALL removed() override;
  Steinberg::tresult QV_VSTCALL getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult QV_VSTCALL onSize(Steinberg::ViewRect* newSize) override;

  IPlugVST3* GetPlug() const { return mPlug; }
  bool IsExpectingNewSize() const { return mExpectingNewSize; }
  // Set by the plug-in when it asks the host to resize this view.
  void SetExpectingNewSize(bool expecting) { mExpectingNewSize = expecting; }
  bool IsEditorOpen() const { return mEditorOpen; }

private:
  IPlugVST3* mPlug;
  bool mExpectingNewSize = false;
  bool mEditorOpen = false; // this view opened the surface in a host window
};

// ---- Platform hooks (one implementation per platform) ----

// Whether the surface can open in a parent window of that platform type
// ("HWND" on Windows, "NSView" on macOS; none on Linux).
bool IPlugVST3ViewSupportsPlatformType(Steinberg::FIDString type);
// Opens the surface in parent; false when nothing was opened.
bool IPlugVST3ViewOpenEditor(IGraphics* graphics, void* parent, Steinberg::FIDString type);
// Closes the surface's window.
void IPlugVST3ViewCloseEditor(IGraphics* graphics);
