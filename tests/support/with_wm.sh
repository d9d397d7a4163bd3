#!/bin/sh
# Runs a test program on the X display in DISPLAY (xvfb-run's) under the openbox window manager,
# so frames, stacking, focus and saved positions behave as on a desktop: starts openbox, waits
# until it manages the screen (10 s at most, else fails), runs the program and ends openbox.
# Usage: with_wm.sh program [arguments...]
set -u
if ! command -v openbox >/dev/null 2>&1; then
  echo "with_wm.sh: openbox is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi
# A window manager that is already there (a desktop session) is used as it is.
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$wm" 2>/dev/null; then
      echo "with_wm.sh: openbox did not take the display within 10 s" >&2
      exit 1
    fi
    sleep 0.05
  done
fi
"$@"
