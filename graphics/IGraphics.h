#pragma once
// IGraphics: the platform-neutral editor surface of a plug-in. It owns the
// controls (the background at index 0), an off-screen draw bitmap they paint
// into and a temporary bitmap; it loads bitmap strips through the process-wide
// bitmap cache, draws text through the process-wide font cache, collects and
// paints the controls that need it, dispatches mouse, wheel and key events
// and runs value prompts. A platform class (Windows, macOS, the headless
// surface) implements the pure virtual operations. It is the editor surface
// (IEditorSurface) the plug-in object owns and pushes parameter values into.
//
// Threads: everything runs on the host's user-interface thread, except
// SetControlsFromParam, GrayControlsOfParam and MarkAllControlsDirty, which
// the plug-in object may call from its audio thread under its own lock; they
// only touch the controls' atomic fields.

#include "IBitmapStrip.h"
#include "IChannelBlend.h"
#include "IColor.h"
#include "IMouseState.h"
#include "IPopupMenu.h"
#include "IRECT.h"
#include "IText.h"
#include "GuiKey.h"
#include "IEditorSurface.h"
#include "WDL_Mutex.h"
#include "WDL_PtrList.h"
#include "WDL_String.h"

#include <atomic>
#include <cstdint>

class IControl;
class IParam;
class IPlugBase;
class LICE_IBitmap;
class LICE_CachedFont;
class LICE_MemBitmap;
class LICE_SysBitmap;

constexpr int kDefaultFPS = 25;

class IGraphics : public IEditorSurface
{
public:
  IGraphics(IPlugBase* plug, int width, int height, int frameRate = 0);
  // The platform part closes its view first; the base deletes the key
  // catcher, the controls and both bitmaps. The caches are not touched.
  ~IGraphics() override;
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // ---- Platform operations, in slot order --------------------------------
  // Copies that rectangle of the draw bitmap to the screen; called at the end
  // of every paint.
  virtual bool BlitToWindow(const IRECT& rect) = 0;
  // Measures text and re-anchors rect to it (see PaintText).
  virtual bool ComputeTextRect(IText& text, const char* str, IRECT& rect);
  // Closes an open text entry without applying it.
  virtual void CancelTextEntry() = 0;
  // Replaces the editor size: drops the input state, deletes the controls,
  // recreates the draw bitmaps and asks the host to resize its frame.
  virtual void ResizeEditor(int width, int height);
  virtual bool IsViewOpen() { return NativeView() != nullptr; }
  virtual const char* GraphicsApiName() { return ""; }
  virtual int MessageDialog(const char* text, const char* caption, int type) = 0;
  // Shows the menu at rect; returns the (sub)menu whose item was chosen, with
  // its chosen index set, or null.
  virtual IPopupMenu* RunPopupMenu(IPopupMenu& menu, const IRECT& rect) = 0;
  // Opens an in-place text field over rect; its result comes back through
  // ApplyEnteredText (with a parameter) or the control's AcceptEnteredText.
  virtual void OpenTextEntry(IControl* control, const IText& text, const IRECT& rect,
                             const char* initialText, IParam* param) = 0;
  virtual void HostProgramPath(WDL_String& out) = 0;
  virtual void PluginFolderPath(WDL_String& out) = 0;
  virtual void DesktopFolderPath(WDL_String& out) = 0;
  virtual void AppDataFolderPath(WDL_String& out, bool allUsers) = 0;
  virtual void UserContentFolderPath(WDL_String& out) = 0;
  virtual void ChooseFileDialog(WDL_String& file, int action, WDL_String& folder,
                                const char* extensions) = 0;
  virtual bool ChooseColorDialog(IColor& color, const char* prompt) = 0;
  virtual bool LaunchUrl(const char* url, const char* caption, const char* confirmText,
                         const char* errorText) = 0;
  virtual void* OpenView(void* parent) = 0;
  virtual void* OpenCarbonView(void* parent, void* a, void* b, void* c) { return nullptr; }
  virtual void AttachToHostWindow(void* hostWindow) {}
  virtual void DetachFromHostWindow() {}
  void CloseView() override = 0;
  virtual void* NativeView() = 0;
  virtual bool ReadClipboardText(WDL_String& out) = 0;
  virtual void HideCursor() {}
  virtual void RevealCursor() {}
  virtual void RefreshTooltips() = 0;
  // Loads a PNG image by resource id (Windows) or file name; null on failure.
  virtual LICE_IBitmap* LoadPlatformBitmap(int resourceId, const char* fileName) = 0;

