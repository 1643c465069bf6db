#pragma once
// IPlugDigiView: the view the RTAS library builds for the layout text
// "!IPlugDigiView[('NoID')]" inside the process's host view. It passes the
// host's redraw requests on to the custom editor. Host user-interface
// thread only.

#include "rtaslib/CViews.h"

class EditorInterface;

class IPlugDigiView : public CCustomView
{
public:
  IPlugDigiView() = default;
  ~IPlugDigiView() override;

  // A redraw of any rectangle repaints the whole editor; nothing before an
  // editor is set.
  void RedrawRect(const FicRect& rect) override;
  virtual void SetEditor(EditorInterface* editor) { mEditor = editor; }
  EditorInterface* Editor() const { return mEditor; }

private:
  EditorInterface* mEditor = nullptr;
};

// The view-type factory registered under "IPlugDigiView".
CCustomView* NewDigiView();
constexpr const char* kDigiViewTypeName = "IPlugDigiView";
constexpr const char* kDigiViewLayout = "!IPlugDigiView[('NoID')]";
