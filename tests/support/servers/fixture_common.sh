# Shared by the fixture scripts (sourced): the action, the state folder as an absolute
# path, the Python interpreter and stop_server, which stops the server whose process id
# is in $state/server.pid, or in the file $2 names in $state (waiting up to $1 tenths of a
# second before SIGKILL).
action="$1"
state="$2"
mkdir -p "$state"
state="$(cd "$state" && pwd)"
python="${NARVEX_PYTHON3:-python3}"

stop_server() {
  local pid file="$state/${2:-server.pid}"
  if [ -f "$file" ]; then
    pid="$(cat "$file")"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq "${1:-50}"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$file"
  fi
}
