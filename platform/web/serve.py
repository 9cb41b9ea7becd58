#!/usr/bin/env python3
"""Serves the web game's site on the loopback only (a phone on the same machine's network needs a proxy
of its own): the right types for WebAssembly, the manifest and the music, for what compresses the build's
Brotli copy where the browser takes it (as a static host serves it) and gzip otherwise, and no-cache
everywhere, so that a new build is seen at once and the service worker does the offline keeping."""

import gzip
import http.server
import io
import os
import sys

from pack_site import BROTLI, COMPRESSED, brotli_fresh

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".opus": "audio/ogg",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".webp": "image/webp",
    ".txt": "text/plain; charset=utf-8",
}



def accepted_encodings(header):
    """The content codings an Accept-Encoding header takes: those it names without q=0."""
    takes = set()
    for part in header.split(","):
        name, *params = [p.strip() for p in part.split(";")]
        refused = any(p.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for p in params)
        if name and not refused:
            takes.add(name.lower())
    return takes


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    cache = {}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        takes = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        if ext in COMPRESSED and os.path.isfile(path) and ("br" in takes or "gzip" in takes):
            stat = os.stat(path)
            brotli = "br" in takes and brotli_fresh(path)
            key = (path, stat.st_mtime, stat.st_size, brotli)
            body = self.cache.get(key)
            if body is None:
                with open(path + BROTLI if brotli else path, "rb") as f:
                    body = f.read() if brotli else gzip.compress(f.read(), 6)
                self.cache[key] = body
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Encoding", "br" if brotli else "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()

    def log_message(self, fmt, *args):
        if os.environ.get("KINGDOM_SERVE_LOG"):
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of a download is no fault of ours.
        if isinstance(sys.exc_info()[1], (ConnectionError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "."
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    os.chdir(site)
    server = Server(("127.0.0.1", port), Handler)
    # Port 0 takes a free one; the line below says which.
    print(f"Small Kingdom: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
