/*
 * Module-wide store for the plug-in module handle; null until set.
 */
#include "RtasModuleInfo.h"

namespace
{
void* gRtasPluginModuleHandle = nullptr;
}

void RtasSetPluginModuleHandle(void* handle)
{
  gRtasPluginModuleHandle = handle;
}

void* RtasPluginModuleHandle()
{
  return gRtasPluginModuleHandle;
}
