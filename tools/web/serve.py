#!/usr/bin/env python3
"""Serves the web page (build/web/) over HTTP.

    serve.py [--host 127.0.0.1] [--port 8080] [--root build/web]

By default only this computer can open it (127.0.0.1). To play on a phone on the same network, pass this
computer's address on that network (--host 192.168.1.20, or --host 0.0.0.0 for every address) and open
http://<that address>:<port>/ on the phone. --port 0 takes a free port. The first line printed is the address.
"""
import argparse
import functools
import http.server
import os
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".json": "application/json",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        # The service worker keeps the offline copy; the browser asks the server again each time it is online.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("ZB_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "web"))
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("serve: no page in %s (build it with `make web`)" % root)
    handler = functools.partial(PageHandler, directory=root)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    host, port = server.server_address[:2]
    print("serving http://%s:%d/" % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
