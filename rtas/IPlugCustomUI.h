#pragma once
// IPlugCustomUI: the custom editor of an RTAS process. It makes a child
// window ("IPlugLocal") inside the host's native window, at the bottom of
// it and centred, and opens the plug-in's editor surface in it. The window
// class is counted per module: registered by the first editor, unregistered
// with the last (or at module unload when none is left).
//
// Errors of the window system are thrown as unsigned 32-bit codes; the
// process catches them before they reach the host library.
// User-interface thread only.

#include "EditorInterface.h"

class IGraphics;
class IPlugBase;
class IPlugProcess;

class IPlugCustomUI : public EditorInterface
{
public:
  // Takes the plug-in and its surface from the owner and registers the
  // window class (throws its error code on failure).
  explicit IPlugCustomUI(IPlugProcess* owner);
  ~IPlugCustomUI() override;

  bool RegisterWindowClass();

  bool ShowInHostWindow(void* parent, uint16_t a, uint16_t b) override;
  bool HideFromHostWindow() override;
  void RepaintArea(int left, int top, int right, int bottom) override;
  void ReportExtent(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) override;
  void SpareCommand(int32_t, int32_t, int32_t) override {}
  void SpareQuery(int32_t, int32_t, int32_t* result) override
  {
    if (result) *result = 0;
  }

  void* ParentWindow() const { return mParent; }
  void* ChildWindow() const { return mChild; }
  int VerticalOffset() const { return mVerticalOffset; }
  int ParentWidth() const { return mParentWidth; }
  bool IsEditorOpen() const { return mEditorOpen; }

  // The instance handle the group and the editors remember process-wide.
  static void RememberInstance(void* instance);
  static void* RememberedInstance();

private:
  IPlugProcess* mOwner;
  void* mInstance = nullptr;
  void* mParent = nullptr;
  void* mChild = nullptr;
  bool mClassAcquired = false;
  int mVerticalOffset = 0;
  int mParentWidth = 0;
  int mExtent[4] = {0, 0, 0, 0}; // left, top, right, bottom
  IPlugBase* mPlug = nullptr;
  IGraphics* mGraphics = nullptr;
  // Whether EditorOpened was called and EditorClosed is still due.
  bool mEditorOpen = false;

  IPlugCustomUI(const IPlugCustomUI&) = delete;
  IPlugCustomUI& operator=(const IPlugCustomUI&) = delete;
};

// The editor factory of a process.
EditorInterface* NewCustomUIEditor(IPlugProcess* owner);
