/*
 * Describes the effect to the plug-in framework and, at construction, declares every parameter
 * from kParamTable before building the editor and the default preset.
 */
#include "QuabelVexmira.h"

#include "FourCC.h"

IPlugDescription QuabelVexmira::Description()
{
  IPlugDescription d;
  d.mEffectName = "QuabelVexmira";
  d.mProductName = "";
  d.mMfrName = "Quabel";
  d.mVersion = QV_EFFECT_VERSION;
  d.mUniqueID = FourCC("QuBl");
  d.mMfrID = FourCC("QvXm");
  d.mChannelIO = "1-1 2-2";
  d.mNParams = kNumParams;
  d.mNPresets = 1;
  d.mLatency = 0;
  d.mDoesMidi = false;
  d.mDoesChunks = false;
  d.mIsInstrument = false;
  d.mSideChainChannels = 0;
  return d;
}

QuabelVexmira::QuabelVexmira(EffectInstanceInfo instanceInfo)
    : QV_EFFECT_BASE(instanceInfo, Description())
{
  // Parameters are set up first, so the editor controls and the default preset built after them
  // see the declared names, ranges and defaults.
  DeclareParameters();
  CreateEditorLayout();
  AddDefaultPresets("-", 1);
}

QuabelVexmira::~QuabelVexmira() = default;

void QuabelVexmira::DeclareParameters()
{
  // GetParam uses the table index itself, so the declaration order never changes which slot a row
  // fills.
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
      // Int rows are cast to int, which loses nothing because the table's int rows hold whole
      // numbers.
      param->SetupInt(spec.name, static_cast<int>(spec.defaultValue), static_cast<int>(spec.min),
                      static_cast<int>(spec.max), spec.label, "");
      break;
    case ParamSetupKind::kDouble:
      param->SetupDouble(spec.name, spec.defaultValue, spec.min, spec.max, spec.step, spec.label,
                         "", 1.0);
      break;
    }
    // Runs after the setup call, so this shape replaces the one that call chose; only the two
    // frequency rows have one.
    if (spec.curveShape != 0.0) param->SetCurveShape(spec.curveShape);
  }
}
