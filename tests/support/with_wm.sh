#!/bin/sh
# Runs a test program on the X display in DISPLAY (xvfb-run's) under a window manager, so frames,
# stacking, focus and saved positions behave as on a desktop: starts the window manager, waits
# until it manages the screen, runs the program and ends the window manager. PV_WM names it:
# openbox (the default), metacity, xfwm4, kwin or icewm; each but openbox and icewm gets a session bus of its own
# (they keep their settings behind one), ended with it. The window manager and the helpers its bus
# starts (KWin's global shortcuts, Alt+F4 among them) run on the X display whatever QT_QPA_PLATFORM the
# tests were given. A window manager that ends before it took
# the screen is started again (three tries, its messages shown when all fail), unless another
# window manager took it meanwhile. 60 s by the clock after the start, a bus that has not started
# or a window manager that has neither taken the screen nor ended fails the run. SIGTERM or SIGINT (CTest's timeout, Ctrl+C) ends the program, the window
# manager and the bus this script started, then the script. When the program fails, the script
# tells whether the window manager ended or stopped managing the display meanwhile, with its last messages.
# Usage: [PV_WM=name] with_wm.sh program [arguments...]
set -u
name=${PV_WM:-openbox}
prefs=
case "$name" in
  openbox) command=openbox; set -- openbox --sm-disable -- "$@" ;;
  metacity) command=metacity; set -- metacity --sm-disable --compositor=none -- "$@" ;;
  xfwm4) command=xfwm4; set -- xfwm4 --compositor=off -- "$@" ;;
  kwin) command=kwin_x11; set -- env KWIN_COMPOSE=N kwin_x11 --replace -- "$@" ;;
  # IceWM asks whether to end a program that has not answered its ping 3 s after a close request,
  # and a test program checking the screen in between (its tools take seconds on a loaded
  # machine) is such a program: an hour here, as a patient user would wait.
  icewm) command=icewm; prefs=$(mktemp "${TMPDIR:-/tmp}/with_wm.XXXXXX")
    printf 'PingTimeout=3600\n' > "$prefs"; set -- icewm -c "$prefs" -- "$@" ;;
  *) echo "with_wm.sh: unknown window manager PV_WM=$name" >&2; exit 1 ;;
esac
if ! command -v "$command" >/dev/null 2>&1; then
  echo "with_wm.sh: $command is not installed (scripts/deps.sh installs it)" >&2
  if [ -n "$prefs" ]; then rm -f "$prefs"; fi
  exit 1
fi
# The window manager's command, before the "--" in the arguments.
wmcommand=
while [ "$1" != "--" ]; do wmcommand="$wmcommand $1"; shift; done
shift
# A window manager manages the display: the root names its check window, and that window is there
# (one that ended may leave the name behind).
managed() {
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

log=
wm=
bus=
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
  if [ -n "$bus" ]; then end "$bus"; bus=; fi
  if [ -n "$log" ]; then rm -f "$log"; fi
  if [ -n "$prefs" ]; then rm -f "$prefs"; fi
}
trap cleanup EXIT
trap 'echo "with_wm.sh: ended by SIGTERM" >&2; cleanup; exit 143' TERM
trap 'echo "with_wm.sh: ended by SIGINT" >&2; cleanup; exit 130' INT

# A window manager that is already there (a desktop session) is used as it is.
if ! managed; then
  log=$(mktemp "${TMPDIR:-/tmp}/with_wm.XXXXXX")
  deadline=$(($(date +%s) + 60))
  if [ "$name" != openbox ] && [ "$name" != icewm ]; then
    # The bus for the window manager alone: the program runs without one, as under openbox.
    busfile=$(mktemp "${TMPDIR:-/tmp}/with_wm_bus.XXXXXX")
    env -u QT_QPA_PLATFORM dbus-daemon --session --nofork --print-address=1 >"$busfile" 2>>"$log" &
    bus=$!
    until [ -s "$busfile" ] || ! kill -0 "$bus" 2>/dev/null || [ "$(date +%s)" -gt "$deadline" ]; do
      sleep 0.05
    done
    address=$(head -n 1 "$busfile")
    rm -f "$busfile"
    if [ -z "$address" ]; then
      echo "with_wm.sh: the session bus for $name did not start" >&2
      cat "$log" >&2
      exit 1
    fi
  fi
  attempt=0
  while :; do
    attempt=$((attempt + 1))
    if [ -n "$bus" ]; then
      DBUS_SESSION_BUS_ADDRESS=$address NO_AT_BRIDGE=1 env -u QT_QPA_PLATFORM $wmcommand >>"$log" 2>&1 &
    else
      env -u QT_QPA_PLATFORM $wmcommand >>"$log" 2>&1 &
    fi
    wm=$!
    until managed; do
      if ! kill -0 "$wm" 2>/dev/null; then
        wait "$wm" 2>/dev/null
        wm=
        break
      fi
      if [ "$(date +%s)" -gt "$deadline" ]; then
        echo "with_wm.sh: $name did not take the display within 60 s" >&2
        cat "$log" >&2
        exit 1
      fi
      sleep 0.05
    done
    # Running, or ended because another window manager took the screen first: either will do.
    if [ -n "$wm" ] || managed; then break; fi
    if [ "$attempt" -ge 3 ]; then
      echo "with_wm.sh: $name ended before it took the display, three times; its last messages:" >&2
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
# A failed program: whether the window manager was still there, and its last messages, for the
# reader of the failure (a test that finds no frame any more may have lost the window manager).
if [ "$rc" -ne 0 ] && [ -n "$wm" ]; then
  case $(ps -o stat= -p "$wm" 2>/dev/null) in
    ""|Z*) wait "$wm"; echo "with_wm.sh: $name ended while the program ran (exit status $?)" >&2; wm= ;;
    *) managed || echo "with_wm.sh: $name runs but no longer manages the display" >&2 ;;
  esac
  if [ -s "$log" ]; then
    echo "with_wm.sh: $name's last messages:" >&2
    tail -n 40 "$log" >&2
  fi
fi
exit "$rc"