  // ---- Calls the plug-in object makes (IEditorSurface) -------------------
  // Hands a parameter's value to every control bound to it, and to every
  // auxiliary entry bound to it. Any thread, under the plug-in's lock.
  void SetControlsFromParam(int paramIdx, double value, bool normalized) override;
  // Creates the draw bitmap (width x height) and an empty temporary bitmap.
  void CreateDrawBitmaps() override;
  // Marks every control dirty. Any thread, under the plug-in's lock.
  void MarkAllControlsDirty() override;
  // Grays or ungrays every control bound to the parameter. Any thread, under
  // the plug-in's lock.
  void GrayControlsOfParam(int paramIdx, bool gray) override;

  // ---- Controls ------------------------------------------------------------
  // The list changes (add, insert, delete, and so a resize) under the
  // plug-in's lock: the audio thread walks the same list under it to set
  // control values, and must never meet a freed control.
  // Loads a one-frame strip and inserts an overwriting bitmap control of its
  // size at index 0.
  void AddBackground(int resourceId, const char* fileName);
  // Appends a control (the surface owns it); returns its index.
  int AddControl(IControl* control);
  // Deletes every control, from the last to the first.
  void DeleteAllControls();
  int NControls() const { return mControls.GetSize(); }
  // The control at index, or null outside the list.
  IControl* GetControl(int index) const { return mControls.Get(index); }
  // Receives the keys that no control takes. The surface deletes the one it
  // holds when it is destroyed; one that is replaced is not deleted and goes
  // back to the caller.
  void SetKeyCatcher(IControl* catcher);
  void SetFallbackKeyControl(IControl* control) { SetKeyCatcher(control); }
  IControl* GetKeyCatcher() const { return mKeyCatcher; }

  // ---- Control-list operations of the control library ---------------------
  // Inserts an IPanelControl of the colour over the whole editor at index 0
  // (the controls move up by one). Defined with the control library
  // (qv_controls), which a caller links. A null colour adds nothing.
  void AddPanelBackground(const IColor* color);
  // IControl::SetHidden on every control bound to the parameter.
  void HideControlsOfParam(int paramIdx, bool hide);
  // Sets the clamp bounds of every control bound to the parameter; plain
  // bounds (normalized false) are normalised by the parameter first, and do
  // nothing for a parameter that does not exist. Values change at the
  // controls' next MarkDirty.
  void ClampControlsOfParam(int paramIdx, double lo, double hi, bool normalized);
  // IControl::SetValueFromParam on the control at index; nothing outside the
  // list.
  void SetControlValueAt(int controlIdx, double normalized);
  // Points each bound control's tooltip at its parameter's name.
  void CopyParamNamesToTooltips();
  // IControl::SetValueFromEntry on every control bound to the parameter; the
  // pushes form one edit gesture for the host.
  void SetControlsFromEntry(int paramIdx, double normalized);
  // Chooses the painting rule and marks every control dirty (without
  // pushing), so that clamp bounds set meanwhile take effect.
  void SetStrictPainting(bool strict);
  bool GetStrictPainting() const { return mStrict; }
  // IControl::IdleTick on every control, in list order.
  void IdleControls();

