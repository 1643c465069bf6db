#!/usr/bin/env bash
# Editor thread-safety stage: builds the editor tests with ThreadSanitizer
# (tsan preset) and runs them. The threading test changes parameters on one
# thread, as a host's audio thread does, while another paints the editor;
# any data race between the two fails the stage.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)" --target qv_graphics_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan -R '^(GraphicsTest|SurfaceTest|PaintTest|ControlsTest|InputTest)\.' \
  -j "$(nproc)" --output-on-failure
