#!/usr/bin/env bash
# CTest fixture of the MariaDB test server.
#   mariadb_fixture.sh setup   STATE_DIR   installs a fresh data folder, starts mariadbd on
#                                          127.0.0.1 at a free port, creates the database
#                                          "statistik" with the table narvex and writes
#                                          STATE_DIR/mariadb.env
#   mariadb_fixture.sh cleanup STATE_DIR   stops that server by its process id
# mariadb.env holds KEY=VALUE lines: HOST, PORT, DATABASE, USER, PASSWORD (the
# statistics account: INSERT, UPDATE and SELECT(id) on narvex only), ADMIN_USER,
# ADMIN_PASSWORD (all rights on the database, for checking rows), SOCKET, CA_FILE (the
# test CA that signed the server's TLS certificate for 127.0.0.1), UNTRUSTED_CA_FILE (a
# CA that did not sign it) and CLEAR_TEXT_USER (an account with the statistics account's
# rights whose login asks for the password as it is; empty when the server cannot make
# one).
set -euo pipefail
source "$(dirname "$0")/fixture_common.sh"
PATH="$PATH:/usr/sbin:/usr/local/sbin"

sock_dir() {
  # A Unix socket path must stay short; fall back to a folder under /tmp.
  if [ ${#state} -lt 80 ]; then echo "$state"; else
    [ -f "$state/sockdir" ] || mktemp -d /tmp/narvex-mariadb.XXXXXX > "$state/sockdir"
    cat "$state/sockdir"
  fi
}

free_port() {
  "$python" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

case "$action" in
setup)
  mkdir -p "$state"
  stop_server 150  # a server left over from an interrupted run
  rm -rf "$state/data" "$state/tmp" "$state/mariadb.env" "$state/pki"
  # The server's temporary files go into a folder of its own: a server starting removes
  # every temporary table it finds in its folder, and the system's is shared with any other
  # test server starting on this machine meanwhile (another clone's suite).
  mkdir -p "$state/pki" "$state/tmp"
  (
    cd "$state/pki"
    cat > server.ext <<'EXT'
basicConstraints = CA:FALSE
keyUsage = digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
EXT
    for ca in ca untrusted; do
      openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Narvex Statistics Test $ca" \
        -keyout $ca.key -out $ca.pem -addext "basicConstraints=critical,CA:TRUE" \
        -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
    done
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server.key \
      -out server.csr 2>/dev/null
    openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 \
      -extfile server.ext -out server.pem 2>/dev/null
  )
  sdir="$(sock_dir)"
  sock="$sdir/mysqld.sock"
  mariadb-install-db --no-defaults --datadir="$state/data" --tmpdir="$state/tmp" \
    --user="$(id -un)" --auth-root-authentication-method=normal --skip-test-db \
    > "$state/install.log" 2>&1 \
    || { echo "mariadb-install-db failed:" >&2; cat "$state/install.log" >&2; exit 1; }
  started=""
  for attempt in 1 2 3; do
    port="$(free_port)"
    setsid mariadbd --no-defaults --datadir="$state/data" --tmpdir="$state/tmp" --user=root \
      --bind-address=127.0.0.1 --port="$port" --skip-networking=0 --skip-name-resolve \
      --socket="$sock" --pid-file="$state/mariadbd.pid" --log-error="$state/server.log" \
      --innodb-buffer-pool-size=16M --innodb-log-file-size=8M --skip-log-bin \
      --ssl-ca="$state/pki/ca.pem" --ssl-cert="$state/pki/server.pem" --ssl-key="$state/pki/server.key" \
      > /dev/null 2>&1 < /dev/null &
    echo $! > "$state/server.pid"
    for _ in $(seq 300); do
      if mariadb --no-defaults --socket="$sock" -uroot -e 'SELECT 1' > /dev/null 2>&1; then
        started=1; break
      fi
      kill -0 "$(cat "$state/server.pid")" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$started" ] && break
    stop_server 150
  done
  if [ -z "$started" ]; then
    echo "MariaDB test server did not start:" >&2; tail -n 30 "$state/server.log" >&2; exit 1
  fi
  password="$(openssl rand -hex 12)"
  admin_password="$(openssl rand -hex 12)"
  mariadb --no-defaults --socket="$sock" -uroot <<SQL
CREATE DATABASE statistik;
CREATE TABLE statistik.narvex (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  user VARCHAR(255) NOT NULL,
  compid VARCHAR(255) NOT NULL,
  systemversion VARCHAR(255) NOT NULL,
  appversion VARCHAR(64) NOT NULL,
  tsquit DATETIME NULL,
  sessionduration VARCHAR(64) NULL
);
CREATE USER 'adminstat'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT INSERT, UPDATE, SELECT (id) ON statistik.narvex TO 'adminstat'@'127.0.0.1';
CREATE USER 'narvextest'@'127.0.0.1' IDENTIFIED BY '$admin_password';
GRANT ALL ON statistik.* TO 'narvextest'@'127.0.0.1';
SQL
  # An account whose login asks the client for the password as it is (PAM's dialog), for
  # the tests that the statistics login never sends it so.
  clear_text_user=""
  if mariadb --no-defaults --socket="$sock" -uroot > "$state/pam.log" 2>&1 <<'SQL'
INSTALL SONAME 'auth_pam';
CREATE USER 'clearstat'@'127.0.0.1' IDENTIFIED VIA pam;
GRANT INSERT, UPDATE, SELECT (id) ON statistik.narvex TO 'clearstat'@'127.0.0.1';
SQL
  then clear_text_user=clearstat; fi
  cat > "$state/mariadb.env.tmp" <<ENV
HOST=127.0.0.1
PORT=$port
DATABASE=statistik
USER=adminstat
PASSWORD=$password
ADMIN_USER=narvextest
ADMIN_PASSWORD=$admin_password
SOCKET=$sock
CA_FILE=$state/pki/ca.pem
UNTRUSTED_CA_FILE=$state/pki/untrusted.pem
CLEAR_TEXT_USER=$clear_text_user
ENV
  chmod 600 "$state/mariadb.env.tmp"
  mv "$state/mariadb.env.tmp" "$state/mariadb.env"
  echo "MariaDB test server on port $port (pid $(cat "$state/server.pid"))"
  ;;
cleanup)
  stop_server 150
  rm -f "$state/mariadb.env"
  rm -rf "$state/data" "$state/tmp" "$state/pki"
  if [ -f "$state/sockdir" ]; then rm -rf "$(cat "$state/sockdir")"; rm -f "$state/sockdir"; fi
  ;;
*)
  echo "usage: $0 setup|cleanup STATE_DIR" >&2; exit 2 ;;
esac
