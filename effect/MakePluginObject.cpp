#include "QuabelVexmira.h"

#include "WDL_Mutex.h"

QuabelVexmira* MakePluginObject()
{
  // Created on first use (the language makes concurrent first calls wait for
  // one initialisation) and destroyed when the module is unloaded.
  static WDL_Mutex sCreationLock;
  WDL_MutexLock lock(&sCreationLock);
  return new QuabelVexmira(EffectInstanceInfo{});
}
