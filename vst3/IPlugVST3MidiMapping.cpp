// IPlugVST3: IMidiMapping (host's main thread): the 128 MIDI controllers map
// to the parameters published after the framework's own.
#include "IPlugVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// ---- IMidiMapping ----

tresult IPlugVST3::getMidiControllerAssignment(int32, int16, CtrlNumber midiControllerNumber,
                                               ParamID& id)
{
  // Only the 128 controllers have published parameters.
  if (!DoesMIDI() || midiControllerNumber < 0 || midiControllerNumber >= kNumMidiCCParams)
    return kResultFalse;
  id = static_cast<ParamID>(NParams() + midiControllerNumber);
  return kResultOk;
}
