#pragma once
// Installs what Pro Tools changes in the editor window's procedure: the
// library's key-state query (Windows editor window); nothing where there is
// no window layer.
// Called by the plug-in group's constructor, on the host's thread.
void RtasInstallEditorHooks();
