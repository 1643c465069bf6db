#!/usr/bin/env bash
# macOS window stage: builds the macOS window layer and the macOS VST3 bundle
# with g++ against GNUstep (preset gnustep, our stand-ins for the Apple
# frameworks Debian lacks) and runs the tests labelled gnustep, each in its
# own Xvfb: the window layer's tests, the bundle's editor worked with real X
# input through a macOS-style host of ours, and the plug-in destroyed with its
# editor open under valgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=$(nproc)
t0=$(date +%s)
bash tools/install-deps.sh tools/deps/native.txt tools/deps/gnustep.txt
cmake --preset gnustep >/dev/null
cmake --build --preset gnustep -j "$jobs" --target qv_gnustep_window_tests qv-gnustep-editor-host \
  QuabelVexmira_vst3 qv-render-editor
# GNUstep keeps its defaults and daemons' files under the home folder.
export HOME=${QV_GNUSTEP_HOME:-$root/build/gnustep/home}
mkdir -p "$HOME"
ctest --preset gnustep
echo "--- gnustep: stage total $(( $(date +%s) - t0 )) s"
