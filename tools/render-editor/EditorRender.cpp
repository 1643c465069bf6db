/*
 * Sets parameters of a plug-in by name from text, as host automation would, and paints its
 * headless editor into a PNG file.
 */
#include "EditorRender.h"

#include "IGraphicsHeadless.h"
#include "IParam.h"
#include "IPlugBase.h"

#include <cmath>
#include <cstdlib>

bool SetParameterByName(IPlugBase* plug, const std::string& name, const std::string& text,
                        std::string& error)
{
  int idx = -1;
  // The search stops at the first exact match, so with duplicate names the lowest index wins.
  for (int i = 0; i < plug->NParams() && idx < 0; ++i)
    if (name == plug->GetParam(i)->NameText()) idx = i;
  if (idx < 0)
  {
    error = "no parameter named \"" + name + "\"";
    return false;
  }
  IParam* param = plug->GetParam(idx);
  double value = 0.0;
  int shown = 0;
  // A matching display text is tried before any number; its integer result becomes the value.
  if (param->ValueOfDisplayText(text.c_str(), &shown))
    value = shown;
  else
  {
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // This rejects empty text, trailing characters ("12dB") and infinite or NaN results.
    if (end == begin || *end != '\0' || !std::isfinite(value))
    {
      error = "\"" + text + "\" is not a value of \"" + name + "\"";
      return false;
    }
  }
  plug->SetParameterValueFromHost(idx, value);
  return true;
}

bool RenderEditorToPNG(IPlugBase* plug, const std::string& path, std::string& error)
{
  auto* g = dynamic_cast<IGraphicsHeadless*>(plug->GetEditorSurface());
  if (!g)
  {
    error = "the plug-in has no headless editor";
    return false;
  }
  // The view is opened only once, with no parent window; later calls paint the same view.
  if (!g->IsViewOpen()) g->OpenView(nullptr);
  g->PaintAll();
  if (!g->SavePNG(path.c_str()))
  {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
