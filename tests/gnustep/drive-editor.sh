#!/usr/bin/env bash
# The editor test of the macOS bundle built against GNUstep, run inside an X
# display (ctest runs it under xvfb-run): qv-gnustep-editor-host loads the
# bundle like a macOS host and attaches its "editor" view to an NSWindow; this
# driver works it with the real X mouse and keyboard (xdotool) and checks the
# parameters, the host's edit gestures, the redraw timer, the view's
# lifecycle and the window's pixels against the Linux headless render of the
# same state (qv-render-editor). Areas holding text are masked: the headless
# render and the bundle use different default text sizes. Prints PASS/FAIL
# per check and "N passed, N failed".
# Usage: drive-editor.sh HOST BUNDLE.vst3 QV-RENDER-EDITOR SOURCE-ROOT WORKDIR
set -uo pipefail
host=$1 bundle=$2 render_editor=$3 root=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
command_settle=0.05   # a pause of 0.05 s after each command the host carried out
. "$root/tests/support/editor-driver.sh"

# The exports of the bundle's module: the three entry points of a macOS
# bundle and nothing else of ours.
module=$bundle/Contents/MacOS/$(basename "$bundle" .vst3)
exports=$(nm -D --defined-only "$module" | awk '$2 == "T" || $2 == "D" || $2 == "B" {print $3}' | sort | tr '\n' ' ')
check "the module exports exactly bundleEntry, bundleExit, GetPluginFactory ($exports)" \
  '[ "$exports" = "GetPluginFactory bundleEntry bundleExit " ]'
symbols=$(nm -C "$module")
check "the module carries the preset extras and the control library" \
  'grep -q "IPlugBase::WriteProgramFile" <<<"$symbols" && grep -q "IPlugBase::ReadBankFile" <<<"$symbols" &&
   grep -q "IFaderControl::" <<<"$symbols" && grep -q "IURLControl::" <<<"$symbols"'
check "the bundle has the macOS layout" '[ -f "$bundle/Contents/Info.plist" ] &&
  grep -q "<string>com.Quabel.vst3.QuabelVexmira</string>" "$bundle/Contents/Info.plist" &&
  [ -f "$bundle/Contents/Resources/bkg.png" ] && [ -f "$bundle/Contents/Resources/knob.png" ] &&
  [ -f "$bundle/Contents/Resources/switch.png" ]'
check "the bundle has GNUstep's layout beside it" '[ -f "$bundle/Resources/Info-gnustep.plist" ] &&
  [ -f "$bundle/Resources/knob.png" ] && [ -x "$bundle/$(basename "$bundle" .vst3)" ]'

