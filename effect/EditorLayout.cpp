/*
 * Builds the editor. It creates the platform surface, adds the background, loads the switch and
 * knob strips and one text style, then adds one control per kEditorLayout entry in table order, so
 * each control's surface index follows its place in the table. In a build without
 * QV_HAVE_PLATFORM_EDITOR, only null is returned and plug is unused.
 */
#include "EditorLayout.h"

#include "IBitmapControl.h"
#include "IGraphics.h"
#include "IGraphicsPlatform.h"
#include "IKnobControl.h"
#include "IPlugBase.h"
#include "IPlugVersion.h"
#include "ITextControl.h"
#include "ParameterTable.h"

// A grid: the high band on the top row, mid in the middle, low at the
// bottom; per row the saturator, exciter and bit reducer groups, each switch
// 12 pixels below its row's knobs. Crossovers and mode switches on the left,
// band levels and mutes on the right.
const EditorLayoutEntry kEditorLayout[kEditorLayoutControls] = {
    {kLayoutSwitch, 35, 42, kMultiband},      {kLayoutSwitch, 35, 411, kOversample},
    {kLayoutKnob, 24, 129, kFreqHigh},        {kLayoutKnob, 24, 278, kFreqLow},

    {kLayoutKnob, 127, 53, kHighSatGain},     {kLayoutKnob, 199, 53, kHighDcOffset},
    {kLayoutKnob, 272, 53, kHighSatDryWet},   {kLayoutSwitch, 345, 65, kHighSatBypass},
    {kLayoutKnob, 422, 53, kHighOdd},         {kLayoutKnob, 494, 53, kHighEven},
    {kLayoutKnob, 567, 53, kHighExcDryWet},   {kLayoutSwitch, 644, 65, kHighExcBypass},
    {kLayoutKnob, 722, 53, kHighBits},        {kLayoutKnob, 795, 53, kHighBitDryWet},
    {kLayoutSwitch, 872, 65, kHighBitBypass},

    {kLayoutKnob, 127, 203, kMidSatGain},     {kLayoutKnob, 199, 203, kMidDcOffset},
    {kLayoutKnob, 272, 203, kMidSatDryWet},   {kLayoutSwitch, 345, 215, kMidSatBypass},
    {kLayoutKnob, 422, 203, kMidOdd},         {kLayoutKnob, 494, 203, kMidEven},
    {kLayoutKnob, 567, 203, kMidExcDryWet},   {kLayoutSwitch, 644, 215, kMidExcBypass},
    {kLayoutKnob, 722, 203, kMidBits},        {kLayoutKnob, 795, 203, kMidBitDryWet},
    {kLayoutSwitch, 872, 215, kMidBitBypass},

    {kLayoutKnob, 127, 352, kLowSatGain},     {kLayoutKnob, 199, 352, kLowDcOffset},
    {kLayoutKnob, 272, 352, kLowSatDryWet},   {kLayoutSwitch, 345, 364, kLowSatBypass},
    {kLayoutKnob, 422, 352, kLowOdd},         {kLayoutKnob, 494, 352, kLowEven},
    {kLayoutKnob, 567, 352, kLowExcDryWet},   {kLayoutSwitch, 644, 364, kLowExcBypass},
    {kLayoutKnob, 722, 352, kLowBits},        {kLayoutKnob, 795, 352, kLowBitDryWet},
    {kLayoutSwitch, 872, 364, kLowBitBypass},

    {kLayoutKnob, 949, 37, kHighLevel},       {kLayoutKnob, 949, 185, kMidLevel},
    {kLayoutKnob, 949, 336, kLowLevel},       {kLayoutSwitch, 975, 119, kHighMute},
    {kLayoutSwitch, 975, 267, kMidMute},      {kLayoutSwitch, 975, 417, kLowMute},

    {kLayoutVersionLabel, 422, 460, -1},
};

IGraphics* BuildEditorLayout(IPlugBase* plug)
{
#ifdef QV_HAVE_PLATFORM_EDITOR
  IGraphics* g = MakePlatformEditorSurface(plug, kEditorLayoutWidth, kEditorLayoutHeight, 0);
  // If the platform cannot create a surface, null is returned before any image is loaded.
  if (!g) return nullptr;
  g->AddBackground(kBackgroundImageId, kBackgroundImageFile);
  const IBitmapStrip switchStrip =
      g->LoadBitmapStrip(kSwitchImageId, kSwitchImageFile, kSwitchFrames, false);
  const IBitmapStrip knobStrip =
      g->LoadBitmapStrip(kKnobImageId, kKnobImageFile, kKnobFrames, false);

  const IText text(12, IColor(255, 128, 128, 128), "Arial");
  char version[kVersionTextSize];
  // A null plug formats version 0 into the fixed-size buffer.
  FormatVersionText(plug ? plug->EffectVersion() : 0, version);

  // Table order sets the order in which controls are added, and so their surface indices.
  for (const EditorLayoutEntry& e : kEditorLayout)
  {
    switch (e.kind)
    {
    case kLayoutSwitch:
      // Each switch takes the two-frame strip and is bound to its entry's parameter.
      g->AddControl(new ISwitchControl(plug, e.x, e.y, e.paramIdx, switchStrip, kMixAlpha));
      break;
    case kLayoutKnob:
      // Each knob takes the knob strip and the shared text style, with its value shown below it.
      g->AddControl(new IKnobMultiControlText(plug, e.x, e.y, e.paramIdx, knobStrip, text, true,
                                              kTextBelow, 0));
      break;
    case kLayoutVersionLabel:
      // The label uses the fixed kVersionLabelRect; the entry's x, y and paramIdx are not read
      // here.
      g->AddControl(new ITextControl(plug, kVersionLabelRect, text, version));
      break;
    }
  }
  return g;
#else
  (void)plug;
  return nullptr;
#endif
}
