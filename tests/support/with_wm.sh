#!/bin/sh
# Runs a test program on the X display in DISPLAY (xvfb-run's) under the openbox window manager,
# so frames, stacking, focus and saved positions behave as on a desktop: starts openbox, waits
# until it manages the screen, runs the program and ends openbox. An openbox that ends before it
# took the screen is started again (three tries, its messages shown when all fail), unless
# another window manager took it meanwhile; one that neither takes the screen nor ends within
# 60 s by the clock fails the run. SIGTERM or SIGINT (CTest's timeout, Ctrl+C) ends the program
# and the openbox this script started, then the script.
# Usage: with_wm.sh program [arguments...]
set -u
if ! command -v openbox >/dev/null 2>&1; then
  echo "with_wm.sh: openbox is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

log=
wm=
prog=
# end PID: asks the process to end, and stops it when it is still there 5 s later.
end() {
  kill -TERM "$1" 2>/dev/null || return 0
  limit=$(($(date +%s) + 5))
  while kill -0 "$1" 2>/dev/null && [ "$(date +%s)" -le "$limit" ]; do sleep 0.1; done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  if [ -n "$prog" ]; then end "$prog"; prog=; fi
  if [ -n "$wm" ]; then end "$wm"; wm=; fi
  if [ -n "$log" ]; then rm -f "$log"; fi
}
trap cleanup EXIT
trap 'echo "with_wm.sh: ended by SIGTERM" >&2; cleanup; exit 143' TERM
trap 'echo "with_wm.sh: ended by SIGINT" >&2; cleanup; exit 130' INT

# A window manager that is already there (a desktop session) is used as it is.
if ! managed; then
  log=$(mktemp "${TMPDIR:-/tmp}/with_wm.XXXXXX")
  attempt=0
  deadline=$(($(date +%s) + 60))
  while :; do
    attempt=$((attempt + 1))
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    until managed; do
      if ! kill -0 "$wm" 2>/dev/null; then
        wait "$wm" 2>/dev/null
        wm=
        break
      fi
      if [ "$(date +%s)" -gt "$deadline" ]; then
        echo "with_wm.sh: openbox did not take the display within 60 s" >&2
        cat "$log" >&2
        exit 1
      fi
      sleep 0.05
    done
    # Running, or ended because another window manager took the screen first: either will do.
    if [ -n "$wm" ] || managed; then break; fi
    if [ "$attempt" -ge 3 ]; then
      echo "with_wm.sh: openbox ended before it took the display, three times; its last messages:" >&2
      cat "$log" >&2
      exit 1
    fi
  done
fi
# In the background, so a signal reaches the traps at once rather than after the program ends.
"$@" &
prog=$!
wait "$prog"
rc=$?
prog=
exit "$rc"
