// qv-render: renders a WAV file through a VST3 plug-in, loaded as a host
// loads it. See `qv-render --help`.
#include "app.h"

#ifndef QV_RENDER_DEFAULT_PLUGIN
#define QV_RENDER_DEFAULT_PLUGIN ""
#endif

int main(int argc, char** argv) {
  return qvrender::RunQvRender(argc, argv, QV_RENDER_DEFAULT_PLUGIN);
}
