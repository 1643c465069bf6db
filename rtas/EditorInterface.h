#pragma once
// EditorInterface: the custom editor of an RTAS process as the process sees
// it: shown in and hidden from the host's native window, repainted, and
// measured. IPlugCustomUI implements it. User-interface thread only.

#include <cstdint>

class EditorInterface
{
public:
  virtual ~EditorInterface() = default;

  // Opens the editor in the host's native window (an HWND on Windows); the
  // two values are not used. false when there is no parent.
  virtual bool ShowInHostWindow(void* parent, uint16_t a, uint16_t b) = 0;
  // Closes the editor's view and destroys its child window; false when there
  // is none or the destruction failed.
  virtual bool HideFromHostWindow() = 0;
  // Asks for a repaint (of the whole editor; the rectangle is not used).
  virtual void RepaintArea(int left, int top, int right, int bottom) = 0;
  // The editor's extent: 0, 0, width, height.
  virtual void ReportExtent(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) = 0;
  // Spare operations; nothing in the framework calls them.
  virtual void SpareNotify(int32_t a, int32_t b, int32_t c, int32_t d) {}
  virtual void SpareCommand(int32_t a, int32_t b, int32_t c) = 0;
  virtual void SpareQuery(int32_t a, int32_t b, int32_t* result) = 0;
};
