#!/usr/bin/env bash
# CTest fixture of the HTTPS test server.
#   https_fixture.sh setup   STATE_DIR   makes a test CA and a server certificate for
#                                        127.0.0.1, starts https_server.py and writes
#                                        STATE_DIR/https.env
#   https_fixture.sh cleanup STATE_DIR   stops that server by its process id
# https.env holds KEY=VALUE lines: PORT, BASE_URL, CA_FILE, UNTRUSTED_CA_FILE, ROOT.
set -euo pipefail
source "$(dirname "$0")/fixture_common.sh"
here="$(cd "$(dirname "$0")" && pwd)"

case "$action" in
setup)
  mkdir -p "$state"
  stop_server  # a server left over from an interrupted run
  rm -rf "$state/pki" "$state/www" "$state/https.env" "$state/port"
  mkdir -p "$state/pki" "$state/www"
  cd "$state/pki"
  cat > server.ext <<'EXT'
basicConstraints = CA:FALSE
keyUsage = digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
EXT
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 -subj "/CN=Narvex Test CA" \
    -keyout ca.key -out ca.pem -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 -subj "/CN=Narvex Untrusted CA" \
    -keyout untrusted.key -out untrusted.pem -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=127.0.0.1" -keyout server.key -out server.csr 2>/dev/null
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 \
    -extfile server.ext -out server.pem 2>/dev/null
  cd "$state"
  setsid "$python" "$here/https_server.py" --root "$state/www" --cert "$state/pki/server.pem" \
    --key "$state/pki/server.key" --port-file "$state/port" > "$state/server.log" 2>&1 < /dev/null &
  echo $! > "$state/server.pid"
  for _ in $(seq 200); do
    [ -s "$state/port" ] && break
    if ! kill -0 "$(cat "$state/server.pid")" 2>/dev/null; then
      echo "HTTPS test server did not start:" >&2; cat "$state/server.log" >&2; exit 1
    fi
    sleep 0.05
  done
  [ -s "$state/port" ] || { echo "HTTPS test server did not report its port" >&2; stop_server; exit 1; }
  port="$(cat "$state/port")"
  cat > "$state/https.env.tmp" <<ENV
PORT=$port
BASE_URL=https://127.0.0.1:$port
CA_FILE=$state/pki/ca.pem
UNTRUSTED_CA_FILE=$state/pki/untrusted.pem
ROOT=$state/www
ENV
  mv "$state/https.env.tmp" "$state/https.env"
  echo "HTTPS test server on port $port (pid $(cat "$state/server.pid"))"
  ;;
cleanup)
  stop_server
  rm -f "$state/https.env" "$state/port"
  ;;
*)
  echo "usage: $0 setup|cleanup STATE_DIR" >&2; exit 2 ;;
esac
