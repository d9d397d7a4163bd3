#!/bin/sh
# Test of with_wm.sh on a display of its own (run under xvfb-run), under each window manager it
# starts: that one manages the display while the program runs, the program's exit status comes
# through, and SIGTERM or SIGINT to the wrapper ends the program, the window manager and the
# session bus it started. Usage: with_wm_test.sh QT_PROGRAM (one that shows a window).
set -u
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
# A window manager manages the display: the root names its check window, and that window is there
# (one that ended may leave the name behind).
managed() {
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}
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

# The processes whose parent is the process.
children() { ps -o pid= --ppid "$1" | tr -d ' '; }

for wm in openbox metacity xfwm4 kwin icewm; do
export PV_WM=$wm
# The program reports the window manager's name, whether it has a session bus, and which of the
# processes the wrapper started beside it (the window manager, its bus) were left the offscreen
# platform the tests run with (KWin's global shortcuts, started by its bus, then had no display).
out=$(mktemp "${TMPDIR:-/tmp}/with_wm_test.XXXXXX")
QT_QPA_PLATFORM=offscreen sh "$here/with_wm.sh" sh -c 'check=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n "s/.*window id # //p")
  xprop -id "$check" _NET_WM_NAME > "$1"; echo "bus=${DBUS_SESSION_BUS_ADDRESS:-}" >> "$1"
  for p in $(ps -o pid= --ppid "$PPID"); do
    [ "$p" = $$ ] && continue
    if tr "\\0" "\\n" < "/proc/$p/environ" | grep -q "^QT_QPA_PLATFORM="; then echo "offscreen: $(ps -o args= -p "$p")" >> "$1"; fi
  done
  exit 7' sh "$out"
[ $? -eq 7 ] || fail "$wm: the program's exit status 7 did not come through"
grep -qi "\"$wm[\" ]" "$out" || fail "$wm: another window manager ran: $(cat "$out")"
grep -qx "bus=" "$out" || fail "$wm: the program was given the window manager's bus"
if grep -q "^offscreen: " "$out"; then fail "$wm: $(grep "^offscreen: " "$out")"; fi
rm -f "$out"
wait_until 30 no_wm || fail "$wm still manages the display after a normal end"

for sig in TERM INT; do
  marker=$(mktemp "${TMPDIR:-/tmp}/with_wm_test.XXXXXX")
  # The program writes its id and sleeps; the wrapper gets the signal once openbox took the display.
  # (A job started with & ignores SIGINT unless told otherwise, as a terminal's foreground job does not.)
  env --default-signal=INT sh "$here/with_wm.sh" sh -c 'echo $$ > "$1"; exec sleep 600' sh "$marker" &
  wrapper=$!
  wait_until 120 test -s "$marker" || fail "the program did not start under the wrapper"
  program=$(cat "$marker")
  managed || fail "$wm does not manage the display while the program runs"
  started=$(children "$wrapper")
  kill -s "$sig" "$wrapper"
  wait_until 30 gone "$wrapper" || fail "$wm, SIG$sig: the wrapper is still running"
  wait "$wrapper" 2>/dev/null
  gone "$program" || fail "$wm, SIG$sig: the program is still running"
  for child in $started; do
    wait_until 30 gone "$child" || fail "$wm, SIG$sig: $(ps -o args= -p "$child") is still running"
  done
  wait_until 30 no_wm || fail "$wm, SIG$sig: $wm still manages the display"
  rm -f "$marker"
done
done
# IceWM leaves a program that does not answer its ping after a close request alone for the length
# of a test (a test program checking the screen meanwhile is such a program): the program ($1, a Qt
# program, which answers pings) is stopped, its window closed by Alt+F4, and 6 s later (IceWM's own
# limit is 3 s) its window is still the active one, not IceWM's question whether to end it.
export PV_WM=icewm
log=$(mktemp "${TMPDIR:-/tmp}/with_wm_test.XXXXXX")
QT_QPA_PLATFORM=xcb sh "$here/with_wm.sh" sh -c 'home=$(mktemp -d)
  HOME=$home "$1" >"$2" 2>&1 &
  p=$!
  w=
  for i in $(seq 1 300); do
    a=$(xdotool getactivewindow 2>/dev/null)
    if [ -n "$a" ] && [ "$(xdotool getwindowpid "$a" 2>/dev/null)" = "$p" ]; then w=$a; break; fi
    sleep 0.2
  done
  [ -n "$w" ] || { kill -KILL "$p"; rm -rf "$home"; exit 2; }
  sleep 1
  kill -STOP "$p"
  xdotool key alt+F4
  sleep 6
  active=$(xprop -root _NET_ACTIVE_WINDOW | sed -n "s/.*# //p")
  kill -KILL "$p"
  rm -rf "$home"
  [ "$((active))" -eq "$w" ]' sh "$1" "$log"
case $? in
  0) ;;
  2) fail "icewm: the program $1 showed no active window; its output begins: $(head -n 15 "$log")" ;;
  *) fail "icewm: a stopped program's window closed by Alt+F4 was no longer the active window (the window manager's question?)" ;;
esac
rm -f "$log"

# A window manager that ends while the program runs is named when the program fails.
export PV_WM=openbox
err=$(mktemp "${TMPDIR:-/tmp}/with_wm_test.XXXXXX")
sh "$here/with_wm.sh" sh -c 'for p in $(ps -o pid= --ppid "$PPID"); do [ "$p" = $$ ] || kill -KILL "$p"; done
  exit 3' 2>"$err"
[ $? -eq 3 ] || fail "the exit status 3 of a program whose window manager ended did not come through"
grep -q "openbox ended while the program ran" "$err" || fail "the ended window manager was not named: $(cat "$err")"
rm -f "$err"
echo "with_wm.sh runs each window manager, passes its exit status on and ends what it started on SIGTERM and SIGINT"
