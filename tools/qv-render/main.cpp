// qv-render: renders a WAV file through a VST3 plug-in, loaded as a host
// loads it. See `qv-render --help`.
#include "app.h"

#if defined(_WIN32)
#include <string>
#include <vector>

#include "win_text.h"
#endif

#ifndef QV_RENDER_DEFAULT_PLUGIN
#define QV_RENDER_DEFAULT_PLUGIN ""
#endif

int main(int argc, char** argv)
{
#if defined(_WIN32)
  // The C run time hands over arguments in the ANSI code page; take the
  // UTF-16 command line instead so that every path arrives intact.
  std::vector<std::string> utf8 = qvrender::Utf8CommandLine();
  if (!utf8.empty())
  {
    std::vector<const char*> args;
    for (const std::string& a : utf8)
      args.push_back(a.c_str());
    args.push_back(nullptr);
    return qvrender::RunQvRender(static_cast<int>(utf8.size()), args.data(),
                                 QV_RENDER_DEFAULT_PLUGIN);
  }
#endif
  return qvrender::RunQvRender(argc, argv, QV_RENDER_DEFAULT_PLUGIN);
}
