# Sourced (bash) by the test scripts of this folder, which ctest runs as tests
# of the Windows trees: strict mode, the source root as working folder, the
# wine environment (and the wine session's display), PASS/FAIL counting and a
# timer for the steps. Usage: . common.sh NAME   (NAME starts the step lines)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
. tools/windows/wine-env.sh

stage_name=$1
t0=$(date +%s)
last=$t0
step() {  # step WHAT: the time since the last step
  local now
  now=$(date +%s)
  echo "--- $stage_name: $1 ($((now - last)) s)"
  last=$now
}

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; }
# finish: the totals; fails the test when a check failed.
finish() {
  echo "--- $stage_name: total $(($(date +%s) - t0)) s"
  echo "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}

# need FILE...: the built files the test runs, or a clear failure.
need() {
  local f
  for f in "$@"; do
    if [ ! -e "$f" ]; then
      echo "FAIL $f is missing: build the debug preset and the Windows tree first (tools/run-tests.sh does)"
      exit 1
    fi
  done
}

# need_display: the X display of the wine session, or a clear failure.
need_display() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "FAIL no X display: run this test through ctest, inside the wine session"
    exit 1
  fi
}

# run_driver KEEP DRIVER ARG...: runs a test driver (bash) with a fresh work
# folder as its last argument; when it fails, what the run saw (captures,
# renders, the state and edit log) is kept as KEEP. Returns its exit code.
run_driver() {
  local keep=$1 rc=0
  shift
  driver_work=$(mktemp -d)
  trap 'rm -rf "$driver_work"' EXIT
  bash "$@" "$driver_work/run" || rc=$?
  if [ "$rc" != 0 ] && [ -d "$driver_work/run" ]; then
    rm -rf "$keep" && cp -r "$driver_work/run" "$keep"
    echo "--- $stage_name: the failed run's files are in $keep"
  fi
  return $rc
}
