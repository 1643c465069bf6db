#pragma once
// IControl: a rectangular element of the editor that paints itself into the
// surface's draw bitmap and may be bound to one parameter of the plug-in
// object. The value is kept normalised to 0 .. 1.
//
// Threads: painting and every input handler run on the user-interface thread.
// The parameter-change path (IGraphics::SetControlsFromParam,
// GrayControlsOfParam, MarkAllControlsDirty) may run on the host's audio
// thread under the plug-in's lock while the editor paints, so the value, the
// default value, the dirty, redraw, hidden and grayed flags and the blend
// weight are atomics. Everything else is set up before the editor is shared.

#include "IBitmapStrip.h"
#include "IChannelBlend.h"
#include "IMouseState.h"
#include "IRECT.h"
#include "IText.h"
#include "GuiKey.h"
#include "WDL_TypedBuf.h"

#include <atomic>

class IGraphics;
class IParam;
class IPlugBase;

class IControl
{
public:
  // A further parameter whose value the control shows (bound by the control
  // library's operations).
  struct AuxParam
  {
    double mValue = 0.0;
    int mParamIdx = -1;
  };

  IControl(IPlugBase* plug, const IRECT& rect, int paramIdx = -1,
           IChannelBlend blend = IChannelBlend());
  virtual ~IControl();
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Input handlers, called by the surface's dispatch on the UI thread.
  virtual void HandleMouseDown(int x, int y, IMouseState* pMod);
  virtual void HandleMouseUp(int x, int y, IMouseState* pMod) {}
  virtual void HandleMouseDrag(int x, int y, int dX, int dY, IMouseState* pMod) {}
  virtual void HandleDoubleClick(int x, int y, IMouseState* pMod);
  virtual void HandleWheel(int x, int y, IMouseState* pMod, int notches) {}
  virtual bool HandleKeyDown(int x, int y, GuiKey key) { return false; }
  virtual void HandleMouseHover(int x, int y, IMouseState* pMod) {}
  virtual void HandleMouseLeave() {}

  // Paints into the surface's draw bitmap (UI thread).
  virtual bool Paint(IGraphics& graphics) = 0;

  // A value from the plug-in object or the host: shown, never pushed back.
  // Any thread, under the plug-in's lock. A NaN is ignored.
  virtual void SetValueFromParam(double normalized);
  // Text typed into an entry that was opened without a parameter.
  virtual void AcceptEnteredText(const char* text) {}
  virtual void SetHidden(bool hide);
  virtual void SetGrayed(bool gray);
  virtual bool HitTest(int x, int y) { return mTargetRECT.Contains(x, y); }
  // Clamps the value to the clamp bounds and marks the control dirty, so the
  // next paint redraws it. Any thread (only atomics are touched).
  virtual void MarkDirty();
  // Commits an edit made in this control (UI thread): MarkDirty, then sends
  // the value to the plug-in object (IPlugBase::SetParameterFromGUI) and
  // updates the linked value and name displays. A control without a
  // parameter, or a value that is not a number, is only marked dirty.
  void CommitEdit();
  // MarkDirty() or, with commit, CommitEdit(): the form the Windows window
  // layer still calls.
  void MarkDirty(bool commit) { commit ? CommitEdit() : MarkDirty(); }
  virtual void MarkClean();
  virtual bool NeedsRepaint() const { return mDirty.load(std::memory_order_acquire); }
  virtual void IdleTick() {}
  virtual void SetAuxValueFromParam(int auxIdx, double normalized);
  virtual void MoveTo(int x, int y);
  // The whole area the control paints into: the draw rectangle, plus any text
  // it draws outside it. Dirty collection and painting use this area.
  virtual IRECT GetRepaintRECT() const { return mRECT; }

  // A value typed or chosen in a prompt: set and committed when it changed. A
  // NaN is ignored. Returns whether the value changed.
  bool SetValueFromEntry(double normalized);
  // Asks the surface for a value prompt over the control.
  void PromptForValue();
  // Prompts over a rectangle the caller chooses (PromptForValue derives one
  // from the control): nothing without a parameter or while prompting is
  // disabled, or for a null rectangle.
  void PromptForValueIn(const IRECT* rect);
  int FindAuxParam(int paramIdx) const;
  // Binds a further parameter: appends the entry {0.0, paramIdx} (nothing
  // when the list cannot grow).
  void BindAuxParam(int paramIdx);
  // The entry at auxIdx for reading and writing, or null outside the list.
  AuxParam* AuxParamAt(int auxIdx);
  // Sends every entry's value to the plug-in object, in list order.
  void SendAuxParamsToPlug();

