#!/usr/bin/env bash
# Destroying the plug-in with its editor open leaves nothing dangling: the
# GNUstep editor host runs under valgrind, opens the bundle's editor, lets it
# paint, then releases the view and closes the plug-in with the editor still
# attached ("destroy"). Fails on any invalid memory access, and on memory
# definitely lost whose allocation passes through our code (GNUstep's own
# start-up leaks are not ours). Run inside an X display.
# Usage: destroy-check.sh HOST BUNDLE.vst3 WORKDIR
set -uo pipefail
host=$1 bundle=$2 work=$3
rm -rf "$work" && mkdir -p "$work/home"
export HOME=$work/home GNUSTEP_USER_ROOT=$work/gnustep
out=$work/host.out log=$work/valgrind.log
valgrind --log-file="$log" --leak-check=full --show-leak-kinds=definite --num-callers=40 --fullpath-after= \
  "$host" -Bundle "$bundle" -WorkDir "$work" -GSSuppressAppIcon YES >"$out" 2>"$work/host.err" </dev/null &
pid=$!
for _ in $(seq 1200); do
  grep -q '^ready' "$out" 2>/dev/null && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^ready' "$out"; then
  echo "FAIL the editor did not open under valgrind"; cat "$out"; kill $pid 2>/dev/null; exit 1
fi
sleep 2   # a few timer ticks and paints
printf 'destroy\n' >"$work/command"
wait $pid; rc=$?
failed=0
if [ "$rc" != 0 ] || [ "$(grep -c '^check	destroyed.*	ok$' "$out")" != 4 ]; then
  echo "FAIL the host's destroy checks (exit code $rc)"; grep '^check\|^error' "$out"; failed=1
fi
# Error and leak records whose stack passes through our code (the C
# library's loader and GNUstep report some of their own; the class records
# the Objective-C runtime makes when a module loads are its own too).
records() {  # records START-PATTERN
  awk -v start="$1" '$0 ~ start { rec = $0; keep = 0; inrec = 1; next }
    inrec && /\(.*(graphics|core|vst3|effect|platform\/macos|platform\/lice|platform\/wdl)\/[^ ]*:[0-9]+\)/ &&
      !/__objc_gnu_init|_GLOBAL__sub_I_/ { keep = 1; rec = rec "\n" $0 }
    inrec && /^==[0-9]+== *$/ { if (keep) print rec; inrec = 0 }' "$log"
}
invalid=$(records 'Invalid (read|write|free)|uninitialised value|Mismatched free|Source and destination overlap')
if [ -n "$invalid" ]; then
  echo "FAIL invalid memory accesses in our code:"; echo "$invalid" | head -60
  failed=1
fi
ours=$(records 'definitely lost in loss record')
if [ -n "$ours" ]; then
  echo "FAIL memory of ours definitely lost:"; echo "$ours" | head -60; failed=1
fi
grep -E 'definitely lost:|ERROR SUMMARY' "$log" | sed 's/^/    /'
[ "$failed" = 0 ] && echo "PASS destroying the plug-in with its editor open: no invalid access, nothing of ours lost"
exit $failed
