#include "IPopupMenu.h"

IPopupMenu::~IPopupMenu()
{
  DeleteItems();
}

void IPopupMenu::DeleteItems()
{
  mMenuItems.Empty(true); // last to first
}

IPopupMenu::IPopupMenu(IPopupMenu&& other) noexcept
  : mPrefix(other.mPrefix), mChosenItemIdx(other.mChosenItemIdx)
{
  for (int i = 0, n = other.mMenuItems.GetSize(); i < n; ++i)
    mMenuItems.Add(other.mMenuItems.Get(i));
  other.mMenuItems.Empty(false);
  other.mChosenItemIdx = -1;
}

IPopupMenu& IPopupMenu::operator=(IPopupMenu&& other) noexcept
{
  if (this != &other)
  {
    DeleteItems();
    mPrefix = other.mPrefix;
    mChosenItemIdx = other.mChosenItemIdx;
    for (int i = 0, n = other.mMenuItems.GetSize(); i < n; ++i)
      mMenuItems.Add(other.mMenuItems.Get(i));
    other.mMenuItems.Empty(false);
    other.mChosenItemIdx = -1;
  }
  return *this;
}

void IPopupMenu::InsertItem(IPopupMenuItem* item, int index)
{
  if (!item)
    return;
  const bool added = index == -1 ? mMenuItems.Add(item) != nullptr
                                 : mMenuItems.Insert(index, item) != nullptr;
  if (!added)
    delete item; // the list could not grow: the menu still owns what it was given
}

void IPopupMenu::ItemDisplayText(int index, WDL_String& out) const
{
  const IPopupMenuItem* item = ItemAt(index);
  if (!item)
  {
    out.Set("");
    return;
  }
  static const char* const kFormats[] = {nullptr, "%1d: %s", "%02d: %s", "%03d: %s"};
  if (mPrefix >= 1 && mPrefix <= 3)
    out.SetFormatted(4096, kFormats[mPrefix], index + 1, item->mText.Get());
  else
    out.Set(item->mText.Get());
}