  IPlugBase* GetPlug() const { return mPlug; }
  int ParamIdx() const { return mParamIdx; }
  // The bound parameter, or null.
  IParam* GetParam() const;
  const IRECT& GetRECT() const { return mRECT; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetRECT(const IRECT& r) { mTargetRECT = r; }

  double GetValue() const { return mValue.load(std::memory_order_acquire); }
  // Sets the value without marking or committing (set-up and handlers).
  void SetValue(double v) { mValue.store(v, std::memory_order_release); }
  double GetDefaultValue() const { return mDefaultValue.load(std::memory_order_acquire); }
  void SetDefaultValue(double v) { mDefaultValue.store(v, std::memory_order_release); }
  void Clamp(double lo, double hi)
  {
    mClampLo = lo;
    mClampHi = hi;
  }
  double ClampLo() const { return mClampLo; }
  double ClampHi() const { return mClampHi; }

  bool IsHidden() const { return mHidden.load(std::memory_order_acquire); }
  bool IsGrayed() const { return mGrayed.load(std::memory_order_acquire); }
  bool GetRedraw() const { return mRedraw.load(std::memory_order_acquire); }
  void SetRedraw() { mRedraw.store(true, std::memory_order_release); }
  // The blend as it stands (its weight follows hidden and grayed).
  IChannelBlend GetBlend() const
  {
    return IChannelBlend(mBlendMethod, mBlendWeight.load(std::memory_order_acquire));
  }

  bool IsPromptDisabled() const { return mDisablePrompt; }
  void DisablePrompt(bool disable) { mDisablePrompt = disable; }
  bool GetDblAsSingleClick() const { return mDblAsSingleClick; }
  void SetDblAsSingleClick(bool on) { mDblAsSingleClick = on; }
  bool GetHoverWhenGrayed() const { return mHoverWhenGrayed; }
  void SetHoverWhenGrayed(bool on) { mHoverWhenGrayed = on; }

  IText& GetText() { return mText; }
  const IText& GetText() const { return mText; }
  int GetTextEntryLength() const { return mTextEntryLength; }
  void SetTextEntryLength(int length) { mTextEntryLength = length; }

  // Linked text controls showing the bound parameter's value text and name
  // (not owned).
  void SetValueDisplayControl(IControl* c) { mValDisplayControl = c; }
  void SetNameDisplayControl(IControl* c) { mNameDisplayControl = c; }

  const char* GetTooltip() const { return mTooltip; }
  void SetTooltip(const char* text) { mTooltip = text; }

  int NAuxParams() const { return mAuxParams.GetSize(); }
  WDL_TypedBuf<AuxParam>& AuxParams() { return mAuxParams; }

protected:
  // Clamps the value and marks the control dirty; the clamped value.
  double ClampValueAndMarkDirty();
  // Sets the value from the plug-in side: marks dirty and asks for one more
  // repaint. The redraw request goes first, so that a paint finishing on the
  // UI thread in between cannot swallow the change.
  void ShowNewValue(double v);

  int mTextEntryLength = 7;
  IText mText;
  IPlugBase* mPlug;
  IRECT mRECT;
  IRECT mTargetRECT;
  int mParamIdx;
  WDL_TypedBuf<AuxParam> mAuxParams;
  std::atomic<double> mValue{0.0};
  std::atomic<double> mDefaultValue{-1.0};
  double mClampLo = 0.0;
  double mClampHi = 1.0;
  std::atomic<bool> mDirty{true};
  std::atomic<bool> mHidden{false};
  std::atomic<bool> mGrayed{false};
  std::atomic<bool> mRedraw{false};
  bool mDisablePrompt = true;
  bool mDblAsSingleClick = false;
  bool mHoverWhenGrayed = false;
  int mBlendMethod;
  std::atomic<float> mBlendWeight;
  IControl* mValDisplayControl = nullptr;
  IControl* mNameDisplayControl = nullptr;
  const char* mTooltip = nullptr;
};
