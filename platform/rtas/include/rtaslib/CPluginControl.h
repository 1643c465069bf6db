#pragma once
// The library's host controls: what the host automates and shows for a
// plug-in instance. Every control holds a 32-bit control value; the kinds
// differ in how a value in their own units maps to it:
//   CPluginControl_OnOff      off 0 / on 1 ("Off", "On" unless given texts)
//   CPluginControl_Continuous doubles, mapped linearly onto 0 .. 2^31 - 1
//   CPluginControl_Linear     a continuous control with a step and prefixes
//   CPluginControl_Discrete   integers min .. max, the control value is the
//                             integer itself
//   CPluginControl_List       a discrete control over 0 .. text count - 1
// Controls belong to their process (CProcess). Values are read and written
// on any thread the process is called on; the control itself takes no lock.

#include "rtaslib/FicTypes.h"

#include <string>
#include <vector>

enum class FicControlKind
{
  kOnOff,
  kContinuous,
  kLinear,
  kDiscrete,
  kList
};

class CPluginControl
{
public:
  CPluginControl(OSType id, const char* names, int32_t defaultValue, bool automatable);
  virtual ~CPluginControl();

  OSType GetID() const { return mID; }
  // The names, longest first, separated by '\n'.
  const char* GetNames() const { return mNames.c_str(); }
  // The first (longest) name.
  std::string GetName() const { return mNames.substr(0, mNames.find('\n')); }
  bool IsAutomatable() const { return mAutomatable; }
  int32_t GetValue() const { return mValue; }
  int32_t GetDefaultValue() const { return mDefault; }
  // Stores a control value, held to the control's range.
  void SetValue(int32_t value) { mValue = Constrain(value); }
  virtual FicControlKind Kind() const = 0;
  // The number of distinct values (0 for a continuous control).
  virtual int32_t NumSteps() const = 0;
  // The value shown to the user for a control value.
  virtual std::string DisplayValue(int32_t value) const = 0;

protected:
  virtual int32_t Constrain(int32_t value) const = 0;
  void InitValue(int32_t value) { mValue = mDefault = Constrain(value); }

private:
  OSType mID;
  std::string mNames;
  int32_t mDefault;
  int32_t mValue;
  bool mAutomatable;

  CPluginControl(const CPluginControl&) = delete;
  CPluginControl& operator=(const CPluginControl&) = delete;
};

class CPluginControl_OnOff : public CPluginControl
{
public:
  CPluginControl_OnOff(OSType id, const char* names, bool defaultOn, bool automatable,
                       const char* offText = nullptr, const char* onText = nullptr);
  bool GetOn() const { return GetValue() > 0; }
  FicControlKind Kind() const override { return FicControlKind::kOnOff; }
  int32_t NumSteps() const override { return 2; }
  std::string DisplayValue(int32_t value) const override;

protected:
  int32_t Constrain(int32_t value) const override;

private:
  std::string mOff;
  std::string mOn;
};

class CPluginControl_Continuous : public CPluginControl
{
public:
  static constexpr int32_t kMaxControlValue = 0x7FFFFFFF;

  CPluginControl_Continuous(OSType id, const char* names, double min, double max,
                            double defaultValue, bool automatable);
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  // Value to control value: linear over [min, max], held to the range; a
  // value that is not a number maps to the minimum.
  int32_t ContinuousToControl(double value) const;
  double ControlToContinuous(int32_t value) const;
  double GetContinuous() const { return ControlToContinuous(GetValue()); }
  FicControlKind Kind() const override { return FicControlKind::kContinuous; }
  int32_t NumSteps() const override { return 0; }
  std::string DisplayValue(int32_t value) const override;

protected:
  int32_t Constrain(int32_t value) const override;

private:
  double mMin;
  double mMax;
};

// Display prefixes (k, M, ...) a linear control may use; the default table
// shows plain numbers.
struct CPluginControlPrefixes
{
  const char* const* fPrefixes;
  int fCount;
  static const CPluginControlPrefixes& Default();
};

class CPluginControl_Linear : public CPluginControl_Continuous
{
public:
  CPluginControl_Linear(OSType id, const char* names, double min, double max, double step,
                        double defaultValue, bool automatable,
                        const CPluginControlPrefixes& prefixes = CPluginControlPrefixes::Default());
  double GetStep() const { return mStep; }
  FicControlKind Kind() const override { return FicControlKind::kLinear; }

private:
  double mStep;
};

class CPluginControl_Discrete : public CPluginControl
{
public:
  CPluginControl_Discrete(OSType id, const char* names, int32_t min, int32_t max,
                          int32_t defaultValue, bool automatable);
  int32_t GetMin() const { return mMin; }
  int32_t GetMax() const { return mMax; }
  int32_t DiscreteToControl(int32_t value) const { return Constrain(value); }
  int32_t ControlToDiscrete(int32_t value) const { return Constrain(value); }
  int32_t GetDiscrete() const { return GetValue(); }
  FicControlKind Kind() const override { return FicControlKind::kDiscrete; }
  int32_t NumSteps() const override { return mMax - mMin + 1; }
  std::string DisplayValue(int32_t value) const override;

protected:
  int32_t Constrain(int32_t value) const override;

private:
  int32_t mMin;
  int32_t mMax;
};

class CPluginControl_List : public CPluginControl_Discrete
{
public:
  CPluginControl_List(OSType id, const char* names, const std::vector<std::string>& texts,
                      int32_t defaultValue, bool automatable);
  int32_t NumTexts() const { return static_cast<int32_t>(mTexts.size()); }
  FicControlKind Kind() const override { return FicControlKind::kList; }
  std::string DisplayValue(int32_t value) const override;

private:
  std::vector<std::string> mTexts;
};
