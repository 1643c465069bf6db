// The RTAS module of QuabelVexmira: what the group registers and the
// plug-in each process creates.
#include "IPlugProcess.h"
#include "QuabelVexmira.h"
#include "RtasModuleInfo.h"

#include "rtaslib/FicTypes.h"

const RtasModuleInfo& RtasThisModule()
{
  static const RtasModuleInfo info = {
      "Quabel\n",                              // manufacturer
      FicFourCC("QvXm"),                       // manufacturer identifier
      "QuabelVexmira\n",                       // product and effect-type names
      FicFourCC("QuBl"),                       // product identifier and chunk identifier
      QuabelVexmira::Description().mChannelIO, // the effect's channel-I/O string
  };
  return info;
}

IPlugRTAS* NewRtasPluginObject()
{
  return MakePluginObject();
}
