#pragma once
// What an RTAS module tells the host about its plug-in, defined by the
// module's own sources (RtasThisModule), and the module handle the group
// hands to the editor layer. Host thread, while the module is opened.

#include <cstdint>

struct RtasModuleInfo
{
  const char* manufacturerNames; // "Quabel\n"
  int32_t manufacturerId;        // 'QvXm'
  const char* productNames;      // "QuabelVexmira\n"; also the effect types' names
  int32_t productId;             // 'QuBl'; also the chunk identifier
  const char* channelIO;         // the plug-in's channel-I/O string
};

// Defined by each RTAS module.
const RtasModuleInfo& RtasThisModule();

// The module's handle for the editor layer's resources (set by the group).
void RtasSetPluginModuleHandle(void* handle);
void* RtasPluginModuleHandle();
