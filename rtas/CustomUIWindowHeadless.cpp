// The custom editor's windows as plain records (no window system).
#include "CustomUIWindow.h"
#include "HeadlessHostWindow.h"

namespace
{
// Editors currently holding the class; a release never takes it below zero.
int gUsers = 0;
bool gRegistered = false;
// Pending failure code from the test hook; it is used up by the next actual registration attempt.
uint32_t gFailRegistration = 0;
int gRegistrations = 0;
int gUnregistrations = 0;

// Counts an unregistration only when the class is registered, so repeated releases don't add to
// ClassUnregistrations.
void Unregister()
{
  if (gRegistered)
  {
    gRegistered = false;
    ++gUnregistrations;
  }
}
} // namespace

void HeadlessWindowHooks::FailNextClassRegistration(uint32_t code)
{
  gFailRegistration = code;
}

int HeadlessWindowHooks::ClassRegistrations()
{
  return gRegistrations;
}

int HeadlessWindowHooks::ClassUnregistrations()
{
  return gUnregistrations;
}

void CustomUIWindow::AcquireClass(void*)
{
  if (!gRegistered)
  {
    // The injected failure fires only when a registration is attempted, and it throws before
    // gUsers is raised, so the count stays unchanged.
    if (uint32_t code = gFailRegistration)
    {
      gFailRegistration = 0;
      throw code;
    }
    gRegistered = true;
    ++gRegistrations;
  }
  ++gUsers;
}

void CustomUIWindow::ReleaseClass()
{
  if (gUsers > 0 && --gUsers == 0) Unregister();
}

void CustomUIWindow::ReleaseClassAtModuleClose()
{
  // At module close the class stays while any editor still counts as a user.
  if (gUsers == 0) Unregister();
}

bool CustomUIWindow::ClassIsRegistered()
{
  return gRegistered;
}

int CustomUIWindow::ClassUsers()
{
  return gUsers;
}

bool CustomUIWindow::ParentClientRect(void* parent, int* left, int* top, int* right, int* bottom)
{
  auto* host = static_cast<HeadlessHostWindow*>(parent);
  if (!host) return false;
  *left = host->clientLeft;
  *top = host->clientTop;
  *right = host->clientLeft + host->clientWidth;
  *bottom = host->clientTop + host->clientHeight;
  return true;
}

void* CustomUIWindow::CreateChild(void* parent, int x, int y, int w, int h)
{
  auto* host = static_cast<HeadlessHostWindow*>(parent);
  if (!host) throw static_cast<uint32_t>(1400); // invalid window handle
  // The host's failCreate is cleared once thrown, so only one creation fails.
  if (uint32_t code = host->failCreate)
  {
    host->failCreate = 0;
    throw code;
  }
  ++host->children;
  return new HeadlessChildWindow{host, x, y, w, h};
}

bool CustomUIWindow::DestroyChild(void* child)
{
  auto* c = static_cast<HeadlessChildWindow*>(child);
  if (!c) return false;
  // The host's count of children drops before the record is freed.
  --c->parent->children;
  delete c;
  return true;
}