  // ---- Bitmap strips made at run time ----------------------------------------
  // A copy of the whole image scaled to width x height (bilinear), with the
  // source's frame count and layout; kept in the bitmap cache under id -1. A
  // missing image or a size outside 1 .. 32767 gives a strip without image
  // and no cache record.
  IBitmapStrip MakeScaledBitmap(const IBitmapStrip* src, int width, int height);
  // A copy of the part r of the image (transparent where r reaches past it),
  // with the source's frame count, frames stacked; kept under id -1, with the
  // same refusals as above.
  IBitmapStrip MakeCroppedBitmap(const IBitmapStrip* src, const IRECT* r);
  // Deletes a strip made at run time and its cache record. Images loaded from
  // resources are shared by every editor and are never released.
  void ReleaseBitmapStrip(const IBitmapStrip* strip);
  // The pixel memory of the draw bitmap (null before CreateDrawBitmaps).
  std::uint32_t* DrawBitmapPixels();

  // ---- Painting primitives -----------------------------------------------------
  // All draw into the draw bitmap, clipped to the paint rect like every blit,
  // map the blend as blits do (null: alpha copy at weight 1) and return true.
  // A null colour or strip draws nothing. Coordinates of any size are safe:
  // what lies inside the paint rect is drawn. Geometry (lice_shapes.h): pixel
  // centres at whole coordinates; angle 0 points up, growing clockwise.
  //
  // The whole strip image turned by angle (radians) about (cx, cy + offsetY):
  // drawn into the rectangle of its size centred on (cx, cy).
  bool PaintRotatedBitmap(const IBitmapStrip* strip, int cx, int cy, double angle, int offsetY,
                          const IChannelBlend* blend);
  // base, then mask (added) and top turned by angle (degrees) over it, drawn
  // with its top-left corner at (x, y).
  bool PaintRotatedMask(const IBitmapStrip* base, const IBitmapStrip* mask, const IBitmapStrip* top,
                        int x, int y, double angle, const IChannelBlend* blend);
  bool PaintPoint(const IColor* color, float x, float y, const IChannelBlend* blend, bool aa);
  // Stores the colour into one pixel without blending; nothing outside the
  // draw bitmap.
  bool WritePixel(const IColor* color, int x, int y);
  bool PaintLine(const IColor* color, float x1, float y1, float x2, float y2,
                 const IChannelBlend* blend, bool aa);
  bool PaintArc(const IColor* color, float cx, float cy, float r, float minAngle, float maxAngle,
                const IChannelBlend* blend, bool aa);
  bool PaintCircle(const IColor* color, float cx, float cy, float r, const IChannelBlend* blend,
                   bool aa);
  bool PaintRoundRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                      int cornerRadius, bool aa);
  // The rectangle with corners rounded to the radius (clamped to half the
  // smaller side): the union of three rectangles and four circles, each pixel
  // blended once.
  bool FillRoundedRect(const IColor* color, const IRECT* rect, const IChannelBlend* blend,
                       int cornerRadius, bool aa);
  bool FillRectArea(const IColor* color, const IRECT* rect, const IChannelBlend* blend);
  bool FillDisc(const IColor* color, int cx, int cy, float r, const IChannelBlend* blend, bool aa);
  bool FillTriangleArea(const IColor* color, int x1, int y1, int x2, int y2, int x3, int y3,
                        const IChannelBlend* blend);
  bool FillConvexPolygonArea(const IColor* color, const int* xs, const int* ys, int count,
                             const IChannelBlend* blend);
  // The colour of a draw-bitmap pixel; transparent black outside it.
  IColor ReadPixel(int x, int y);
  // Opaque one-pixel lines from low to high, both ends included.
  bool PaintVerticalLine(const IColor* color, int x, int yLow, int yHigh);
  bool PaintHorizontalLine(const IColor* color, int y, int xLow, int xHigh);
  // A vertical line at the fraction (clamped to 0 .. 1) of the width from
  // the left edge; a horizontal one at the fraction of the height up from
  // the bottom edge.
  bool PaintVerticalFractionLine(const IColor* color, const IRECT* rect, float fraction);
  bool PaintHorizontalFractionLine(const IColor* color, const IRECT* rect, float fraction);
  // The part of the ray from (cx, cy) at angle (radians, 0 up, clockwise)
  // between the two radii.
  bool PaintRadialLine(const IColor* color, float cx, float cy, float angle, float innerRadius,
                       float outerRadius, const IChannelBlend* blend, bool aa);

  // ---- Parameter queries of the RTAS adapter ----------------------------------
  // The parameter of the control under (x, y) (or holding the mouse), -1 for
  // the background or none; also kept as the last clicked parameter. UI thread.
  int ParamUnderMouse(int x, int y);
  // The last clicked parameter, which is reset to -1. Any thread: the store
  // is exchanged atomically.
  int TakeLastClickedParam() { return mLastClickedParam.exchange(-1); }

  // ---- Bitmaps and drawing (called by the controls' Paint) ----------------
  // The cached image of that id, else the platform's; a frame count below 1
  // counts as 1. A missing image gives a strip with no image (which draws
  // nothing) and is not cached.
  IBitmapStrip LoadBitmapStrip(int resourceId, const char* fileName, int frameCount = 1,
                               bool sideBySide = false);
  // Blits the part of dest inside the paint rect from the image at
  // (srcX, srcY) + the same offset.
  bool BlitBitmap(const IBitmapStrip& bitmap, const IRECT& dest, int srcX, int srcY,
                  const IChannelBlend* blend = nullptr);
  // Blits frame f (clamped to 1 .. N) of the strip into dest.
  bool BlitBitmapFrame(const IBitmapStrip& bitmap, const IRECT& dest, int frame,
                       const IChannelBlend* blend = nullptr);
  // Draws text into rect (measure false) or re-anchors rect to the measured
  // text (measure true). False when no font can be had.
  bool PaintText(IText& text, const char* str, IRECT& rect, bool measure = false);
  // The style's font from the font cache, created on a miss; null when the
  // face cannot be loaded.
  LICE_CachedFont* ResolveFont(IText& text);
  bool OutlineRect(const IColor& color, const IRECT& rect);

  // ---- Painting (called by the platform layer) -----------------------------
  // Unites rect with the area of every control that needs repainting;
  // whether there was one.
  bool CollectDirtyRect(IRECT& rect);
  // Paints the controls meeting rect into the draw bitmap, marks clean what
  // was painted and blits rect to the window.
  bool PaintRect(const IRECT& rect);

  // ---- Input dispatch (called by the platform layer) -----------------------
  int FindControlAt(int x, int y, bool forHover = false);
  void HandleMouseDown(int x, int y, IMouseState* pMod);
  void HandleMouseUp(int x, int y, IMouseState* pMod);
  void HandleMouseDrag(int x, int y, IMouseState* pMod);
  bool HandleDoubleClick(int x, int y, IMouseState* pMod);
  void HandleWheel(int x, int y, IMouseState* pMod, int notches);
  bool HandleMouseHover(int x, int y, IMouseState* pMod);
  void HandleMouseLeave();
  bool HandleKeyDown(int x, int y, GuiKey key);
  void DropMouseCapture();

  // A control is about to push normalized as its parameter's new value (UI
  // thread). Inside a wheel turn, double-click or prompt result, this opens
  // the put-off edit gesture, or answers false when the value would not
  // change the parameter, and then nothing is to be pushed. True otherwise.
  static bool OpenPendingEditGesture(int paramIdx, double normalized);

  // ---- Value prompts ---------------------------------------------------------
  // A popup of the parameter's display texts, or a text field.
  void PromptParamValue(IControl* control, IParam* param, const IRECT* rect);
  // Applies text typed for a parameter; text that is not a number (or, for
  // switch-like parameters, not one of the display texts) changes nothing.
  void ApplyEnteredText(IControl* control, IParam* param, const char* text);

  // ---- State ---------------------------------------------------------------
  IPlugBase* GetPlug() const { return mPlug; }
  // The editor surface attached to plug, when it is an IGraphics; or null.
  static IGraphics* Of(const IPlugBase* plug);
  int Width() const override { return mWidth; }
  int Height() const override { return mHeight; }
  int FPS() const { return mFPS; }
  LICE_SysBitmap* GetDrawBitmap() const { return mDrawBitmap; }
  LICE_MemBitmap* GetTempBitmap() const { return mTmpBitmap; }
  const IRECT& GetPaintRect() const { return mPaintRect; }
  int GetCaptureIdx() const { return mMouseCapture; }
  int GetHoverIdx() const { return mMouseOver; }
  int GetMouseX() const { return mMouseX; }
  int GetMouseY() const { return mMouseY; }
  void HandleMouseOver(bool canHandle) { mHandleMouseOver = canHandle; }
  bool CanHandleMouseOver() const { return mHandleMouseOver; }
  void EnableTooltips(bool enable) { mEnableTooltips = enable; }
  bool TooltipsEnabled() const { return mEnableTooltips; }
  void ShowControlBounds(bool show) { mShowControlBounds = show; }
  // The parameter whose edit gesture the host has been told about, or -1.
  int GetEditGestureParam() const { return mEditGestureParam; }

