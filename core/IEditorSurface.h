#pragma once
// IEditorSurface: what the plug-in object and the effect see of the editor
// attached to them. The editor framework's IGraphics implements it; the core
// owns the attached surface (deleting it through the virtual destructor) and
// calls it only while one is attached. The core knows no more of the editor
// than these calls.
//
// Threads: SetControlsFromParam, GrayControlsOfParam and MarkAllControlsDirty
// may run on the host's audio thread under the plug-in's lock (they only set
// the controls' atomic fields); the rest run on the user-interface thread.
class IEditorSurface
{
public:
  virtual ~IEditorSurface() = default;

  // Hands a parameter's value to every control bound to it: normalised
  // (0 .. 1) when normalized is true, otherwise in plain units.
  virtual void SetControlsFromParam(int paramIdx, double value, bool normalized) = 0;
  // Grays or ungrays every control bound to the parameter.
  virtual void GrayControlsOfParam(int paramIdx, bool gray) = 0;
  // Marks every control dirty, so the next paint redraws the whole editor.
  virtual void MarkAllControlsDirty() = 0;
  // Makes the bitmaps the controls paint into (once the surface is attached).
  virtual void CreateDrawBitmaps() = 0;
  // The editor's size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Closes the editor's window, if one is open.
  virtual void CloseView() = 0;
};
