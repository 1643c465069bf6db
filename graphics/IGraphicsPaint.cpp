// Dirty collection and the three painting rules.

#include "IGraphics.h"

#include "IControl.h"

#include <cstdio>

bool IGraphics::CollectDirtyRect(IRECT& rect)
{
  const IRECT editor(0, 0, mWidth, mHeight);
  bool dirty = false;
  for (int i = 0, n = mControls.GetSize(); i < n; ++i)
  {
    IControl* c = mControls.Get(i);
    if (!c->NeedsRepaint()) continue;
    const IRECT area = c->GetRepaintRECT();
    if (!editor.Intersects(area))
    {
      // Empty, or wholly outside the editor (a background whose image did
      // not load): no paint can ever reach it, so it is done with now
      // instead of making every tick find the editor dirty.
      c->MarkClean();
      continue;
    }
    rect = rect.Union(area);
    dirty = true;
  }
  return dirty;
}

bool IGraphics::PaintRect(const IRECT& rect)
{
  const int n = mControls.GetSize();
  if (!n) return true;

  if (mStrict)
  {
    // Only what rect covers is repainted, so only the controls whose area
    // meets it are marked clean; the others keep their dirty mark for the
    // next paint. A hidden control meeting rect counts as done: the controls
    // under it were repainted over its area.
    mPaintRect = rect;
    for (int i = 0; i < n; ++i)
    {
      IControl* c = mControls.Get(i);
      if (!rect.Intersects(c->GetRepaintRECT())) continue;
      if (!c->IsHidden()) c->Paint(*this);
    }
    for (int i = 0; i < n; ++i)
    {
      IControl* c = mControls.Get(i);
      if (rect.Intersects(c->GetRepaintRECT())) c->MarkClean();
    }
  }
  else
  {
    IControl* bg = mControls.Get(0);
    if (bg->NeedsRepaint())
    {
      mPaintRect = bg->GetRepaintRECT();
      for (int i = 0; i < n; ++i)
      {
        IControl* c = mControls.Get(i);
        if (i == 0 || !c->IsHidden())
        {
          c->Paint(*this);
          c->MarkClean();
        }
      }
    }
    else
    {
      for (int i = 1; i < n; ++i)
      {
        IControl* ci = mControls.Get(i);
        if (!ci->NeedsRepaint()) continue;
        mPaintRect = ci->GetRepaintRECT();
        for (int j = 0; j < n; ++j)
        {
          IControl* cj = mControls.Get(j);
          if (cj->IsHidden()) continue;
          const IRECT area = cj->GetRepaintRECT();
          if (j == i || (!area.Empty() && mPaintRect.Intersects(area))) cj->Paint(*this);
        }
        ci->MarkClean();
      }
    }
  }

  if (mShowControlBounds)
  {
    mPaintRect = IRECT(0, 0, mWidth, mHeight);
    for (int i = 1; i < n; ++i)
      OutlineRect(kControlBoundsColor, mControls.Get(i)->GetRECT());
    char str[32];
    std::snprintf(str, sizeof(str), "x: %i, y: %i", mMouseX, mMouseY);
    IText txt(20, kControlBoundsColor);
    IRECT r(mWidth - 150, mHeight - 20, mWidth, mHeight);
    PaintText(txt, str, r);
  }

  return BlitToWindow(rect);
}
