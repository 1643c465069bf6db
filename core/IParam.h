#pragma once
// IParam: one parameter of the plug-in. Holds its kind, range, step, curve
// shape, current value in plain units, texts and the display texts that
// replace numbers for switch-like values; converts between plain and
// normalised (0..1) values and formats values as text.
// No lock of its own: set up in the effect's constructor, then changed only
// under the plug-in object's lock (audio or user-interface thread).

#include "WDL_TypedBuf.h"

enum ParamKind
{
  kParamNone = 0,
  kParamBool = 1,
  kParamInt = 2,
  kParamEnum = 3,
  kParamDouble = 4,
};

class IParam
{
public:
  static constexpr int kTextSize = 32; // name, label, group, display texts
  // Capacity the formatting operations assume for their output unless told
  // otherwise (a formatted number or a display text, cut to fit).
  static constexpr int kFormatSize = 128;

  struct DisplayText
  {
    int mValue;
    char mText[kTextSize];
  };

  IParam() = default;

  // Set-up. The first set-up fixes the kind; texts are cut to 31 characters.
  void SetupBool(const char* name, bool defaultValue, const char* label = "",
                 const char* group = "");
  void SetupEnum(const char* name, int defaultValue, int count, const char* label = "",
                 const char* group = "");
  void SetupInt(const char* name, int defaultValue, int minValue, int maxValue,
                const char* label = "", const char* group = "");
  void SetupDouble(const char* name, double defaultValue, double minValue, double maxValue,
                   double step, const char* label = "", const char* group = "", double shape = 1.0);
  // A shape of 0 leaves the shape as it is.
  void SetCurveShape(double shape);
  void AddDisplayText(int value, const char* text);

  // Values. SetFromNormalized ignores a value that is not a finite number.
  void SetFromNormalized(double normalized);
  double NormalizedValue() const { return NormalizeValue(mValue); }
  // The value curve: plain = min + normalized^shape * (max - min), without
  // step rounding or clamping. NormalizeValue is its inverse (clamped).
  double PlainFromNormalized(double normalized) const;
  double NormalizeValue(double value) const;
  double Value() const { return mValue; }
  // Sets the plain value, clamped to the range; a value that is not a finite
  // number is ignored.
  void Set(double value);

  // Texts. out must hold outSize bytes; the text is cut to fit.
  void FormatForHost(double value, bool normalized, char* out, bool useDisplayText = true,
                     int outSize = kFormatSize) const;
  void FormatCurrent(char* out, int outSize = kFormatSize) const
  {
    FormatForHost(mValue, false, out, true, outSize);
  }
  const char* NameText() const { return mName; }
  const char* GroupText() const { return mParamGroup; }
  const char* LabelText() const;
  int DisplayTextCount() const { return mDisplayTexts.GetSize(); }
  // The text of the first display text with that value, or "".
  const char* DisplayTextFor(int value) const;
  // The value of the first display text equal to text (case-sensitive).
  bool ValueOfDisplayText(const char* text, int* value) const;

  // Extras (core/IParamExtras.cpp).
  // The current value read as decibels, as a linear gain.
  double ValueAsLinearGain() const;
  // The idx-th display text in list order (its value into *value when value
  // is not null), or null when idx is outside the list.
  const char* DisplayTextAt(int idx, int* value) const;
  // The range; either pointer may be null.
  void ReadRange(double* minValue, double* maxValue) const;

  int mType = kParamNone;
  double mValue = 0.0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mShape = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  char mName[kTextSize] = {};
  char mLabel[kTextSize] = {};
  char mParamGroup[kTextSize] = {};
  bool mNegateDisplay = false;
  bool mCanAutomate = true;
  WDL_TypedBuf<DisplayText> mDisplayTexts;

private:
  const DisplayText* FindDisplayText(int value) const;
};
