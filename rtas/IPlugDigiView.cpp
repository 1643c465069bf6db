/*
 * Passes host redraw requests to the attached editor as full repaints, and provides the factory
 * that builds this view.
 */
#include "IPlugDigiView.h"

#include "EditorInterface.h"

IPlugDigiView::~IPlugDigiView() = default;

void IPlugDigiView::RedrawRect(const FicRect& rect)
{
  if (mEditor) mEditor->RepaintArea(rect.left, rect.top, rect.right, rect.bottom);
}

CCustomView* NewDigiView()
{
  return new IPlugDigiView;
}
