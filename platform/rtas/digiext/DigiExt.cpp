// Stand-in of the host's DigiExt library: the native window behind a view
// port the host made.

#include "rtaslib/DigiExt.h"

extern "C" void* DigiExtNativeWindowFromPort(const FicViewPort* port)
{
  if (!port || port->fMagic != kFicViewPortMagic) return nullptr;
  return port->fNativeWindow;
}