[ ${#knobs[@]} -gt 0 ] || { echo "FAIL no knob positions found in the effect's layout"; echo "0 passed, 1 failed"; exit 1; }
drag_knob=(127 203 "Mid Sat. Gain")      # dragged, double-clicked, then typed into
switch=(345 215 "Mid Sat Bypass")
wheel_knob=(949 185 "Mid Level")
focus_knob=(199 203 "Mid DC Offset")     # typed into, committed by a click elsewhere
host_knob=(949 37 "High Level")          # set by the host

out=$work/host.out
export GNUSTEP_USER_ROOT=$work/gnustep HOME=$work/home
mkdir -p "$HOME"
"$host" -Bundle "$bundle" -WorkDir "$work" -GSSuppressAppIcon YES >"$out" 2>"$work/host.err" </dev/null &
host_pid=$!
cleanup() { kill $host_pid 2>/dev/null; }
trap cleanup EXIT

state() { command "state state.txt" && sleep 0.05 && cp "$work/state.txt" "$work/state.now"; }
field() { awk -F'\t' -v k="$1" '$1 == k {print $2}' "$work/state.now"; }
screen_capture() {  # screen_capture FILE: the view's area of the X screen
  import -window root -crop "${width}x${height}+${ox}+${oy}" +repage "$work/$1" 2>/dev/null
}

if ! wait_for '^ready'; then
  fail "the editor opens in the host's NSWindow"
  cat "$out"; grep -v "Failed to determine" "$work/host.err" | tail -20
  summary; exit 1
fi
pass "the editor opens in the host's NSWindow"
read -r _ ox oy width height < <(grep '^ready' "$out")
check "the host's checks before attaching pass (bundle, entries, platform types, view)" \
  '[ "$(grep -c "^check.*	ok$" "$out")" = 9 ] && ! grep -q "^check.*FAILED" "$out"'
grep '^check' "$out" | sed 's/^/    /'
check "the view's size is 1024 x 480" '[ "$width x $height" = "1024 x 480" ]'
sleep 0.5   # first paint
state
check "the state and the edit log can be read" '[ -s "$work/state.now" ]'
id_drag=$(param_id "${drag_knob[2]}"); id_switch=$(param_id "${switch[2]}"); id_wheel=$(param_id "${wheel_knob[2]}")
id_focus=$(param_id "${focus_knob[2]}"); id_host=$(param_id "${host_knob[2]}")
check "the parameters used are published" '[ -n "$id_drag" ] && [ -n "$id_switch" ] && [ -n "$id_wheel" ] && [ -n "$id_focus" ] && [ -n "$id_host" ]'

# Pixels of the default state, drawn by the bundle's editor and on the screen,
# against the Linux headless render.
command "capture start.png"
screen_capture start-screen.png
"$render_editor" --resources "$root" --out "$work/start-headless.png" >/dev/null
check "pixels the editor draws match the headless render" 'same_pixels start.png start-headless.png start'
check "pixels on the X screen match the headless render" 'same_pixels start-screen.png start-headless.png start-screen'

# The redraw timer: nothing is drawn while nothing changes; a change from the
# host side shows on the next ticks.
state; d0=$(field draws); sleep 0.6; state; d1=$(field draws)
check "an idle editor draws nothing (draws $d0, then $d1)" '[ "$d0" = "$d1" ]'
command "set $id_host 0"
sleep 0.3; state; d2=$(field draws)
check "a host-side change is drawn by the next ticks (draws $d1, then $d2)" '[ "$d2" -gt "$d1" ]'
screen_capture host-set-screen.png
"$render_editor" --resources "$root" --out "$work/host-set-headless.png" \
  --set "${host_knob[2]}=$(plain_of "${host_knob[2]}")" >/dev/null
check "the screen shows the host's value of '${host_knob[2]}' ($(plain_of "${host_knob[2]}"))" \
  'same_pixels host-set-screen.png host-set-headless.png host-set'

# Drag a knob, click a switch, turn the wheel over a knob.
drag_knob_step
click_switch_step
wheel_step

# Arrow keys and space over a knob: no control of this editor takes keys, so
# they go on to the host.
xdotool key Up Down Left Right space; sleep 0.3; state
keys=$(awk -F'\t' '$1 == "hostkey" {printf "%s ", $2}' "$work/state.now")
check "arrow keys and space that no control takes reach the host ($keys)" \
  '[ "$keys" = "63232 63233 63234 63235 32 " ]'

# Double-click the dragged knob: back to its default.
double_click_step

# Type a value into the knob's text entry, committed with Return.
next_edits
type_into $cx $((oy + drag_knob[1] + knob_h + 4 + 8)) 12; xdotool key Return
wait_value "${drag_knob[2]}" "v > 0.19" && state
check "typing 12 and Return into the text entry of '${drag_knob[2]}' sets 12 dB (plain $(plain_of "${drag_knob[2]}"))" \
  'near "$(plain_of "${drag_knob[2]}")" 12 1e-6'
read -r b p e < <(edit_counts "$id_drag")
check "the typed value is reported once, inside closed gestures: begin $b, perform $p, end $e" \
  '[ "$p" = 1 ] && [ "$b" -ge 1 ] && [ "$b" = "$e" ]'

# Type into another entry and click elsewhere: losing the focus commits too.
next_edits
fx=$((ox + focus_knob[0] + knob_w / 2))
type_into $fx $((oy + focus_knob[1] + knob_h + 4 + 8)) 25
click_at $((ox + 1000)) $((oy + 470))
wait_value "${focus_knob[2]}" "v > 0.1" && state
check "typing 25 into '${focus_knob[2]}' and clicking elsewhere commits it (plain $(plain_of "${focus_knob[2]}"))" \
  'near "$(plain_of "${focus_knob[2]}")" 25 1e-6'

problems=$(grep '^problem' "$work/state.now" || true)
check "every edit the host heard belongs to a well-formed gesture" '[ -z "$problems" ]'
grep '^problem' "$work/state.now" | sed 's/^/    /'

# Pixels of the edited state against the headless render of the same values.
sleep 0.4
command "capture end.png"
screen_capture end-screen.png
sets=()
for t in "${drag_knob[2]}" "${switch[2]}" "${wheel_knob[2]}" "${focus_knob[2]}" "${host_knob[2]}"; do
  sets+=(--set "$t=$(plain_of "$t")")
done
"$render_editor" --resources "$root" --out "$work/end-headless.png" "${sets[@]}" >/dev/null
check "pixels of the edited editor match the headless render of the same values" \
  'same_pixels end.png end-headless.png end'
check "the X screen shows the same" 'same_pixels end-screen.png end-headless.png end-screen'

# A display of device scale 2: the blit doubles the pixels (2048 x 960, row
# span 2048) and draws them into the same 1024 x 480 rectangle.
command "scale 2"; sleep 0.1; state
read -r iw ih ibytes < <(awk -F'\t' '$1 == "image" {print $2, $3, $4}' "$work/state.now")
check "at device scale 2 the image is doubled ($iw x $ih, $ibytes bytes a row)" \
  '[ "$iw x $ih x $ibytes" = "2048 x 960 x 8192" ]'
command "capture retina.png"
check "and draws the same picture" 'same_pixels retina.png end-headless.png retina'
command "scale 0"; sleep 0.1

# Lifecycle: removed stops the timer; a second attached reopens; the host
# taking the view out of its window closes the editor once.
command "removed"; sleep 0.2; state; d0=$(field draws)
check "removed takes the editor view out and stops its timer" \
  '[ "$(field subview)" = 0 ] && [ "$(field timer)" = 0 ] && [ "$(field graphics)" = 0 ]'
command "set $id_host 0.5"; sleep 0.5; state
check "after removed no tick paints (draws $d0, then $(field draws))" '[ "$(field draws)" = "$d0" ]'
command "attach"; sleep 0.5; state
check "a second attached reopens the editor and paints" \
  '[ "$(field subview)" = 1 ] && [ "$(field timer)" = 1 ] && [ "$(field draws)" -gt "$d0" ]'
command "unparent"; sleep 0.2; state
check "the host taking the view out of its window closes the editor" \
  '[ "$(field subview)" = 0 ] && [ "$(field timer)" = 0 ] && [ "$(field graphics)" = 0 ]'
command "removed"; sleep 0.2
command "attach"; sleep 0.5; state
check "after that, removed and attached still work" '[ "$(field subview)" = 1 ] && [ "$(field timer)" = 1 ]'

# The plug-in destroyed with its editor open.
command "destroy"
wait $host_pid; rc=$?
trap - EXIT
check "the plug-in goes with its editor open, leaving nothing behind (exit code $rc)" \
  '[ "$rc" = 0 ] && [ "$(grep -c "^check	destroyed.*	ok$" "$out")" = 4 ] && grep -q "^closed" "$out"'
grep -E '^check	(removed|a second|destroyed)' "$out" | sed 's/^/    /'
check "the host reported no errors" '! grep -q "^error" "$out" && ! grep -q "FAILED" "$out"'
grep -E '^error|FAILED' "$out" | sed 's/^/    host: /'
summary
[ "$failed" = 0 ]
