#pragma once
// IPopupMenu and IPopupMenuItem: a menu handed to a window layer to run. The
// menu owns its items and deletes them with itself, so it cannot be copied
// (moving hands the items over). Submenus are not owned: whoever builds a
// menu keeps its submenus alive as long as the menu. Used on the
// user-interface thread.

#include "WDL_PtrList.h"
#include "WDL_String.h"

class IPopupMenu;

enum MenuItemFlag
{
  kItemDisabled = 1, // shown grayed, cannot be chosen
  kItemTitle = 2,    // a heading that cannot be chosen
  kItemChecked = 4,  // shown with a check mark
  kItemSeparator = 8 // a separator line; the text is ignored
};

struct IPopupMenuItem
{
  WDL_String mText;
  IPopupMenu* mSubmenu = nullptr; // not owned
  int mFlags = 0;

  IPopupMenuItem(const char* text = "", int flags = 0, IPopupMenu* submenu = nullptr)
      : mText(text ? text : ""), mSubmenu(submenu), mFlags(flags)
  {
  }

  bool GetEnabled() const { return !(mFlags & (kItemDisabled | kItemTitle | kItemSeparator)); }
  bool GetChecked() const { return (mFlags & kItemChecked) != 0; }
  bool GetIsSeparator() const { return (mFlags & kItemSeparator) != 0; }
  bool GetIsTitle() const { return (mFlags & kItemTitle) != 0; }
  // Sets or clears the check mark, keeping the other flags.
  void SetCheckedFlag(bool checked)
  {
    mFlags = checked ? (mFlags | kItemChecked) : (mFlags & ~kItemChecked);
  }
};

class IPopupMenu
{
public:
  IPopupMenu() = default;
  ~IPopupMenu();
  IPopupMenu(const IPopupMenu&) = delete;
  IPopupMenu& operator=(const IPopupMenu&) = delete;
  IPopupMenu(IPopupMenu&& other) noexcept;
  IPopupMenu& operator=(IPopupMenu&& other) noexcept;

  int GetNumItems() const { return mMenuItems.GetSize(); }

  // The item at index, or null outside the list.
  IPopupMenuItem* ItemAt(int index) const { return mMenuItems.Get(index); }

  // Takes ownership of item. Index -1 appends; any other index is clamped to
  // 0 .. count. A null item is ignored.
  void InsertItem(IPopupMenuItem* item, int index = -1);

  // Builders: each makes one item (a null text gives an empty one), inserts
  // it by the rule of InsertItem and returns it (null when the list could
  // not grow). A submenu stays owned by the caller.
  IPopupMenuItem* InsertTextItem(const char* text, int index = -1, int flags = 0);
  IPopupMenuItem* InsertSubmenuItem(const char* text, int index, IPopupMenu* submenu);
  IPopupMenuItem* AppendSubmenuItem(const char* text, IPopupMenu* submenu)
  {
    return InsertSubmenuItem(text, -1, submenu);
  }
  IPopupMenuItem* InsertSeparatorItem(int index = -1);

  // Number prefix of the shown texts: 0 none, 1 "%1d: %s", 2 "%02d: %s",
  // 3 "%03d: %s". Any other mode is ignored and the prefix stays.
  int GetPrefix() const { return mPrefix; }
  void SetNumberPrefix(int mode)
  {
    if (mode >= 0 && mode <= 3) mPrefix = mode;
  }

  // Check marks. SetItemChecked answers false (and changes nothing) for an
  // index outside the list; CheckOnlyItem checks that item and clears every
  // other one (all of them for an index outside the list).
  bool SetItemChecked(int index, bool checked);
  void CheckOnlyItem(int index);
  bool ItemCheckedAt(int index) const;
  // The item's text; "" for an item without text or an index outside the list.
  const char* ItemTextAt(int index) const;

  // The text a window layer shows for the item at index: its text with the
  // number prefix (the item's position from 1, separators included). Empty
  // for an index outside the list.
  void ItemDisplayText(int index, WDL_String& out) const;

  int GetChosenItemIdx() const { return mChosenItemIdx; }
  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }

private:
  void DeleteItems();

  int mPrefix = 0;
  int mChosenItemIdx = -1;
  WDL_PtrList<IPopupMenuItem> mMenuItems;
};
