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
