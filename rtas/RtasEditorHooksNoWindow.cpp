/*
 * Without a window layer there are no editor hooks to install.
 */
#include "RtasEditorHooks.h"

void RtasInstallEditorHooks() {}
