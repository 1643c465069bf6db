// CPluginView: base of an editor view. Keeps the view rectangle, the parent
// window it was attached to and the host's frame (one counted reference,
// dropped by setFrame(nullptr) or on destruction). Derived views override the
// platform-dependent calls. All calls come on the host's user-interface thread.
#pragma once

#include "vst3abi/view.h"
#include "vst3kit/fobject.h"

namespace Steinberg
{

class CPluginView : public FObject, public IPlugView
{
public:
  explicit CPluginView(const ViewRect* rect = nullptr);
  ~CPluginView() override;

  // FUnknown: answers FUnknown and IPlugView.
  tresult QV_VSTCALL queryInterface(const TUID _iid, void** obj) override;
  uint32 QV_VSTCALL addRef() override { return AddReference(); }
  uint32 QV_VSTCALL release() override { return ReleaseReference(); }

  // IPlugView
  tresult QV_VSTCALL isPlatformTypeSupported(FIDString type) override;
  tresult QV_VSTCALL attached(void* parent, FIDString type) override;
  tresult QV_VSTCALL removed() override;
  tresult QV_VSTCALL onWheel(float distance) override;
  tresult QV_VSTCALL onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
  tresult QV_VSTCALL onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
  tresult QV_VSTCALL getSize(ViewRect* size) override;
  tresult QV_VSTCALL onSize(ViewRect* newSize) override;
  tresult QV_VSTCALL onFocus(TBool state) override;
  tresult QV_VSTCALL setFrame(IPlugFrame* frame) override;
  tresult QV_VSTCALL canResize() override;
  tresult QV_VSTCALL checkSizeConstraint(ViewRect* rect) override;

  const ViewRect& getRect() const { return mRect; }
  void setRect(const ViewRect& rect) { mRect = rect; }
  void* getSystemWindow() const { return mSystemWindow; }
  IPlugFrame* getFrame() const { return mPlugFrame; }

private:
  ViewRect mRect{0, 0, 0, 0};
  void* mSystemWindow = nullptr;
  IPlugFrame* mPlugFrame = nullptr;
};

} // namespace Steinberg
