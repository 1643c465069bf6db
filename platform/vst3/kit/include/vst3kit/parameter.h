// Published parameters of an edit controller: the description the host reads
// (ParameterInfo), the normalised value, and the conversions between
// normalised values, plain values and text. Parameter is the base (plain value
// = normalised value); RangeParameter maps linearly onto [min, max];
// StringListParameter is a list of named entries. ParameterContainer owns the
// published parameters in publication order.
//
// Created and read on the host's main thread while the plug-in is set up; the
// conversions are const and may be called from any thread.
#pragma once

#include "vst3abi/controller.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Steinberg
{
namespace Vst
{

class Parameter
{
public:
  Parameter();
  explicit Parameter(const ParameterInfo& info);
  Parameter(const TChar* title, ParamID id, const TChar* units = nullptr,
            ParamValue defaultNormalized = 0.0, int32 stepCount = 0,
            int32 flags = ParameterInfo::kCanAutomate, UnitID unitId = kRootUnitId);
  virtual ~Parameter() = default;

  const ParameterInfo& getInfo() const { return mInfo; }
  ParameterInfo& getInfo() { return mInfo; }

  // Sets the normalised value, clamped to [0, 1]; NaN is refused. Returns
  // whether the value changed.
  virtual bool setNormalized(ParamValue normalized);
  virtual ParamValue getNormalized() const { return mValueNormalized; }

  int32 getPrecision() const { return mPrecision; }
  void setPrecision(int32 precision) { mPrecision = precision; }

  virtual void toString(ParamValue normalized, String128 string) const;
  virtual bool fromString(const TChar* string, ParamValue& normalized) const;
  virtual ParamValue toPlain(ParamValue normalized) const;
  virtual ParamValue toNormalized(ParamValue plain) const;

protected:
  ParameterInfo mInfo{};
  ParamValue mValueNormalized = 0.0;
  int32 mPrecision = 4;
};

class RangeParameter : public Parameter
{
public:
  // The default is given in plain units; stepCount 0 means continuous.
  RangeParameter(const TChar* title, ParamID id, const TChar* units, ParamValue minPlain,
                 ParamValue maxPlain, ParamValue defaultPlain, int32 stepCount = 0,
                 int32 flags = ParameterInfo::kCanAutomate, UnitID unitId = kRootUnitId);

  ParamValue getMin() const { return mMinPlain; }
  ParamValue getMax() const { return mMaxPlain; }

  void toString(ParamValue normalized, String128 string) const override;
  bool fromString(const TChar* string, ParamValue& normalized) const override;
  ParamValue toPlain(ParamValue normalized) const override;
  ParamValue toNormalized(ParamValue plain) const override;

protected:
  ParamValue mMinPlain;
  ParamValue mMaxPlain;
};

class StringListParameter : public Parameter
{
public:
  StringListParameter(const TChar* title, ParamID id, const TChar* units = nullptr,
                      int32 flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList,
                      UnitID unitId = kRootUnitId);

  // Appends an entry (at most 127 units); the step count becomes count - 1.
  void appendString(const TChar* string);
  int32 getStringCount() const { return static_cast<int32>(mStrings.size()); }

  void toString(ParamValue normalized, String128 string) const override;
  bool fromString(const TChar* string, ParamValue& normalized) const override;
  // Plain value = entry index.
  ParamValue toPlain(ParamValue normalized) const override;
  ParamValue toNormalized(ParamValue plain) const override;

private:
  struct Entry
  {
    char16 text[128];
  };
  std::vector<Entry> mStrings;
};

class ParameterContainer
{
public:
  // Takes ownership. Returns the parameter, or null when its id is taken
  // (the parameter is then deleted).
  Parameter* addParameter(Parameter* parameter);
  Parameter* getParameter(ParamID id) const;
  Parameter* getParameterByIndex(int32 index) const;
  int32 getParameterCount() const { return static_cast<int32>(mParams.size()); }
  void removeAll();

private:
  std::vector<std::unique_ptr<Parameter>> mParams;
  std::unordered_map<ParamID, Parameter*> mById;
};

} // namespace Vst
} // namespace Steinberg
