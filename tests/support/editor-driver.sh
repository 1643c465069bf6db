# Helpers shared by the editor test drivers that work a real editor window
# with the X mouse and keyboard: tests/wine/drive-editor.sh (VST3 under
# wine), tests/rtas/drive-rtas-editor.sh (RTAS under wine) and
# tests/gnustep/drive-editor.sh (the macOS bundle on GNUstep). Sourced by a
# driver after it has set root (the source tree) and work (its work folder);
# wait_for and command also need out (the host's output) and host_pid.
# Starting the host, reading its state and all that belongs to one window
# system stay in the drivers.

# The tally: PASS/FAIL per check, closed by "N passed, N failed".
passed=0; failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; }
check() { if eval "$2"; then pass "$1"; else fail "$1"; fi; }
summary() { echo "$passed passed, $failed failed"; }

# The knob positions of the effect's layout (for the text masks) and the
# sizes of the controls.
mapfile -t knobs < <(grep -rhoE '\{kLayoutKnob, [0-9]+, [0-9]+' "$root/effect" | grep -oE '[0-9]+, [0-9]+')
knob_w=64 knob_h=64 switch_w=40 switch_h=40

wait_for() {  # wait_for PATTERN: the host printed a line matching it
  for _ in $(seq 300); do
    grep -q "$1" "$out" 2>/dev/null && return 0
    kill -0 $host_pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# A driver may set command_settle to a pause taken after the host has
# removed the command file.
command_settle=${command_settle:-}
command() {  # command TEXT: the host carries it out and removes the file
  printf '%s\n' "$1" >"$work/command.tmp" && mv "$work/command.tmp" "$work/command"
  for _ in $(seq 100); do
    [ -e "$work/command" ] || { [ -z "$command_settle" ] || sleep "$command_settle"; return 0; }
    sleep 0.05
  done
  return 1
}

# The state the driver's state function left in $work/state.now: "param"
# lines of id, normalized value, plain value and title (a driver whose host
# names parameters otherwise defines its own value_of), and "edit" lines of
# kind and id.
param_id() { awk -F'\t' -v t="$1" '$1 == "param" && $5 == t {print $2}' "$work/state.now"; }
value_of() { awk -F'\t' -v t="$1" '$1 == "param" && $5 == t {print $3}' "$work/state.now"; }
plain_of() { awk -F'\t' -v t="$1" '$1 == "param" && $5 == t {print $4}' "$work/state.now"; }
edits_since=0
edit_counts() {  # edit_counts ID: "begin perform end" among the edits since the last call
  awk -F'\t' -v id="$1" -v skip="$edits_since" '$1 == "edit" { n++; if (n > skip && $3 == id) c[$2]++ }
    END { printf "%d %d %d\n", c["begin"], c["perform"], c["end"] }' "$work/state.now"
}
next_edits() { edits_since=$(grep -c '^edit' "$work/state.now"); }
wait_value() {  # wait_value PARAM AWK-CONDITION-ON-v: polls the state until it holds
  for _ in $(seq 40); do
    state || return 1
    awk -v v="$(value_of "$1")" "BEGIN { exit !($2) }" && return 0
    sleep 0.1
  done
  return 1
}
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'; }

# The X mouse and keyboard.
drag_up() {  # drag_up X Y: press at X Y, move 40 px up in four steps, release
  xdotool mousemove $1 $2; sleep 0.1; xdotool mousedown 1; sleep 0.1
  for d in 10 20 30 40; do xdotool mousemove $1 $(($2 - d)); sleep 0.05; done
  sleep 0.1; xdotool mouseup 1
}
click_at() { xdotool mousemove $1 $2; sleep 0.1; xdotool click 1; }
type_into() {  # type_into X Y TEXT: click the text entry at X Y and type TEXT
  click_at $1 $2
  sleep 0.5
  xdotool type --delay 60 "$3"; sleep 0.1
}

# Pixels against the headless render, with the areas of text masked.
masked() {  # masked IN OUT: text areas painted black, alpha dropped
  local draws=() k x y
  for k in "${knobs[@]}"; do
    x=${k%%,*}; y=${k##* }
    draws+=(-draw "rectangle $((x - 24)),$((y + knob_h)) $((x + knob_w + 24)),$((y + knob_h + 26))")
  done
  draws+=(-draw "rectangle 400,454 540,478")   # version label
  convert "$1" -alpha off -fill black "${draws[@]}" "$2"
}
same_pixels() {  # same_pixels CAPTURE HEADLESS.png NAME
  masked "$work/$1" "$work/$1.masked.png" && masked "$work/$2" "$work/$2.masked.png" || return 1
  local ae
  ae=$(compare -metric AE "$work/$1.masked.png" "$work/$2.masked.png" "$work/$3.diff.png" 2>&1 >/dev/null)
  echo "    $3: $ae pixels differ outside the text areas"
  [ "$ae" = 0 ]
}

# Steps of the two VST3 editor drivers, which name their controls by
# drag_knob, switch and wheel_knob (x y title) and their parameters by
# id_drag, id_switch and id_wheel.
drag_knob_step() {  # drag a knob upwards: one gesture; leaves cx cy, the knob's centre
  next_edits
  cx=$((ox + drag_knob[0] + knob_w / 2)); cy=$((oy + drag_knob[1] + knob_h / 2))
  before=$(value_of "${drag_knob[2]}")
  drag_up $cx $cy
  wait_value "${drag_knob[2]}" "v > $before + 0.05" && state
  check "dragging '${drag_knob[2]}' 40 px up raises it (from $before to $(value_of "${drag_knob[2]}"))" \
    'awk -v a="$(value_of "${drag_knob[2]}")" -v b="$before" "BEGIN { exit !(a > b + 0.05) }"'
  read -r b p e < <(edit_counts "$id_drag")
  check "the drag is one gesture: begin $b, perform $p, end $e" '[ "$b" = 1 ] && [ "$e" = 1 ] && [ "$p" -ge 1 ]'
}
click_switch_step() {  # click a switch: one gesture
  next_edits
  before=$(value_of "${switch[2]}")
  click_at $((ox + switch[0] + switch_w / 2)) $((oy + switch[1] + switch_h / 2))
  wait_value "${switch[2]}" "v != $before" && state
  check "clicking '${switch[2]}' switches it (from $before to $(value_of "${switch[2]}"))" \
    'near "$(value_of "${switch[2]}")" "$(awk -v b="$before" "BEGIN { print 1 - b }")" 1e-9'
  read -r b p e < <(edit_counts "$id_switch")
  check "the click is one gesture: begin $b, perform $p, end $e" '[ "$b" = 1 ] && [ "$p" = 1 ] && [ "$e" = 1 ]'
}
wheel_step() {  # turn the wheel three notches up over a knob
  next_edits
  before=$(value_of "${wheel_knob[2]}")
  xdotool mousemove $((ox + wheel_knob[0] + knob_w / 2)) $((oy + wheel_knob[1] + knob_h / 2)); sleep 0.1
  for _ in 1 2 3; do xdotool click 4; sleep 0.1; done
  wait_value "${wheel_knob[2]}" "v > $before + 0.029" && state
  check "three wheel notches over '${wheel_knob[2]}' raise it by 0.03 (from $before to $(value_of "${wheel_knob[2]}"))" \
    'near "$(value_of "${wheel_knob[2]}")" "$(awk -v b="$before" "BEGIN { print b + 0.03 }")" 1e-6'
  read -r b p e < <(edit_counts "$id_wheel")
  check "the wheel edits are whole gestures: begin $b, perform $p, end $e" '[ "$b" -ge 1 ] && [ "$b" = "$e" ] && [ "$p" -ge 1 ]'
}
double_click_step() {  # double-click the dragged knob: back to its default
  next_edits
  xdotool mousemove $cx $cy; sleep 0.1; xdotool click --repeat 2 --delay 80 1
  wait_value "${drag_knob[2]}" "v < 1e-9" && state
  check "double-clicking '${drag_knob[2]}' sets its default (now $(value_of "${drag_knob[2]}"))" \
    'near "$(value_of "${drag_knob[2]}")" 0 1e-9'
  read -r b p e < <(edit_counts "$id_drag")
  check "the double-click edits are whole gestures: begin $b, perform $p, end $e" '[ "$b" -ge 1 ] && [ "$b" = "$e" ]'
}
