/*
 * Keeps a process-wide, mutex-guarded map from type names to view factories and uses it to build
 * subviews from layout strings. A layout of the form "!Name[...]" yields the name "Name".
 * AddSubViewFromLayout looks that name up, calls the factory, frames the new view from position
 * and size, and keeps it among the subviews.
 */
#include "rtaslib/CViews.h"

#include <cstring>
#include <map>
#include <mutex>

CCustomView::~CCustomView() = default;

namespace
{
struct Registry
{
  std::mutex lock;
  std::map<std::string, CustomViewFactory> types;
};

Registry& TheRegistry()
{
  // A function-local static is built on first use, so registration works from any caller.
  static Registry registry;
  return registry;
}
} // namespace

bool ViewTypeRegistry::Register(const char* typeName, CustomViewFactory factory)
{
  if (!typeName || !*typeName || !factory) return false;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  // Registering a name a second time replaces the earlier factory.
  r.types[typeName] = factory;
  return true;
}

CustomViewFactory ViewTypeRegistry::Lookup(const char* typeName)
{
  if (!typeName) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.types.find(typeName);
  return it == r.types.end() ? nullptr : it->second;
}

void ViewTypeRegistry::Clear()
{
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  r.types.clear();
}

int ViewTypeRegistry::Count()
{
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  return static_cast<int>(r.types.size());
}

CNoResourceView::~CNoResourceView() = default;

void CNoResourceView::SetSize(int width, int height)
{
  mWidth = width;
  mHeight = height;
}

std::string CNoResourceView::LayoutTypeName(const char* layout)
{
  // "!Knob[gain]" gives "Knob". "!Knob", "![x]" and "!Knob[x" all give an empty string.
  if (!layout || layout[0] != '!') return std::string();
  const char* open = std::strchr(layout, '[');
  if (!open || open == layout + 1 || layout[std::strlen(layout) - 1] != ']') return std::string();
  return std::string(layout + 1, open);
}

CCustomView* CNoResourceView::AddSubViewFromLayout(const char* layout, int x, int y, int width,
                                                   int height)
{
  // An empty name never matches, because Register refuses empty names.
  CustomViewFactory factory = ViewTypeRegistry::Lookup(LayoutTypeName(layout).c_str());
  if (!factory) return nullptr;
  CCustomView* view = factory();
  if (!view) return nullptr;
  // The frame is ordered top, left, bottom, right: x=10, y=20, w=30, h=40 gives {20, 10, 60, 40}.
  view->SetFrame(FicRect{static_cast<int16_t>(y), static_cast<int16_t>(x),
                         static_cast<int16_t>(y + height), static_cast<int16_t>(x + width)});
  mSubViews.emplace_back(view);
  return view;
}
