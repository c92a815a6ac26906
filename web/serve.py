#!/usr/bin/env python3
"""Serves the browser build (build/web) for play and tests.

    web/serve.py [--dir build/web] [--port 8080] [--lan]

On loopback by default; --lan listens on every interface, so a phone on the same network can open
the printed address. Files are sent with the types browsers insist on (application/wasm for the
module, so it compiles while it downloads), gzip when the browser takes it, and no caching, so a
rebuilt game is what the next reload gets. Only files inside the served folder are ever sent.
"""
import argparse
import gzip
import http.server
import os
import socket
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
    ".ico": "image/x-icon",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = ""
    quiet = False
    _gz_cache = {}  # path -> (mtime, size, compressed bytes)
    _gz_lock = threading.Lock()

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("web-serve: %s %s\n" % (self.address_string(), fmt % args))

    def _resolve(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def _compressed(self, full):
        st = os.stat(full)
        with self._gz_lock:
            hit = self._gz_cache.get(full)
            if hit and hit[0] == st.st_mtime_ns and hit[1] == st.st_size:
                return hit[2]
        with open(full, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=6)
        with self._gz_lock:
            self._gz_cache[full] = (st.st_mtime_ns, st.st_size, body)
        return body

    def _send(self, head_only):
        full = self._resolve()
        if full is None:
            self.send_error(404, "Not found")
            return
        ctype = TYPES.get(os.path.splitext(full)[1], "application/octet-stream")
        gz = "gzip" in self.headers.get("Accept-Encoding", "")
        if gz:
            body = self._compressed(full)
        else:
            with open(full, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def do_GET(self):
        self._send(False)

    def do_HEAD(self):
        self._send(True)


def lan_address():
    # The address other machines reach this one by (no packet is sent: UDP connect only picks a route).
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.connect(("10.255.255.255", 1))
        return s.getsockname()[0]
    except OSError:
        return None
    finally:
        s.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Serve the browser build of the game")
    ap.add_argument("--dir", default=os.path.join(here, "..", "build", "web"))
    ap.add_argument("--port", type=int, default=int(os.environ.get("PORT", "8080")))
    ap.add_argument("--lan", action="store_true", help="listen on the local network too")
    ap.add_argument("--quiet", action="store_true", help="do not log requests")
    args = ap.parse_args()

    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("web-serve: no game in %s (make web builds it)" % root)
    Handler.root = root
    Handler.quiet = args.quiet
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    server = http.server.ThreadingHTTPServer((host, args.port), Handler)
    port = server.server_address[1]
    print("web-serve: http://127.0.0.1:%d/" % port, flush=True)
    if args.lan:
        addr = lan_address()
        if addr:
            print("web-serve: on a phone on the same network: http://%s:%d/" % (addr, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
