/*
 * Keeps a popup menu's items as owned pointers. The builders allocate items and hand them to
 * InsertItem, which deletes any item it cannot store. The moves transfer the pointers, and the
 * destructor deletes whatever remains.
 */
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
  // Clears the source without deleting, so each item has one owner and is freed only once.
  other.mMenuItems.Empty(false);
  // -1 is the no-choice value, the same as a new menu's.
  other.mChosenItemIdx = -1;
}

IPopupMenu& IPopupMenu::operator=(IPopupMenu&& other) noexcept
{
  if (this != &other)
  {
    // Frees this menu's own items before taking the other's pointers.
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
  if (!item) return;
  const bool added =
      index == -1 ? mMenuItems.Add(item) != nullptr : mMenuItems.Insert(index, item) != nullptr;
  if (!added) delete item; // the list could not grow: the menu still owns what it was given
}

void IPopupMenu::ItemDisplayText(int index, WDL_String& out) const
{
  const IPopupMenuItem* item = ItemAt(index);
  if (!item)
  {
    out.Set("");
    return;
  }
  // Slot 0 is never read because mode 0 goes to the plain branch: mode 2 and index 4 give "05:
  // text".
  static const char* const kFormats[] = {nullptr, "%1d: %s", "%02d: %s", "%03d: %s"};
  if (mPrefix >= 1 && mPrefix <= 3)
    out.SetFormatted(4096, kFormats[mPrefix], index + 1, item->mText.Get());
  else
    out.Set(item->mText.Get());
}

IPopupMenuItem* IPopupMenu::InsertTextItem(const char* text, int index, int flags)
{
  auto* item = new IPopupMenuItem(text, flags);
  const int before = GetNumItems();
  InsertItem(item, index);
  // Compares the counts instead of returning item outright, since a failed insert has already
  // deleted it.
  return GetNumItems() > before ? item : nullptr;
}

IPopupMenuItem* IPopupMenu::InsertSubmenuItem(const char* text, int index, IPopupMenu* submenu)
{
  auto* item = new IPopupMenuItem(text, 0, submenu);
  const int before = GetNumItems();
  InsertItem(item, index);
  return GetNumItems() > before ? item : nullptr;
}

IPopupMenuItem* IPopupMenu::InsertSeparatorItem(int index)
{
  return InsertTextItem("", index, kItemSeparator);
}

bool IPopupMenu::SetItemChecked(int index, bool checked)
{
  IPopupMenuItem* item = ItemAt(index);
  if (!item) return false;
  item->SetCheckedFlag(checked);
  return true;
}

void IPopupMenu::CheckOnlyItem(int index)
{
  for (int i = 0, n = GetNumItems(); i < n; ++i)
    ItemAt(i)->SetCheckedFlag(i == index);
}

bool IPopupMenu::ItemCheckedAt(int index) const
{
  const IPopupMenuItem* item = ItemAt(index);
  return item && item->GetChecked();
}

const char* IPopupMenu::ItemTextAt(int index) const
{
  const IPopupMenuItem* item = ItemAt(index);
  return item && item->mText.Get() ? item->mText.Get() : "";
}
