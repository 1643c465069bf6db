#!/usr/bin/env bash
# Whole runs of qv-render on stereo files of one and ten minutes (44.1 kHz,
# the built-in signal), rendered with the main job's oversampled demo
# setting: for each, the processing time qv-render reports, the whole run's
# wall time from outside, their ratio and the peak memory (/usr/bin/time).
# Each figure is the median of five runs, each into a new output file.
# Usage: measure-run.sh [build dir], default build/release.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
tool=$build/tools/qv-render/qv-render
[ -x "$tool" ] || { echo "measure-run: no qv-render in $build (build it first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "measure-run: needs /usr/bin/time (Debian package time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

demo=(--set "Low Sat Bypass=0" --set "Low Sat. Gain=12" --set "Mid Sat Bypass=0"
      --set "Mid Sat. Gain=24" --set "Mid Level=-3" --set "Mid Bit Red. Bypass=0"
      --set "Mid Bit res.=8" --set "Mid Bit Red. Dry/Wet=40" --set "High Exc. Bypass=0"
      --set "High odd harm.=20" --set "Oversample On/Off=1")

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-8s %-14s %-14s %-8s %s\n' input "processed (s)" "whole run (s)" ratio "peak memory (MB)"
for seconds in 60 600; do
  input=$work/in-$seconds.wav
  "$tool" --quiet --bypass --rate 44100 --seconds "$seconds" --out "$input"
  : >"$work/runs"
  for run in 1 2 3 4 5; do
    out=$work/out-$seconds-$run.wav
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/rss" "$tool" --in "$input" --out "$out" "${demo[@]}" \
      >"$work/said"
    end=$EPOCHREALTIME
    processed=$(sed -n 's/.*processed in \([0-9.]*\) s.*/\1/p' "$work/said")
    echo "$processed $(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }') $(cat "$work/rss")" \
      >>"$work/runs"
    rm -f "$out"
  done
  p=$(awk '{ print $1 }' "$work/runs" | median)
  w=$(awk '{ print $2 }' "$work/runs" | median)
  r=$(awk '{ print $2 / $1 }' "$work/runs" | median)
  m=$(awk '{ print $3 / 1024 }' "$work/runs" | median)
  printf '%-8s %-14.3f %-14.3f %-8.3f %.1f\n' "${seconds} s" "$p" "$w" "$r" "$m"
done
