#pragma once
// The library's views: what the host shows of a plug-in instance.
//   CCustomView      a view the plug-in draws itself; the host asks it to
//                    redraw a rectangle and sets its visible flag.
//   CNoResourceView  a container view built without a layout resource; its
//                    sub-views come from layout texts of the form
//                    "!TypeName[('NoID')]", where TypeName is looked up in
//                    the process-wide view-type registry.
// Views are made and used on the host's user-interface thread. The registry
// is filled while the plug-in group initialises and read when views are
// built; it takes a lock so that lookups from several instances are safe.

#include "rtaslib/FicTypes.h"

#include <memory>
#include <string>
#include <vector>

class CCustomView
{
public:
  CCustomView() = default;
  virtual ~CCustomView();

  // The host asks the view to redraw a rectangle of its own.
  virtual void RedrawRect(const FicRect& rect) {}

  void SetFrame(const FicRect& frame) { mFrame = frame; }
  const FicRect& GetFrame() const { return mFrame; }
  // The view flag the host and the plug-in set (shown or hidden).
  void SetVisibleFlag(bool visible) { mVisible = visible; }
  bool GetVisibleFlag() const { return mVisible; }

private:
  FicRect mFrame{0, 0, 0, 0};
  bool mVisible = true;

  CCustomView(const CCustomView&) = delete;
  CCustomView& operator=(const CCustomView&) = delete;
};

using CustomViewFactory = CCustomView* (*)();

// The process-wide view-type registry.
namespace ViewTypeRegistry
{
// Registers (or replaces) a view type; false for an empty name or no factory.
bool Register(const char* typeName, CustomViewFactory factory);
// The factory registered under typeName, or null.
CustomViewFactory Lookup(const char* typeName);
// Forgets every view type (module unload).
void Clear();
int Count();
} // namespace ViewTypeRegistry

class CNoResourceView
{
public:
  CNoResourceView() = default;
  ~CNoResourceView();

  void SetSize(int width, int height);
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }

  // Builds the sub-view a layout text describes, at (x, y) with the given
  // size, and keeps it. Null when the text does not parse or names a type
  // that is not registered; throws nothing.
  CCustomView* AddSubViewFromLayout(const char* layout, int x, int y, int width, int height);
  int NumSubViews() const { return static_cast<int>(mSubViews.size()); }
  CCustomView* SubView(int idx) const
  {
    return idx >= 0 && idx < NumSubViews() ? mSubViews[static_cast<size_t>(idx)].get() : nullptr;
  }

  // The view-type name in a layout text ("!Name[...]"), or "" when the text
  // does not have that form.
  static std::string LayoutTypeName(const char* layout);

private:
  int mWidth = 0;
  int mHeight = 0;
  std::vector<std::unique_ptr<CCustomView>> mSubViews;

  CNoResourceView(const CNoResourceView&) = delete;
  CNoResourceView& operator=(const CNoResourceView&) = delete;
};
