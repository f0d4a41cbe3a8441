#!/usr/bin/env python3
"""HTTPS test server on 127.0.0.1.

Serves the files below a folder (the "served root") and a few special paths:

  <path>            the file <root>/<path>; 404 when it does not exist. A file
                    <path>.status beside it holds the status code sent with its body
                    (e.g. "500"); the file <path>.type its content type.
  /__status/<code>  answers with that status code and a short text body
  /__slow[/...]     accepts the request and never answers (the connection stays open)
  /__echo           answers 200 with a JSON object of the request's method, path and
                    headers
  /__redirect?to=<url>  answers 302 with Location <url>

GET and HEAD are served. Usage:
  https_server.py --root DIR --cert CERT --key KEY --port-file FILE
The server binds 127.0.0.1 on a free port and writes the port to FILE once it listens.
"""
import argparse
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    server_version = "NarvexTestHTTPS/1.0"
    protocol_version = "HTTP/1.1"
    timeout = 60  # idle connections are dropped after a minute

    def log_message(self, fmt, *args):  # quiet
        pass

    def _send(self, status, body, ctype="text/plain; charset=utf-8", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def _serve(self):
        parsed = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(parsed.path)
        if path == "/__slow" or path.startswith("/__slow/"):
            # Never answer; keep the connection open until the client gives up.
            try:
                while self.rfile.read(1):
                    pass
            except Exception:
                pass
            time.sleep(1)
            self.close_connection = True
            return
        if path.startswith("/__status/"):
            try:
                code = int(path[len("/__status/"):])
            except ValueError:
                code = 400
            self._send(code, ("status %d\n" % code).encode())
            return
        if path == "/__echo":
            body = json.dumps({"method": self.command, "path": self.path,
                               "headers": {k: v for k, v in self.headers.items()}}).encode()
            self._send(200, body, "application/json")
            return
        if path == "/__redirect":
            to = urllib.parse.parse_qs(parsed.query).get("to", ["/"])[0]
            self._send(302, b"", extra={"Location": to})
            return
        root = self.server.root
        full = os.path.realpath(os.path.join(root, path.lstrip("/")))
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            self._send(404, b"not found\n")
            return
        with open(full, "rb") as f:
            body = f.read()
        status = 200
        ctype = "application/octet-stream"
        try:
            with open(full + ".status") as f:
                status = int(f.read().strip())
        except (OSError, ValueError):
            pass
        try:
            with open(full + ".type") as f:
                ctype = f.read().strip()
        except OSError:
            pass
        self._send(status, body, ctype)

    def do_GET(self):
        self._serve()

    def do_HEAD(self):
        self._serve()


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, root, context):
        self.root = os.path.realpath(root)
        self.context = context
        super().__init__(("127.0.0.1", 0), Handler)

    def get_request(self):
        sock, addr = self.socket.accept()
        # The handshake runs in the handler's thread, so a client that never speaks
        # does not hold up the others.
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), addr

    def handle_error(self, request, client_address):  # failed handshakes etc.: quiet
        pass


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--cert", required=True)
    ap.add_argument("--key", required=True)
    ap.add_argument("--port-file", required=True)
    a = ap.parse_args()
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert, a.key)
    httpd = Server(a.root, ctx)
    tmp = a.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(httpd.server_address[1]))
    os.replace(tmp, a.port_file)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
