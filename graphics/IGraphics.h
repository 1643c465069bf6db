#pragma once
// IGraphics: the editor surface's interface as the plug-in core sees it.
// The plug-in object owns an attached surface, deletes it through the
// virtual destructor, and pushes parameter values into its controls.
// The editor framework extends this class to the full surface; the calls
// below are the ones the plug-in core makes. User-interface thread, except
// SetControlsFromParam, which may also run on the audio thread under the
// plug-in's lock.

class IPlugBase;

class IGraphics
{
public:
  IGraphics(IPlugBase* plug, int width, int height, int frameRate = 0)
    : mPlug(plug), mWidth(width), mHeight(height), mFPS(frameRate > 0 ? frameRate : 25)
  {
  }
  virtual ~IGraphics() = default;
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // Hands a parameter's value to every control bound to it (value normalised
  // when normalized is set, otherwise in plain units).
  virtual void SetControlsFromParam(int paramIdx, double value, bool normalized) {}
  // Creates the off-screen bitmaps the controls paint into.
  virtual void CreateDrawBitmaps() {}
  // Marks every control as needing a repaint.
  virtual void MarkAllControlsDirty() {}

  IPlugBase* GetPlug() const { return mPlug; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }

protected:
  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
};
