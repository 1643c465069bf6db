/*
 * Routes the Windows editor window's key-state queries to the host library's IsKeyDown.
 */
#include "RtasEditorHooks.h"

#include "IGraphicsWin.h"

#include "rtaslib/FicKeys.h"

void RtasInstallEditorHooks()
{
  IGraphicsWin::HostInput input;
  input.keyDown = &FicKeys::IsKeyDown;
  IGraphicsWin::SetHostInput(input);
}
