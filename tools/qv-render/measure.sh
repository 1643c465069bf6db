#!/usr/bin/env bash
# Real-time factor of the effect in qv-render: a 10-second stereo render of
# the built-in signal at 48 kHz (64-bit processing, 512-frame blocks), with
# oversampling off and on, for the default and for a crunchy setting. Each
# figure is the best of three runs. Usage: measure.sh [build dir], default
# build/release (built by tools/run-main.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
tool=$build/tools/qv-render/qv-render
[ -x "$tool" ] || { echo "measure: no qv-render in $build (build it first)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

crunchy=(--set "Low Sat Bypass=0" --set "Low Sat. Gain=12" --set "Mid Sat Bypass=0"
         --set "Mid Sat. Gain=24" --set "Mid Bit Red. Bypass=0" --set "Mid Bit res.=8"
         --set "Mid Level=-3" --set "Mid Bit Red. Dry/Wet=40"
         --set "High Exc. Bypass=0" --set "High odd harm.=20")

best() {  # prints the best real-time factor of three runs
  local best=0 f
  for _ in 1 2 3; do
    f=$("$tool" --out "$out/m.wav" --seconds 10 "$@" | sed -n 's/.*real-time factor \([0-9.]*\).*/\1/p')
    best=$(awk -v a="$best" -v b="$f" 'BEGIN { print (b > a) ? b : a }')
  done
  echo "$best"
}

printf '%-10s %-14s %s\n' setting oversampling "real-time factor (10 s stereo, 48 kHz)"
for setting in default crunchy; do
  for os in 0 1; do
    if [ $setting = crunchy ]; then args=("${crunchy[@]}"); else args=(); fi
    printf '%-10s %-14s %s\n' $setting "$([ $os = 1 ] && echo 'on (4x)' || echo off)" \
      "$(best "${args[@]}" --set "Oversample On/Off=$os")"
  done
done
