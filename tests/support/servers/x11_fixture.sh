#!/usr/bin/env bash
# CTest fixture of an X display for the tests that run on a real display server.
#   x11_fixture.sh setup   STATE_DIR [wm]   starts an Xvfb on a free display (the X server
#                                           picks it) and, with wm, the window manager
#                                           Openbox on it; writes STATE_DIR/display (":N")
#                                           once the display (and the manager) is ready
#   x11_fixture.sh cleanup STATE_DIR        stops both by their process ids
# The screen is the offscreen tests' screen (support/screen.json): 1920 x 1200.
set -euo pipefail
source "$(dirname "$0")/fixture_common.sh"

stop_all() {
  stop_server 30 wm.pid
  stop_server 30 server.pid
}

case "$action" in
setup)
  stop_all  # a display left over from an interrupted run
  rm -f "$state/display" "$state/number" "$state/wm-ready"
  # Xvfb writes the number of the display it took to descriptor 3 once it accepts clients.
  setsid Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp \
    3> "$state/number" > "$state/server.log" 2>&1 < /dev/null &
  echo $! > "$state/server.pid"
  for _ in $(seq 200); do
    grep -q '^[0-9]' "$state/number" 2>/dev/null && break
    if ! kill -0 "$(cat "$state/server.pid")" 2>/dev/null; then
      echo "Xvfb did not start:" >&2; cat "$state/server.log" >&2; exit 1
    fi
    sleep 0.05
  done
  grep -q '^[0-9]' "$state/number" || { echo "Xvfb did not name its display" >&2; stop_all; exit 1; }
  display=":$(head -n 1 "$state/number")"
  if [ "${3:-}" = wm ]; then
    # Its settings and cache stay in the state folder; it says it is ready through a file.
    DISPLAY="$display" HOME="$state" XDG_CONFIG_HOME="$state" XDG_CACHE_HOME="$state" \
      setsid openbox --sm-disable --startup "touch $state/wm-ready" \
      > "$state/wm.log" 2>&1 < /dev/null &
    echo $! > "$state/wm.pid"
    for _ in $(seq 200); do
      [ -f "$state/wm-ready" ] && break
      if ! kill -0 "$(cat "$state/wm.pid")" 2>/dev/null; then
        echo "Openbox did not start:" >&2; cat "$state/wm.log" >&2; stop_all; exit 1
      fi
      sleep 0.05
    done
    [ -f "$state/wm-ready" ] || { echo "Openbox did not get ready" >&2; stop_all; exit 1; }
  fi
  echo "$display" > "$state/display.tmp"
  mv "$state/display.tmp" "$state/display"
  echo "X display $display (Xvfb pid $(cat "$state/server.pid"))${3:+ with Openbox}"
  ;;
cleanup)
  stop_all
  rm -f "$state/display" "$state/number" "$state/wm-ready"
  ;;
*)
  echo "usage: $0 setup|cleanup STATE_DIR [wm]" >&2; exit 2 ;;
esac
