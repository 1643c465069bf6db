#include "QuabelVexmira.h"

namespace {

constexpr int FourCC(char a, char b, char c, char d)
{
  return (static_cast<int>(static_cast<unsigned char>(a)) << 24) |
         (static_cast<int>(static_cast<unsigned char>(b)) << 16) |
         (static_cast<int>(static_cast<unsigned char>(c)) << 8) |
         static_cast<int>(static_cast<unsigned char>(d));
}

constexpr const char* kChannelIO = "1-1 2-2";
constexpr int kNumPresets = 1;
constexpr const char* kEffectName = "QuabelVexmira";
constexpr const char* kProductName = "";
constexpr const char* kMakerName = "Quabel";
constexpr int kUniqueId = FourCC('Q', 'u', 'B', 'l');
constexpr int kMakerId = FourCC('Q', 'v', 'X', 'm');
constexpr int kLatency = 0;
constexpr int kSideChainChannels = 0;

} // namespace

QuabelVexmira::QuabelVexmira(EffectInstanceInfo instanceInfo)
  : QV_EFFECT_BASE(instanceInfo, kNumParams, kChannelIO, kNumPresets, kEffectName, kProductName,
                   kMakerName, QV_EFFECT_VERSION, kUniqueId, kMakerId, kLatency,
                   /*doesMidi*/ false, /*doesChunks*/ false, /*isInstrument*/ false,
                   kSideChainChannels)
{
  DeclareParameters();
  CreateEditorLayout();
  AddDefaultPresets("-", 1);
}

QuabelVexmira::~QuabelVexmira() = default;

void QuabelVexmira::DeclareParameters()
{
  for (int index : kParamDeclarationOrder)
  {
    const ParamSpec& spec = kParamTable[index];
    IParam* param = GetParam(index);
    switch (spec.kind)
    {
      case ParamSetupKind::kBool:
        param->SetupBool(spec.name, spec.defaultValue >= 0.5, spec.label, "");
        break;
      case ParamSetupKind::kInt:
        param->SetupInt(spec.name, static_cast<int>(spec.defaultValue), static_cast<int>(spec.min),
                        static_cast<int>(spec.max), spec.label, "");
        break;
      case ParamSetupKind::kDouble:
        param->SetupDouble(spec.name, spec.defaultValue, spec.min, spec.max, spec.step, spec.label,
                           "", 1.0);
        break;
    }
    if (spec.curveShape != 0.0)
      param->SetCurveShape(spec.curveShape);
  }
}
