#pragma once
// The effect's editor: a 1024 x 480 surface at the default frame rate with
// the background, the switch and knob strips, one grey text style and 44
// controls (switches, knobs that show their value, the version label) over
// the background at index 0. Built once by the effect's constructor; the
// surface is then attached to the plug-in object, which owns it.

#include "IRECT.h"

class IGraphics;
class IPlugBase;

enum EditorControlKind
{
  kLayoutSwitch,
  kLayoutKnob,
  kLayoutVersionLabel
};

struct EditorLayoutEntry
{
  EditorControlKind kind;
  int x, y;
  int paramIdx; // -1 for the version label
};

constexpr int kEditorLayoutWidth = 1024;
constexpr int kEditorLayoutHeight = 480;
constexpr int kEditorLayoutControls = 44;

// Resource ids and file names of the editor's images.
constexpr int kKnobImageId = 101;
constexpr int kBackgroundImageId = 102;
constexpr int kSwitchImageId = 103;
constexpr const char* kKnobImageFile = "resources/img/knob.png";
constexpr const char* kBackgroundImageFile = "resources/img/bkg.png";
constexpr const char* kSwitchImageFile = "resources/img/switch.png";
constexpr int kKnobFrames = 101;
constexpr int kSwitchFrames = 2;

// The version label's rectangle.
constexpr IRECT kVersionLabelRect(422, 460, 505, 471);

// The controls in the order they are added (surface indices 1 to 44).
extern const EditorLayoutEntry kEditorLayout[kEditorLayoutControls];

// Creates the platform's editor surface for plug and fills it; null where
// the build has no editor surface. The caller attaches it.
IGraphics* BuildEditorLayout(IPlugBase* plug);
