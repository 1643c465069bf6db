/*
 * Reports whether a host key is down, mapping a nonzero result to true.
 */
#include "rtaslib/FicKeys.h"

#include "rtaslib/DAE.h"

bool FicKeys::IsKeyDown(int hostKey)
{
  return _FicIsKeyDown(hostKey) != 0;
}
