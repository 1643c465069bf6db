#pragma once
// The native windows of the RTAS custom editor: the module's window class
// "IPlugLocal" and the child window made inside the host's window. Win32 in
// the Windows module (CustomUIWindowWin.cpp); elsewhere a stand-in of plain
// records (CustomUIWindowHeadless.cpp) so the editor's geometry and
// lifetime can be tested without a window system. Failures throw the
// system's error code as an unsigned 32-bit integer. User-interface thread
// only.

#include <cstdint>

namespace CustomUIWindow
{
constexpr const char* kClassName = "IPlugLocal";
constexpr const char* kWindowTitle = "IPlugCustomUI";

// One more editor uses the window class: registers it when it is not
// registered (an existing class of that name is accepted). Throws on
// failure, with the count unchanged.
void AcquireClass(void* instance);
// One editor fewer: the class is unregistered when none is left.
void ReleaseClass();
// Module unload: unregisters the class unless an editor still uses it.
void ReleaseClassAtModuleClose();
bool ClassIsRegistered();
int ClassUsers();

// The parent's client rectangle; false when it cannot be read.
bool ParentClientRect(void* parent, int* left, int* top, int* right, int* bottom);
// A visible child window of the parent at (x, y), w x h, shown, invalidated
// and updated. Throws on failure.
void* CreateChild(void* parent, int x, int y, int w, int h);
// Destroys a child window; whether that succeeded.
bool DestroyChild(void* child);
} // namespace CustomUIWindow
