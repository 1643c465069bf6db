#!/usr/bin/env bash
# Windows render test: renders audio through a Windows module (64-bit or
# 32-bit) with the qv-render.exe of its tree under wine and through the Linux
# module with the native qv-render, with the same input and settings, and
# requires the two renders to match within 1e-6 (qv-wav-compare prints the
# largest difference of each case). Runs as the ctest tests
# "win64:windows.render" and "win32:windows.render" inside the wine session
# (tests/windows/CMakeLists.txt); closes with "N passed, N failed".
# Usage: windows-render.sh NATIVE-BUILD WINDOWS-BUILD   (the debug tree, and the win64 or win32 tree)
. "$(dirname "$0")/common.sh" windows-render
native=$1 win=$2
tree=$(basename "$win")
bundle=QuabelVexmira
linux_render=$native/tools/qv-render/qv-render
compare=$native/tools/qv-wav-compare/qv-wav-compare
need "$linux_render" "$compare" "$native/$bundle.vst3" "$win/tools/qv-render/qv-render.exe" \
  "$win/$bundle.vst3"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

win_render() {  # win_render ARGS...: qv-render.exe; paths must be given as Z:/...
  sh cmake/winerun.sh "$win/tools/qv-render/qv-render.exe" "$@"
}

# qv-render.exe itself, without a module: the failure code of a plug-in that
# does not load must reach the caller through wine.
rc=0; win_render --plugin "Z:$work/none.vst3" --out "Z:$work/none.wav" >/dev/null || rc=$?
if [ "$rc" = 4 ]; then pass "$tree qv-render.exe: missing plug-in gives exit code 4"
else fail "$tree qv-render.exe: missing plug-in gave exit code $rc, not 4"; fi

lin_bundle=$(cd "$native" && pwd)/$bundle.vst3
win_bundle=Z:$(cd "$win" && pwd)/$bundle.vst3
crunchy=(--set "Low Sat Bypass=0" --set "Low Sat. Gain=12" --set "Mid Sat Bypass=0"
         --set "Mid Sat. Gain=24" --set "Mid Exc. Bypass=0" --set "Mid even harm.=30"
         --set "High Exc. Bypass=0" --set "High odd harm.=20" --set "Mid Level=-3"
         --set "Freq. Low=400" --set "Freq. High=3000")
# A short input file of another rate and format: the crunchy render of the
# built-in signal at 44.1 kHz as 24-bit PCM, made by the Linux build.
"$linux_render" --quiet --plugin "$lin_bundle" --out "$work/input.wav" --rate 44100 \
  --seconds 0.5 --format pcm24 "${crunchy[@]}"
# run_case NAME OPTION...: one render on each side, compared; @INPUT@
# stands for the input file.
i=0
run_case() {
  local name=$1; shift
  i=$((i + 1))
  local lin_opts=("${@/#@INPUT@/$work/input.wav}") win_opts=("${@/#@INPUT@/Z:$work/input.wav}")
  local result
  if ! "$linux_render" --quiet --plugin "$lin_bundle" --out "$work/lin$i.wav" --format double \
      "${lin_opts[@]}"; then
    fail "$name: the Linux render failed"; return
  fi
  if ! win_render --quiet --plugin "$win_bundle" --out "Z:$work/win$i.wav" --format double \
      "${win_opts[@]}"; then
    fail "$name: the Windows render failed"; return
  fi
  if result=$("$compare" "$work/lin$i.wav" "$work/win$i.wav" 1e-6 2>&1); then
    pass "$name: $result"
  else
    fail "$name: $result"
  fi
}
run_case "default settings" --seconds 1
run_case "crunchy" --seconds 1 "${crunchy[@]}"
run_case "crunchy, oversampling on" --seconds 1 "${crunchy[@]}" --set "Oversample On/Off=1"
run_case "bit reduction, low band muted, single band" --seconds 1 --set "Mid Bit Red. Bypass=0" \
  --set "Mid Bit res.=12" --set "Low Mute=1" --set "Multiband On/Off=0"
run_case "bypass" --seconds 1 "${crunchy[@]}" --bypass
run_case "32-bit processing, block 100" --seconds 1 --precision 32 --block 100 "${crunchy[@]}"
run_case "input file, oversampling on" --in @INPUT@ "${crunchy[@]}" --set "Oversample On/Off=1"
run_case "input file, bypass" --in @INPUT@ --bypass
step "renders"
finish
