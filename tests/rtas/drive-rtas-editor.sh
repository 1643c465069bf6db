#!/usr/bin/env bash
# The RTAS editor test under wine, run inside an X display: opens the editor
# of the Windows RTAS module in two windows of qv-rtas-editor-host.exe (our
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
. "$root/tests/support/editor-driver.sh"

drag_knob=(127 203 17 "Mid Sat. Gain")   # x y parameter name
switch=(345 215 12 "Mid Sat Bypass")
shortcut_knob=(949 185 37 "Mid Level")

out=$work/host.out
rm -f "$out" "$work/command"
timeout 120 "$QV_WINE" "$host_exe" "$module" "$(winepath -w "$work" 2>/dev/null || echo "Z:$work")" 2 \
  >"$out" 2>&1 </dev/null &
host_pid=$!

state() { command "state 0 state.txt" && tr -d '\r' <"$work/state.txt" >"$work/state.now"; }
# This host names a parameter by its index and gives its plain value.
value_of() { awk -F'\t' -v p="$1" '$1 == "param" && $2 == p {print $3}' "$work/state.now"; }
controls() { awk -F'\t' '$1 == "controls" {print $2}' "$work/state.now"; }

if ! wait_for '^ready 1'; then
  fail "two editors open in their host windows"
  tr -d '\r' <"$out"
  summary; exit 1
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
drag_up $cx $cy
wait_value "${drag_knob[2]}" "v > $before + 1"
c=$((drag_knob[2] + 2))
check "dragging '${drag_knob[3]}' raises it (from $before to $(value_of "${drag_knob[2]}"))" \
  'awk -v a="$(value_of "${drag_knob[2]}")" -v b="$before" "BEGIN { exit !(a > b + 1) }"'
check "the host heard the drag as touch, values and release of control $c" \
  'controls | grep -q "t$c .*v$c=.*r$c "'

# Click a switch.
before=$(value_of "${switch[2]}")
click_at $((ox + switch[0] + switch_w / 2)) $((oy + switch[1] + switch_h / 2))
wait_value "${switch[2]}" "v != $before"
check "clicking '${switch[3]}' switches it (from $before to $(value_of "${switch[2]}"))" \
  'near "$(value_of "${switch[2]}")" "$(awk -v b="$before" "BEGIN { print 1 - b }")" 1e-9'

# Type a value into the knob's text entry.
type_into $cx $((oy + drag_knob[1] + knob_h + 4 + 8)) 12; xdotool key Return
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
summary
[ "$failed" = 0 ]
