// IPlugBase: preset source texts, calls of the preset makers that rebuild
// the presets when they are compiled into an effect.

#include "IPlugBase.h"

#include "Base64.h"
#include "PresetFileIO.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// The longest value text, without its terminator.
constexpr int kValueTextSize = 32;

// A text as the body of a C string literal: quotes, backslashes and control
// characters escaped (octal, so that a following digit cannot join them).
std::string EscapedLiteral(const char* text)
{
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c)
  {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u == '"' || u == '\\')
    {
      out += '\\';
      out += static_cast<char>(u);
    }
    else if (u < 0x20 || u == 0x7F)
    {
      char octal[5];
      std::snprintf(octal, sizeof(octal), "\\%03o", u);
      out += octal;
    }
    else
    {
      out += static_cast<char>(u);
    }
  }
  return out;
}

// The parameter's current value as a source text of its kind. A value that
// is not a finite number is written as the default.
std::string ValueText(const IParam* param)
{
  double v = param->Value();
  if (!std::isfinite(v)) v = param->mDefault;
  if (!std::isfinite(v)) v = 0.0;
  char text[kValueTextSize];
  switch (param->mType)
  {
  case kParamEnum:
  case kParamInt:
  {
    const int i = v >= 2147483647.0 ? 2147483647
                                    : (v <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(v));
    std::snprintf(text, sizeof(text), "%d", i);
    break;
  }
  case kParamBool:
    std::snprintf(text, sizeof(text), "%s", v >= 0.5 ? "true" : "false");
    break;
  default:
    // Six decimals, or the shortest exact form when that does not fit.
    if (std::snprintf(text, sizeof(text), "%.6f", v) >= static_cast<int>(sizeof(text)))
      std::snprintf(text, sizeof(text), "%.17g", v);
    break;
  }
  return text;
}

// "<base64>\", <size>);\n" for a state.
std::string BlobCallTail(const StateBlob& state)
{
  std::string text = Base64Encode(state.Data(), state.Size());
  text += "\", ";
  text += std::to_string(state.Size());
  text += ");\n";
  return text;
}

bool WriteText(const char* path, const std::string& text)
{
  return WriteFileAtomically(path, text.data(), text.size());
}
} // namespace

bool IPlugBase::WritePresetSourceFile(const char* path, const char* const* paramNames, int nNames)
{
  if (!path || !path[0] || !paramNames || nNames < NParams()) return false;
  std::string text;
  {
    WDL_MutexLock lock(&mMutex);
    text = "  MakePresetFromNamedParams(\"name\", " + std::to_string(NParams());
    for (int i = 0, n = NParams(); i < n; ++i)
    {
      if (!paramNames[i] || !paramNames[i][0]) return false;
      text += ",\n    ";
      text += paramNames[i];
      text += ", ";
      text += ValueText(GetParam(i));
    }
  }
  text += ");\n";
  return WriteText(path, text);
}

bool IPlugBase::WriteCurrentPresetBlobFile(const char* path)
{
  if (!path || !path[0]) return false;
  std::string text = "MakePresetFromBlob(\"name\", \"";
  {
    WDL_MutexLock lock(&mMutex);
    const PresetSlot* current = GetPreset(mCurrentPresetIdx);
    text += BlobCallTail(current ? current->mState : StateBlob());
  }
  return WriteText(path, text);
}

bool IPlugBase::WriteBankBlobFile(const char* path)
{
  if (!path || !path[0]) return false;
  std::string text;
  {
    WDL_MutexLock lock(&mMutex);
    for (int i = 0, n = NPresets(); i < n; ++i)
    {
      const PresetSlot* slot = mPresets.Get(i);
      text += "MakePresetFromBlob(\"" + EscapedLiteral(slot->mName) + "\", \"";
      text += BlobCallTail(slot->mState);
    }
  }
  return WriteText(path, text);
}
