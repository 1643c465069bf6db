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

# The plug-in at work: qv-render loads the built VST3 bundle as a host does
# and renders its built-in test signal (a struck chord with some noise)
# through a crunchy setting: saturated low and mid bands, a bit-reduced mid
# band, odd harmonics on top, oversampled.
demo=build/release/out/qv-demo.wav
mkdir -p "$(dirname "$demo")"
build/release/tools/qv-render/qv-render --out "$demo" --seconds 6 \
  --set "Low Sat Bypass=0" --set "Low Sat. Gain=12" \
  --set "Mid Sat Bypass=0" --set "Mid Sat. Gain=24" --set "Mid Level=-3" \
  --set "Mid Bit Red. Bypass=0" --set "Mid Bit res.=8" --set "Mid Bit Red. Dry/Wet=40" \
  --set "High Exc. Bypass=0" --set "High odd harm.=20" \
  --set "Oversample On/Off=1"
echo "rendered: $demo"
