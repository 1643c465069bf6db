#!/usr/bin/env bash
# The RTAS editor test under wine, run inside an X display: opens the editor
# of the 64-bit RTAS module in two windows of qv-rtas-editor-host.exe (our
# host playing Pro Tools, with a live control connection), works the first
# with the real X mouse and keyboard (xdotool) and checks the parameters, the
# control traffic, Pro Tools' automation shortcut (keys 55 and 59 held: the
# press goes to the host, which then asks for the clicked control) and the
# window's pixels against the Linux headless render (text areas masked: GDI
# and FreeType draw letters differently). Closes and reopens the view twice.
# Prints PASS/FAIL per check and "N passed, N failed".
# Usage: drive-rtas-editor.sh HOST.exe MODULE.dll QV-RENDER-EDITOR SOURCE-ROOT WORKDIR
set -uo pipefail
host_exe=$1 module=$2 render_editor=$3 root=$4 work=$5
. "$root/tools/windows/wine-env.sh"
mkdir -p "$work"
passed=0; failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; }
check() { if eval "$2"; then pass "$1"; else fail "$1"; fi; }

mapfile -t knobs < <(grep -rhoE '\{kLayoutKnob, [0-9]+, [0-9]+' "$root/effect" | grep -oE '[0-9]+, [0-9]+')
knob_w=64 knob_h=64 switch_w=40 switch_h=40
drag_knob=(127 203 17 "Mid Sat. Gain")   # x y parameter name
switch=(345 215 12 "Mid Sat Bypass")
shortcut_knob=(949 185 37 "Mid Level")

out=$work/host.out
rm -f "$out" "$work/command"
timeout 120 "$QV_WINE" "$host_exe" "$module" "$(winepath -w "$work" 2>/dev/null || echo "Z:$work")" 2 \
  >"$out" 2>&1 </dev/null &
host_pid=$!

