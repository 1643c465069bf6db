#!/usr/bin/env bash
# Real-host stage: builds the Linux VST3 bundle (release, its own build tree)
# and runs the "host" tests, which load it in Debian's Ardour 7: the VST3
# scanner, then headless Lua sessions that render, save and reload.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
started=$(date +%s)

bash tools/install-deps.sh tools/deps/native.txt tools/deps/host.txt

build=build/host
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_WERROR=ON \
  -DQV_BUILD_BENCH=OFF -DQV_HOST_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target QuabelVexmira_vst3
built=$(date +%s)

# Ardour's Lua sessions run one at a time: each starts an engine of its own.
ctest --test-dir "$build" -L host --output-on-failure
echo "ardour stage: build $((built - started)) s, host tests $(( $(date +%s) - built )) s"
