// qv-render-editor: paints the effect's editor, as a host would show it,
// into a PNG file.
//
//   qv-render-editor --out editor.png [--set "Name=value"]... [--resources DIR]
//
// --set sets a parameter by its name to a display text ("off") or a number
// in the parameter's units ("-12", "2500"); --resources names the folder
// that holds resources/img (the source tree by default).

#include "EditorRender.h"
#include "IGraphicsHeadless.h"
#include "QuabelVexmira.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
int Usage()
{
  std::fprintf(
      stderr,
      "usage: qv-render-editor --out FILE.png [--set \"Name=value\"]... [--resources DIR]\n");
  return 2;
}
} // namespace

int main(int argc, char** argv)
{
  std::string out;
  std::vector<std::pair<std::string, std::string>> sets;
  for (int i = 1; i < argc; ++i)
  {
    const bool hasValue = i + 1 < argc;
    if (!std::strcmp(argv[i], "--out") && hasValue)
      out = argv[++i];
    else if (!std::strcmp(argv[i], "--resources") && hasValue)
      IGraphicsHeadless::SetResourceRoot(argv[++i]);
    else if (!std::strcmp(argv[i], "--set") && hasValue)
    {
      const std::string s = argv[++i];
      const size_t eq = s.rfind('=');
      if (eq == std::string::npos || eq == 0) return Usage();
      sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
    }
    else
      return Usage();
  }
  if (out.empty()) return Usage();

  std::unique_ptr<QuabelVexmira> plug(MakePluginObject());
  std::string error;
  for (const auto& s : sets)
    if (!SetParameterByName(plug.get(), s.first, s.second, error))
    {
      std::fprintf(stderr, "qv-render-editor: %s\n", error.c_str());
      return 2;
    }
  if (!RenderEditorToPNG(plug.get(), out, error))
  {
    std::fprintf(stderr, "qv-render-editor: %s\n", error.c_str());
    return 1;
  }
  std::printf("editor written to %s\n", out.c_str());
  return 0;
}