wait_for() {
  for _ in $(seq 300); do
    grep -q "$1" "$out" 2>/dev/null && return 0
    kill -0 $host_pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
command() {
  printf '%s\n' "$1" >"$work/command.tmp" && mv "$work/command.tmp" "$work/command"
  for _ in $(seq 100); do
    [ -e "$work/command" ] || return 0
    sleep 0.05
  done
  return 1
}
state() { command "state 0 state.txt" && tr -d '\r' <"$work/state.txt" >"$work/state.now"; }
value_of() { awk -F'\t' -v p="$1" '$1 == "param" && $2 == p {print $3}' "$work/state.now"; }
controls() { awk -F'\t' '$1 == "controls" {print $2}' "$work/state.now"; }
wait_value() {  # wait_value PARAM AWK-CONDITION-ON-v
  for _ in $(seq 40); do
    state || return 1
    awk -v v="$(value_of "$1")" "BEGIN { exit !($2) }" && return 0
    sleep 0.1
  done
  return 1
}
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'; }
masked() {
  local draws=() k x y
  for k in "${knobs[@]}"; do
    x=${k%%,*}; y=${k##* }
    draws+=(-draw "rectangle $((x - 24)),$((y + knob_h)) $((x + knob_w + 24)),$((y + knob_h + 26))")
  done
  draws+=(-draw "rectangle 400,454 540,478")   # version label
  convert "$1" -alpha off -fill black "${draws[@]}" "$2"
}
same_pixels() {
  masked "$work/$1" "$work/$1.masked.png" && masked "$work/$2" "$work/$2.masked.png" || return 1
  local ae
  ae=$(compare -metric AE "$work/$1.masked.png" "$work/$2.masked.png" "$work/$3.diff.png" 2>&1 >/dev/null)
  echo "    $3: $ae pixels differ outside the text areas"
  [ "$ae" = 0 ]
}

if ! wait_for '^ready 1'; then
  fail "two editors open in their host windows"
  tr -d '\r' <"$out"
  echo "$passed passed, $failed failed"; exit 1
fi
pass "two editors open in their host windows"
read -r _ _ ox oy width height < <(grep '^ready 0' "$out" | tail -1 | tr -d '\r')
check "the view is 1024 x 480" '[ "$width x $height" = "1024 x 480" ]'
sleep 0.5
state
check "the state can be read" '[ -s "$work/state.now" ]'

command "capture 0 start.bmp"
"$render_editor" --resources "$root" --out "$work/start-headless.png" >/dev/null
check "pixels of the opened editor match the headless render" 'same_pixels start.bmp start-headless.png start'

# Drag a knob upwards: the host hears touch, values and release of its control.
cx=$((ox + drag_knob[0] + knob_w / 2)); cy=$((oy + drag_knob[1] + knob_h / 2))
before=$(value_of "${drag_knob[2]}")
xdotool mousemove $cx $cy; sleep 0.1; xdotool mousedown 1; sleep 0.1
for d in 10 20 30 40; do xdotool mousemove $cx $((cy - d)); sleep 0.05; done
sleep 0.1; xdotool mouseup 1
wait_value "${drag_knob[2]}" "v > $before + 1"
c=$((drag_knob[2] + 2))
check "dragging '${drag_knob[3]}' raises it (from $before to $(value_of "${drag_knob[2]}"))" \
  'awk -v a="$(value_of "${drag_knob[2]}")" -v b="$before" "BEGIN { exit !(a > b + 1) }"'
check "the host heard the drag as touch, values and release of control $c" \
  'controls | grep -q "t$c .*v$c=.*r$c "'

# Click a switch.
before=$(value_of "${switch[2]}")
xdotool mousemove $((ox + switch[0] + switch_w / 2)) $((oy + switch[1] + switch_h / 2)); sleep 0.1; xdotool click 1
wait_value "${switch[2]}" "v != $before"
check "clicking '${switch[3]}' switches it (from $before to $(value_of "${switch[2]}"))" \
  'near "$(value_of "${switch[2]}")" "$(awk -v b="$before" "BEGIN { print 1 - b }")" 1e-9'

# Type a value into the knob's text entry.
xdotool mousemove $cx $((oy + drag_knob[1] + knob_h + 4 + 8)); sleep 0.1; xdotool click 1
sleep 0.5
xdotool type --delay 60 "12"; sleep 0.1; xdotool key Return
wait_value "${drag_knob[2]}" "v > 11.9 && v < 12.1"
check "typing 12 into the text entry of '${drag_knob[3]}' sets 12 dB ($(value_of "${drag_knob[2]}"))" \
  'near "$(value_of "${drag_knob[2]}")" 12 1e-9'

# Pro Tools' automation shortcut: with its keys 55 and 59 held, a press goes
# to the host, and Pro Tools asks for the control clicked.
before=$(value_of "${shortcut_knob[2]}")
command "keys 55 59 on"
xdotool mousemove $((ox + shortcut_knob[0] + knob_w / 2)) $((oy + shortcut_knob[1] + knob_h / 2))
sleep 0.1; xdotool mousedown 1; sleep 0.1
xdotool mousemove $((ox + shortcut_knob[0] + knob_w / 2)) $((oy + shortcut_knob[1] + 2)); sleep 0.1
xdotool mouseup 1; sleep 0.3
command "keys 55 59 off"
command "clicked 0 clicked.txt"
clicked=$(tr -d '\r\n' <"$work/clicked.txt")
check "the shortcut click names control $((shortcut_knob[2] + 2)) of '${shortcut_knob[3]}' (got $clicked)" \
  '[ "$clicked" = $((shortcut_knob[2] + 2)) ]'
command "clicked 0 clicked2.txt"
check "asked again without a new click, no control" '[ "$(tr -d "\r\n" <"$work/clicked2.txt")" = 0 ]'
state
check "the shortcut click changed no parameter" '[ "$(value_of "${shortcut_knob[2]}")" = "$before" ]'

# Pixels of the edited state against the headless render of the same values.
sleep 0.3
command "capture 0 end.bmp"
"$render_editor" --resources "$root" --out "$work/end-headless.png" \
  --set "${drag_knob[3]}=$(value_of "${drag_knob[2]}")" --set "${switch[3]}=$(value_of "${switch[2]}")" >/dev/null
check "pixels of the edited editor match the headless render of the same values" \
  'same_pixels end.bmp end-headless.png end'

# Close and reopen the view twice; the other instance keeps its editor.
for round in 1 2; do
  command "close 0"
  command "open 0"
  wait_for "^ready 0" >/dev/null
done
sleep 0.5
command "capture 0 reopened.bmp"
check "after closing and reopening twice the editor paints the same" \
  'same_pixels reopened.bmp end-headless.png reopened'
command "capture 1 second.bmp"
check "the second instance's editor shows its own defaults" 'same_pixels second.bmp start-headless.png second'

command "quit"
wait $host_pid; rc=$?
check "the editors close and the module unloads cleanly (exit code $rc)" \
  '[ "$rc" = 0 ] && grep -q "^closed cleanly" "$out"'
grep '^error' "$out" | tr -d '\r' | sed 's/^/    host: /'
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
