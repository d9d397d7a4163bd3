#!/bin/sh
# Runs a test program on the X display in DISPLAY (xvfb-run's) under the openbox window manager,
# so frames, stacking, focus and saved positions behave as on a desktop: starts openbox, waits
# until it manages the screen, runs the program and ends openbox. An openbox that ends before it
# took the screen is started again (three tries, its messages shown when all fail), unless
# another window manager took it meanwhile; one that neither takes the screen nor ends within
# 60 s fails the run.
# Usage: with_wm.sh program [arguments...]
set -u
if ! command -v openbox >/dev/null 2>&1; then
  echo "with_wm.sh: openbox is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# A window manager that is already there (a desktop session) is used as it is.
if ! managed; then
  log=$(mktemp "${TMPDIR:-/tmp}/with_wm.XXXXXX")
  wm=
  trap 'if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi; rm -f "$log"' EXIT
  attempt=0
  while :; do
    attempt=$((attempt + 1))
    openbox --sm-disable >"$log" 2>&1 &
    wm=$!
    tries=0
    until managed; do
      if ! kill -0 "$wm" 2>/dev/null; then
        wait "$wm" 2>/dev/null
        wm=
        break
      fi
      tries=$((tries + 1))
      if [ "$tries" -gt 1200 ]; then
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
"$@"