protected:
  // Tells the host an edit of the control's parameter begins / ends, keeping
  // the notifications paired: at most one gesture is open at a time.
  void BeginEditGesture(int paramIdx);
  void EndEditGesture();
  // Runs a value change that is a whole gesture of its own (wheel, double
  // click, prompt result), unless a gesture on the same parameter is already
  // open. The host hears begin, value and end only when the change pushes a
  // value that differs from the parameter's: the begin waits for that push
  // (see OpenPendingEditGesture), and an end follows only a begin.
  template <class F> void AsEditGesture(int paramIdx, F&& change)
  {
    if (paramIdx < 0 || paramIdx == mEditGestureParam)
    {
      change();
      return;
    }
    // A gesture on another parameter (a press still held) stays open; this
    // change is reported as a gesture of its own beside it.
    const int outer = mEditGestureParam;
    mEditGestureParam = -1;
    {
      PendingEditGesture pending(this, paramIdx);
      change();
    }
    EndEditGesture();
    mEditGestureParam = outer;
  }
  // Marks, for the calling thread, the gesture that AsEditGesture has put off.
  class PendingEditGesture
  {
  public:
    PendingEditGesture(IGraphics* owner, int paramIdx);
    ~PendingEditGesture();
    PendingEditGesture(const PendingEditGesture&) = delete;
    PendingEditGesture& operator=(const PendingEditGesture&) = delete;

  private:
    IGraphics* mOuterOwner;
    int mOuterParam;
  };
  // The lock that guards the control list: the plug-in's own (none without a plug-in).
  WDL_Mutex* ControlListMutex() const;

  WDL_PtrList<IControl> mControls;
  IPlugBase* mPlug;
  IRECT mPaintRect;
  bool mCursorHidden = false;
  int mHiddenMousePointX = -1;
  int mHiddenMousePointY = -1;
  LICE_SysBitmap* mDrawBitmap = nullptr;
  LICE_MemBitmap* mTmpBitmap = nullptr;
  int mWidth;
  int mHeight;
  int mFPS;
  int mMouseCapture = -1;
  int mMouseOver = -1;
  int mMouseX = 0;
  int mMouseY = 0;
  std::atomic<int> mLastClickedParam{-1};
  bool mHandleMouseOver = false;
  bool mStrict = true;
  bool mEnableTooltips = false;
  bool mShowControlBounds = false;
  IControl* mKeyCatcher = nullptr;
  int mEditGestureParam = -1;
};
