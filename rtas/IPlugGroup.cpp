/*
 * Sets up the RTAS plug-in group. The constructor wires module-wide state: the resource module,
 * the remembered instance, the class cleanup at unload, the editor hooks, and the manufacturer and
 * product. InitGroup registers the view type. RegisterEffectTypes adds one effect type per
 * channel-IO entry, up to kNumEffectTypeIds, and each type creates its processes as
 * IPlugProcessRTAS.
 */
#include "IPlugGroup.h"

#include "CustomUIWindow.h"
#include "IPlugCustomUI.h"
#include "IPlugDigiView.h"
#include "IPlugProcessRTAS.h"
#include "RtasEditorHooks.h"
#include "RtasModuleInfo.h"

#include "rtaslib/RtasModule.h"

#include <cstdio>
#include <cstring>

const OSType EffectTypeIds[2] = {FicFourCC("EFN1"), FicFourCC("EFN2")};

namespace
{
constexpr int32_t kCategoryHarmonic = 64;
constexpr int32_t kTypeProperty = 6;
const char* gChannelIOOverride = nullptr;
} // namespace

int StemFormatForChannels(int channels)
{
  // Channel counts from 1 to 8 index the table (e.g. 2 gives kCodes[1]); any other count gives -1.
  static const int kCodes[] = {0, 1, 2, 3, 5, 6, 8, 12};
  return channels >= 1 && channels <= 8 ? kCodes[channels - 1] : -1;
}

void IPlugGroup::SetChannelIOForTesting(const char* channelIO)
{
  gChannelIOOverride = channelIO;
}

IPlugGroup::IPlugGroup()
{
  // The editor layer loads its images from this module.
  RtasSetPluginModuleHandle(RtasModuleInstance());
  IPlugCustomUI::RememberInstance(RtasModuleInstance());
  // The editors' window class goes when the module does, unless an editor
  // still uses it.
  RtasAtModuleClose(&CustomUIWindow::ReleaseClassAtModuleClose);
  RtasInstallEditorHooks();
  const RtasModuleInfo& info = RtasThisModule();
  SetManufacturer(info.manufacturerNames, info.manufacturerId);
  SetProduct(info.productNames, 1);
  AddCapability(14);
}

IPlugGroup::~IPlugGroup() = default;

void IPlugGroup::InitGroup()
{
  CEffectGroup::InitGroup();
  // After the base initialisation, layouts naming IPlugDigiView get their views from NewDigiView.
  ViewTypeRegistry::Register(kDigiViewTypeName, &NewDigiView);
}

void IPlugGroup::RegisterEffectTypes()
{
  const RtasModuleInfo& info = RtasThisModule();
  // The testing override, when set, replaces the module's channel IO string.
  const char* channelIO = gChannelIOOverride ? gChannelIOOverride : info.channelIO;
  if (!channelIO) return;
  int next = 0;
  // Entries are separated by spaces, e.g. "1-1 2-2" gives two types. An entry that is not of the
  // form "in-out" is skipped without using an id, and the loop stops once all ids are used.
  for (const char* pos = channelIO; pos && next < kNumEffectTypeIds;)
  {
    int inputs = 0, outputs = 0;
    if (std::sscanf(pos, "%d-%d", &inputs, &outputs) == 2)
    {
      auto* type = new CEffectTypeRTAS(EffectTypeIds[next++], info.productId, kCategoryHarmonic);
      type->SetNames(info.productNames);
      type->SetTypeProperty(kTypeProperty);
      type->SetStemFormats(StemFormatForChannels(inputs), StemFormatForChannels(outputs), 0);
      type->AddCapability(8);
      type->AddCapability(48);
      type->AddCapability(55);
      type->SetCreateProcess(&IPlugGroup::CreateRTASProcess, 0);
      AddEffectType(type);
    }
    // Moves past the next space; when there is none, pos becomes null and the loop ends.
    pos = std::strchr(pos, ' ');
    if (pos) ++pos;
  }
}

CEffectProcess* IPlugGroup::CreateRTASProcess()
{
  return new IPlugProcessRTAS(RtasThisModule().productId);
}

CDSPProcessGroup* CreatePlugInGroup()
{
  return new IPlugGroup;
}
