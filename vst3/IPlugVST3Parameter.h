#pragma once
// The published forms of a framework parameter. Both convert and format
// through the parameter's own IParam, so the host's plain values, texts and
// default follow the same curve and rounding as the plug-in core:
// IPlugVST3RangeParameter for integer and double parameters,
// IPlugVST3ListParameter for bool and enumeration parameters (one list entry
// per display text). Created by IPlugVST3::initialize on the host's main
// thread; the conversions only read the IParam's fixed set-up.

#include "IParam.h"

#include "vst3kit/parameter.h"

class IPlugVST3RangeParameter : public Steinberg::Vst::RangeParameter
{
public:
  IPlugVST3RangeParameter(const IParam* param, Steinberg::Vst::ParamID id, Steinberg::int32 flags,
                          Steinberg::Vst::UnitID unitId);

  // IParam::PlainFromNormalized of the clamped value (the curve
  // IParam::SetFromNormalized follows before its step rounding).
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const override;
  // IParam::NormalizeValue: clamped, with the inverse curve.
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const override;
  void toString(Steinberg::Vst::ParamValue normalized,
                Steinberg::Vst::String128 string) const override;

private:
  const IParam* mParam;
};

class IPlugVST3ListParameter : public Steinberg::Vst::StringListParameter
{
public:
  IPlugVST3ListParameter(const IParam* param, Steinberg::Vst::ParamID id, Steinberg::int32 flags,
                         Steinberg::Vst::UnitID unitId);

  void toString(Steinberg::Vst::ParamValue normalized,
                Steinberg::Vst::String128 string) const override;

private:
  const IParam* mParam;
};

// The framework parameter's text for a normalised value (display texts on),
// as the host's UTF-16 string of 128 units.
void FormatParamForHost(const IParam& param, double normalized, Steinberg::Vst::String128 string);
