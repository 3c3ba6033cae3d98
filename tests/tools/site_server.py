#!/usr/bin/env python3
"""A static web server for the updater's loopback tests (standard library only).

Serves several folders at once, one per port:
  --http PORT=DIR      plain http (repeatable)
  --https PORT=DIR     https (repeatable), with --cert PEM --key PEM
  --bind ADDR          the address to listen on (127.0.0.1)
  --ready FILE         written once every port listens: one line per port,
                       "SCHEME PORT DIR", in the order given. PORT 0 lets the
                       system choose a free port; the ready file tells which.

Test behaviours, chosen by the first part of the path (REST is a path
served from the port's folder as usual):
  /redirect-same/REST      302 to this very host and port, absolute address
  /redirect-relative/REST  302 to "/REST" (a Location without a host)
  /redirect-other/REST     302 to another host: --redirect-other BASE, or by
                           default the same port under the other loopback
                           name (localhost <-> 127.0.0.1)
  /redirect-loop/REST      302 to itself, for ever
  /status/CODE/REST        answers CODE with a short body
  /drop/REST               closes the connection without an answer
  /slow/REST               declares REST's true length, sends its first
                           --slow-head bytes at once, then one byte every
                           --slow-interval seconds (cancel tests)
  /stall/REST              declares REST's length, sends nothing more and
                           holds the connection (up to 120 s)
  /lie-short/REST          Content-Length of half REST's length, then the
                           whole of REST, then closes
  /lie-long/REST           Content-Length of twice REST's length, then REST,
                           then closes (the body ends early)
  /no-length/REST          no Content-Length: REST, then closes
  --slow-under PREFIX      every path that begins with PREFIX is answered as
                           /slow/ would answer it (for a site whose manifest
                           must name its setup under /hlk/)
Requests are not logged.
"""

import argparse
import http.server
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse


def make_handler(folder, scheme, options):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def file_bytes(self, rest):
            path = os.path.normpath(os.path.join(folder, urllib.parse.unquote(rest)))
            if not path.startswith(os.path.abspath(folder) + os.sep) or not os.path.isfile(path):
                return None
            with open(path, "rb") as f:
                return f.read()

        def answer(self, code, body=b"", headers=(), length=True):
            self.send_response(code)
            for name, value in headers:
                self.send_header(name, value)
            if length:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def redirect(self, location):
            self.answer(302, b"moved\n", [("Location", location)])

        def closing(self):
            self.close_connection = True

        def do_HEAD(self):
            self.do_GET()

        def do_GET(self):
            path = urllib.parse.urlsplit(self.path).path
            parts = path.lstrip("/").split("/", 1)
            kind = parts[0]
            rest = parts[1] if len(parts) > 1 else ""
            host = self.headers.get("Host", "")
            if kind == "redirect-same":
                return self.redirect(f"{scheme}://{host}/{rest}")
            if kind == "redirect-relative":
                return self.redirect(f"/{rest}")
            if kind == "redirect-other":
                base = options.redirect_other
                if not base:
                    name, _, port = host.rpartition(":")
                    other = "127.0.0.1" if name == "localhost" else "localhost"
                    base = f"{scheme}://{other}:{port}"
                return self.redirect(f"{base.rstrip('/')}/{rest}")
            if kind == "redirect-loop":
                return self.redirect(f"{scheme}://{host}{path}")
            if kind == "status":
                code, _, rest = rest.partition("/")
                return self.answer(int(code), b"status\n")
            if kind == "drop":
                self.closing()
                self.connection.shutdown(socket.SHUT_RDWR)
                return
            if options.slow_under and path.startswith(options.slow_under):
                kind, rest = "slow", path.lstrip("/")
            special = kind in ("slow", "stall", "lie-short", "lie-long", "no-length")
            body = self.file_bytes(rest if special else path.lstrip("/"))
            if body is None:
                return self.answer(404, b"not found\n")
            if not special:
                return self.answer(200, body)
            self.closing()
            self.send_response(200)
            if kind == "lie-short":
                self.send_header("Content-Length", str(len(body) // 2))
            elif kind == "lie-long":
                self.send_header("Content-Length", str(len(body) * 2))
            elif kind != "no-length":
                self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                if kind == "slow":
                    self.wfile.write(body[: options.slow_head])
                    self.wfile.flush()
                    for at in range(options.slow_head, len(body)):
                        time.sleep(options.slow_interval)
                        self.wfile.write(body[at : at + 1])
                        self.wfile.flush()
                elif kind == "stall":
                    self.wfile.flush()
                    self.connection.settimeout(120)
                    self.connection.recv(1)  # returns when the client goes
                else:
                    self.wfile.write(body)
            except (OSError, ValueError):
                pass

    return Handler


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # a client that went away mid-answer is what the tests do


def port_and_folder(text):
    port, sep, folder = text.partition("=")
    if not sep or not port.isdigit() or not os.path.isdir(folder):
        raise argparse.ArgumentTypeError(f"expected PORT=DIR with an existing DIR, not {text!r}")
    return int(port), os.path.abspath(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--http", action="append", default=[], type=port_and_folder, metavar="PORT=DIR")
    parser.add_argument("--https", action="append", default=[], type=port_and_folder, metavar="PORT=DIR")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--ready")
    parser.add_argument("--redirect-other", default="", metavar="BASE")
    parser.add_argument("--slow-head", type=int, default=1024)
    parser.add_argument("--slow-interval", type=float, default=0.5)
    parser.add_argument("--slow-under", default="", metavar="PREFIX")
    options = parser.parse_args()
    if options.https and not (options.cert and options.key):
        parser.error("--https needs --cert and --key")
    if not options.http and not options.https:
        parser.error("nothing to serve")

    context = None
    if options.https:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)

    servers = []
    for scheme, entries in (("http", options.http), ("https", options.https)):
        for port, folder in entries:
            server = Server((options.bind, port), make_handler(folder, scheme, options))
            if scheme == "https":
                server.socket = context.wrap_socket(server.socket, server_side=True)
            servers.append((scheme, server, folder))
    for _, server, _ in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    if options.ready:
        lines = "".join(f"{scheme} {server.server_address[1]} {folder}\n" for scheme, server, folder in servers)
        with open(options.ready + ".part", "w") as f:
            f.write(lines)
        os.replace(options.ready + ".part", options.ready)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
