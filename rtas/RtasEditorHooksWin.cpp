#include "RtasEditorHooks.h"

#include "IGraphicsWin.h"
#include "RtasFrameworkHelpers.h"

#include "rtaslib/FicKeys.h"

void RtasInstallEditorHooks()
{
  IGraphicsWin::HostInput input;
  input.keyDown = &FicKeys::IsKeyDown;
  input.paramUnderMouse = &RtasParamUnderMouse;
  IGraphicsWin::SetHostInput(input);
}
