#!/usr/bin/env bash
# Windows render stage: renders audio through the 64-bit Windows module with
# qv-render.exe under wine and through the Linux module with the native
# qv-render, with the same input and settings, and requires the two renders
# to match within 1e-6 (qv-wav-compare prints the largest difference of each
# case). Also builds qv-render.exe for 32-bit Windows and checks its imports;
# running it needs 32-bit wine, which some kernels cannot run (then the stage
# says so). Prints the time of each step and closes with "N passed, N failed".
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=$(nproc)
t0=$(date +%s); last=$t0
step() { local now; now=$(date +%s); echo "--- windows-render: $1 ($((now - last)) s)"; last=$now; }

bash tools/install-deps.sh tools/deps/native.txt tools/deps/windows.txt
bash tools/windows/build-deps.sh
export QV_WINEPREFIX=${QV_WINEPREFIX:-/tmp/qv-wine-$(id -u)}
sh tools/windows/wine-prefix.sh "$QV_WINEPREFIX"
. tools/windows/wine-env.sh
step "packages, mingw libraries, wine prefix"

# The plug-in: the effect's bundle where this tree builds it for Windows.
native=build/debug
cmake --preset debug >/dev/null
cmake --preset win64 >/dev/null
cmake --preset win32 >/dev/null
has_target() { cmake --build "$1" --target help 2>/dev/null | grep -q "^$2:"; }
if has_target build/win64 QuabelVexmira_vst3; then
  bundle=QuabelVexmira
else
  bundle=
  echo "--- windows-render: NOTE: this tree builds no Windows plug-in module yet"
  echo "--- windows-render: (QuabelVexmira.vst3 waits for the Windows editor window layer):"
  echo "--- windows-render: qv-render.exe is built and checked, the render comparison is skipped"
fi
module_targets=(); [ -n "$bundle" ] && module_targets=(--target "${bundle}_vst3")
cmake --build "$native" -j "$jobs" --target qv-render qv-wav-compare "${module_targets[@]}"
step "native build"
cmake --build build/win64 -j "$jobs" --target qv-render "${module_targets[@]}"
step "win64 build"
cmake --build build/win32 -j "$jobs" --target qv-render "${module_targets[@]}"
step "win32 build"
win32_files=(build/win32/tools/qv-render/qv-render.exe)
[ -n "$bundle" ] && win32_files+=("build/win32/$bundle.vst3")
bash tools/windows/check-imports.sh build/win64/tools/qv-render/qv-render.exe "${win32_files[@]}" \
  ${bundle:+"build/win64/$bundle.vst3"}

work=$(mktemp -d)
passed=0; failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; }

linux_render=$native/tools/qv-render/qv-render
compare=$native/tools/qv-wav-compare/qv-wav-compare
win_render() {  # qv-render.exe ARCH ARGS...: paths must be given as Z:/...
  local arch=$1; shift
  # Output goes through a file: wine's helper processes inherit the
  # descriptors and would hold a pipe open; the C run time writes \r\n.
  local rc=0
  "$QV_WINE" "build/$arch/tools/qv-render/qv-render.exe" "$@" </dev/null >"$work/wine.out" 2>&1 || rc=$?
  tr -d '\r' <"$work/wine.out"
  return $rc
}
# No wineserver from an earlier display-less or display-bound run may linger;
# the renders open no window, and the server is stopped again at the end.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
stop_wine() { wineserver -k 2>/dev/null || true; }
trap 'stop_wine; rm -rf "$work"' EXIT

# qv-render.exe itself, without a module: the usage text and the failure code
# of a plug-in that does not load must reach the caller through wine.
if win_render win64 --help | grep -q "usage: qv-render"; then pass "win64 qv-render.exe --help"
else fail "win64 qv-render.exe --help"; fi
rc=0; win_render win64 --plugin "Z:$work/none.vst3" --out "Z:$work/none.wav" >/dev/null || rc=$?
if [ "$rc" = 4 ]; then pass "win64 qv-render.exe: missing plug-in gives exit code 4"
else fail "win64 qv-render.exe: missing plug-in gave exit code $rc, not 4"; fi

if [ -n "$bundle" ]; then
  lin_bundle=$root/$native/$bundle.vst3
  win_bundle=Z:$root/build/win64/$bundle.vst3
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
    if ! win_render win64 --quiet --plugin "$win_bundle" --out "Z:$work/win$i.wav" --format double \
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
fi
step "renders"

if [ "$QV_WINE32_OK" = 1 ]; then
  if win_render win32 --help | grep -q "usage: qv-render"; then pass "win32 qv-render.exe --help"
  else fail "win32 qv-render.exe --help"; fi
else
  echo "--- windows-render: NOTE: this machine runs no 32-bit Linux programs, so no 32-bit wine:"
  echo "--- windows-render: the 32-bit qv-render.exe is built and its imports checked, but not run"
fi
stop_wine
echo "--- windows-render: stage total $(( $(date +%s) - t0 )) s"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
