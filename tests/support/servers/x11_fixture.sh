#!/usr/bin/env bash
# CTest fixture of an X display for the tests that run on a real display server.
#   x11_fixture.sh setup   STATE_DIR [wm]   starts an Xvfb on a free display (the X server
#                                           picks it) and, with wm, the window manager
#                                           Openbox on it; writes STATE_DIR/display (":N")
#                                           once the display (and the manager) is ready
#   x11_fixture.sh cleanup STATE_DIR        stops both by their process ids
# The screen is the offscreen tests' screen (support/screen.json): 1920 x 1200.
# A display that does not start (another X server starting at the same moment took the
# number it chose, a start slower than the wait) is stopped and started again, a few times;
# what went wrong in each try is told when it gives up.
set -euo pipefail
source "$(dirname "$0")/fixture_common.sh"

tries=4
# How long one try waits for the server to name its display, and for the manager.
wait_s=30

stop_all() {
  stop_server 30 wm.pid
  stop_server 30 server.pid
}

# Waits until the file exists and holds a line starting with a digit (ready=digit) or merely
# exists (ready=file), while the process in pid_file runs; at most wait_s seconds.
# 0: ready; 1: the process ended; 2: the time ran out.
await() {
  local file="$1" ready="$2" pid_file="$3" deadline=$((SECONDS + wait_s))
  while :; do
    if [ "$ready" = digit ]; then
      grep -q '^[0-9]' "$file" 2>/dev/null && return 0
    else
      [ -f "$file" ] && return 0
    fi
    kill -0 "$(cat "$state/$pid_file")" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 2
    sleep 0.05
  done
}

# What a server's log says, or that it said nothing.
said() {
  if [ -s "$1" ]; then sed 's/^/    /' "$1"; else echo "    (nothing)"; fi
}

# One try: the display and, with wm, the manager. Sets display; on a failure sets why and
# leaves nothing running.
start_once() {
  rm -f "$state/number" "$state/wm-ready"
  # Xvfb writes the number of the display it took to descriptor 3 once it accepts clients.
  setsid Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp \
    3> "$state/number" > "$state/server.log" 2>&1 < /dev/null &
  echo $! > "$state/server.pid"
  local rc=0
  await "$state/number" digit server.pid || rc=$?
  if [ "$rc" -ne 0 ]; then
    if [ "$rc" -eq 1 ]; then why="Xvfb ended before it named its display; it said:"
    else why="Xvfb did not name its display within ${wait_s} s; it said:"; fi
    why+=$'\n'"$(said "$state/server.log")"
    stop_all
    return 1
  fi
  display=":$(head -n 1 "$state/number")"
  [ "$with_wm" = wm ] || return 0
  # Its settings and cache stay in the state folder; it says it is ready through a file.
  DISPLAY="$display" HOME="$state" XDG_CONFIG_HOME="$state" XDG_CACHE_HOME="$state" \
    setsid openbox --sm-disable --startup "touch $state/wm-ready" \
    > "$state/wm.log" 2>&1 < /dev/null &
  echo $! > "$state/wm.pid"
  rc=0
  await "$state/wm-ready" file wm.pid || rc=$?
  [ "$rc" -eq 0 ] && return 0
  if [ "$rc" -eq 1 ]; then why="Openbox ended before it was ready on $display; it said:"
  else why="Openbox was not ready on $display within ${wait_s} s; it said:"; fi
  why+=$'\n'"$(said "$state/wm.log")"$'\n'"  and Xvfb said:"$'\n'"$(said "$state/server.log")"
  stop_all
  return 1
}

case "$action" in
setup)
  with_wm="${3:-}"
  stop_all  # a display left over from an interrupted run
  rm -f "$state/display" "$state/number" "$state/wm-ready"
  failures=""
  started=""
  for try in $(seq "$tries"); do
    why=""
    if start_once; then started=1; break; fi
    failures+="try $try: $why"$'\n'
    echo "X display, try $try of $tries failed: ${why%%; it said:*}" >&2
    # Another server starting at the same moment may still hold what this one wanted.
    [ "$try" -lt "$tries" ] && sleep 1
  done
  if [ -z "$started" ]; then
    echo "The X display${with_wm:+ with Openbox} did not start in $tries tries:" >&2
    printf '%s' "$failures" >&2
    exit 1
  fi
  echo "$display" > "$state/display.tmp"
  mv "$state/display.tmp" "$state/display"
  again=""
  [ "$try" -gt 1 ] && again=", started in try $try"
  echo "X display $display (Xvfb pid $(cat "$state/server.pid"))${with_wm:+ with Openbox}$again"
  ;;
cleanup)
  stop_all
  rm -f "$state/display" "$state/number" "$state/wm-ready"
  ;;
*)
  echo "usage: $0 setup|cleanup STATE_DIR [wm]" >&2; exit 2 ;;
esac
