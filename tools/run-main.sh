#!/usr/bin/env bash
# The main job: installs what is missing, builds the release preset and runs
# what the system delivers so far.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
echo "built: build/release"

# The effect's editor as a host shows it, with default settings and with
# "Multiband On/Off" off (the low and high bands grayed).
mkdir -p build/release/editor
build/release/tools/render-editor/qv-render-editor --out build/release/editor/editor.png
build/release/tools/render-editor/qv-render-editor --out build/release/editor/editor-multiband-off.png \
  --set "Multiband On/Off=off"
