#pragma once
// The framework helpers the RTAS adapter and its window procedure call, in
// one place: dropping the presets never filled, the sample-rate change, a
// parameter's display texts by position, and the parameter under the mouse
// that the automation shortcut records and the process takes back.
// Threads as at the call sites (set-up and user-interface thread).

class IGraphics;
class IParam;
class IPlugBase;

// Removes the presets that were never filled (IPlugBase::DropEmptyPresets).
void RtasDropEmptyPresets(IPlugBase* plug);
// Stores the sample rate (IPlugBase::ChangeSampleRate).
void RtasChangeSampleRate(IPlugBase* plug, double rate);
// The idx-th display text of a parameter, or null (IParam::DisplayTextAt).
const char* RtasDisplayTextAt(const IParam* param, int idx, int* value);
// Records the parameter of the control under (x, y) as the last clicked
// one and answers it, -1 when there is none (IGraphics::ParamUnderMouse).
int RtasParamUnderMouse(IGraphics* graphics, int x, int y);
// The last clicked parameter, -1 when none; resets it
// (IGraphics::TakeLastClickedParam).
int RtasTakeLastClickedParam(IGraphics* graphics);
