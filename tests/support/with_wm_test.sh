#!/bin/sh
# Test of with_wm.sh on a display of its own (run under xvfb-run): the program's exit status
# comes through, and SIGTERM or SIGINT to the wrapper ends the program and the openbox it started.
set -u
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# wait_until SECONDS COMMAND...: true once the command succeeds, false when the time is up.
wait_until() {
  limit=$(($(date +%s) + $1)); shift
  until "$@"; do
    [ "$(date +%s)" -le "$limit" ] || return 1
    sleep 0.1
  done
}
gone() { ! kill -0 "$1" 2>/dev/null; }
no_wm() { ! managed; }

sh "$here/with_wm.sh" sh -c 'exit 7'
[ $? -eq 7 ] || fail "the program's exit status 7 did not come through"
wait_until 30 no_wm || fail "openbox still manages the display after a normal end"

for sig in TERM INT; do
  marker=$(mktemp "${TMPDIR:-/tmp}/with_wm_test.XXXXXX")
  # The program writes its id and sleeps; the wrapper gets the signal once openbox took the display.
  # (A job started with & ignores SIGINT unless told otherwise, as a terminal's foreground job does not.)
  env --default-signal=INT sh "$here/with_wm.sh" sh -c 'echo $$ > "$1"; exec sleep 600' sh "$marker" &
  wrapper=$!
  wait_until 120 test -s "$marker" || fail "the program did not start under the wrapper"
  program=$(cat "$marker")
  managed || fail "openbox does not manage the display while the program runs"
  kill -s "$sig" "$wrapper"
  wait_until 30 gone "$wrapper" || fail "SIG$sig: the wrapper is still running"
  wait "$wrapper" 2>/dev/null
  gone "$program" || fail "SIG$sig: the program is still running"
  wait_until 30 no_wm || fail "SIG$sig: openbox still manages the display"
  rm -f "$marker"
done
echo "with_wm.sh passes its exit status on and ends what it started on SIGTERM and SIGINT"
