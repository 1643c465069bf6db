// IPlugView: the editor view a host embeds in a window of its own, and the
// host's frame around it.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{

// Edges rather than a size: width is right minus left, so {10, 20, 810, 620} is 800 by 600.
struct ViewRect
{
  int32 left;
  int32 top;
  int32 right;
  int32 bottom;
};

// Platform types of attached(parent, type).
constexpr FIDString kPlatformTypeHWND = "HWND";
constexpr FIDString kPlatformTypeHIView = "HIView";
constexpr FIDString kPlatformTypeNSView = "NSView";
constexpr FIDString kPlatformTypeUIView = "UIView";
constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

// Declared ahead so that IPlugView::setFrame can name IPlugFrame, which is defined after it.
class IPlugFrame;

class IPlugView : public FUnknown
{
public:
  virtual tresult QV_VSTCALL isPlatformTypeSupported(FIDString type) = 0;
  // type is one of the kPlatformType strings above and tells what kind of native handle parent is;
  // isPlatformTypeSupported lets the host ask before attaching.
  virtual tresult QV_VSTCALL attached(void* parent, FIDString type) = 0;
  virtual tresult QV_VSTCALL removed() = 0;
  virtual tresult QV_VSTCALL onWheel(float distance) = 0;
  virtual tresult QV_VSTCALL onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult QV_VSTCALL onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
  // Both take a pointer to a caller-owned ViewRect, the 16-byte record with bottom at offset 12.
  virtual tresult QV_VSTCALL getSize(ViewRect* size) = 0;
  virtual tresult QV_VSTCALL onSize(ViewRect* newSize) = 0;
  virtual tresult QV_VSTCALL onFocus(TBool state) = 0;
  virtual tresult QV_VSTCALL setFrame(IPlugFrame* frame) = 0;
  virtual tresult QV_VSTCALL canResize() = 0;
  virtual tresult QV_VSTCALL checkSizeConstraint(ViewRect* rect) = 0;

  static constexpr Uid iid = MakeUid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

protected:
  ~IPlugView() = default;
};

// The host's side of the view: setFrame hands it to the view, and resizeView is the call back to
// the host.
class IPlugFrame : public FUnknown
{
public:
  // The host answers with view->onSize inside this call when the size changes.
  virtual tresult QV_VSTCALL resizeView(IPlugView* view, ViewRect* newSize) = 0;

  static constexpr Uid iid = MakeUid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

protected:
  ~IPlugFrame() = default;
};

// A separate interface that a host reaches through queryInterface on the view, so a view can
// satisfy IPlugView without it.
class IPlugViewContentScaleSupport : public FUnknown
{
public:
  virtual tresult QV_VSTCALL setContentScaleFactor(float factor) = 0;

  static constexpr Uid iid = MakeUid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

protected:
  ~IPlugViewContentScaleSupport() = default;
};

} // namespace Steinberg
