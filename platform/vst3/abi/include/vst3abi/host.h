// Interfaces the host implements for the plug-in: host application, component
// handler (parameter edits, restarts) and the host's context menu.
#pragma once

#include "vst3abi/base.h"

namespace Steinberg
{
class IPlugView;

namespace Vst
{

using ParamID = uint32;
using ParamValue = double;

constexpr ParamID kNoParamId = 0xFFFFFFFF;

class IHostApplication : public FUnknown
{
public:
  virtual tresult QV_VSTCALL getName(String128 name) = 0;
  virtual tresult QV_VSTCALL createInstance(TUID cid, TUID _iid, void** obj) = 0;

  static constexpr Uid iid = MakeUid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

protected:
  ~IHostApplication() = default;
};

// Flags for IComponentHandler::restartComponent.
enum RestartFlags : int32
{
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
  kMidiCCAssignmentChanged = 1 << 5,
  kNoteExpressionChanged = 1 << 6,
  kIoTitlesChanged = 1 << 7,
  kPrefetchableSupportChanged = 1 << 8,
  kRoutingInfoChanged = 1 << 9,
  kKeyswitchChanged = 1 << 10,
  kParamIDMappingChanged = 1 << 11,
};

// All four methods are called on the host's user-interface thread.
class IComponentHandler : public FUnknown
{
public:
  virtual tresult QV_VSTCALL beginEdit(ParamID id) = 0;
  virtual tresult QV_VSTCALL performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult QV_VSTCALL endEdit(ParamID id) = 0;
  virtual tresult QV_VSTCALL restartComponent(int32 flags) = 0;

  static constexpr Uid iid = MakeUid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

protected:
  ~IComponentHandler() = default;
};

class IComponentHandler2 : public FUnknown
{
public:
  virtual tresult QV_VSTCALL setDirty(TBool state) = 0;
  virtual tresult QV_VSTCALL requestOpenEditor(FIDString name) = 0;
  virtual tresult QV_VSTCALL startGroupEdit() = 0;
  virtual tresult QV_VSTCALL finishGroupEdit() = 0;

  static constexpr Uid iid = MakeUid(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);

protected:
  ~IComponentHandler2() = default;
};

class IContextMenuTarget : public FUnknown
{
public:
  virtual tresult QV_VSTCALL executeMenuItem(int32 tag) = 0;

  static constexpr Uid iid = MakeUid(0x3CDF2E75, 0x85D34144, 0xBF86D36B, 0xD7C4894D);

protected:
  ~IContextMenuTarget() = default;
};

// One entry of a host context menu.
struct IContextMenuItem
{
  enum Flags : int32
  {
    kIsSeparator = 1 << 0,
    kIsDisabled = 1 << 1,
    kIsChecked = 1 << 2,
    kIsGroupStart = 1 << 3 | kIsDisabled,
    kIsGroupEnd = 1 << 4 | kIsSeparator,
  };

  String128 name;
  int32 tag;
  int32 flags;
};

class IContextMenu : public FUnknown
{
public:
  using Item = IContextMenuItem;

  virtual int32 QV_VSTCALL getItemCount() = 0;
  virtual tresult QV_VSTCALL getItem(int32 index, Item& item, IContextMenuTarget** target) = 0;
  virtual tresult QV_VSTCALL addItem(const Item& item, IContextMenuTarget* target) = 0;
  virtual tresult QV_VSTCALL removeItem(const Item& item, IContextMenuTarget* target) = 0;
  // x, y relative to the top-left corner of the plug-in's view.
  virtual tresult QV_VSTCALL popup(UCoord x, UCoord y) = 0;

  static constexpr Uid iid = MakeUid(0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D);

protected:
  ~IContextMenu() = default;
};

class IComponentHandler3 : public FUnknown
{
public:
  // Returns a menu with one reference for the caller, or null. A null paramID
  // asks for a generic menu.
  virtual IContextMenu* QV_VSTCALL createContextMenu(IPlugView* plugView,
                                                     const ParamID* paramID) = 0;

  static constexpr Uid iid = MakeUid(0x69F11617, 0xD26B400D, 0xA4B6B964, 0x7B6EBBAB);

protected:
  ~IComponentHandler3() = default;
};

} // namespace Vst
} // namespace Steinberg
