#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only.

Usage: web_serve.py [--dir DIR] [PORT]   (PORT 0 picks a free one; the first line printed is
"serving http://127.0.0.1:PORT/", which the browser tests read.)

What a plain static server gets wrong for this build: `.wasm` must be application/wasm or the
browser refuses to compile it while it streams; the wasm, the loader and the content package are
several megabytes that shrink to a third with gzip; a reload should revalidate (304) rather than
download the content again. A build with threads needs cross-origin isolation, so the COOP/COEP
headers are sent when the build has a pthread worker beside it, and only then.
"""
import argparse
import email.utils
import gzip
import http.server
import os
import socketserver
import sys
import threading

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript; charset=utf-8',
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
    '.ico': 'image/x-icon',
}
# Worth compressing; images and fonts packed as woff are not.
COMPRESSIBLE = {'.wasm', '.js', '.html', '.css', '.json', '.data', '.ttf', '.otf', '.md', '.txt'}


class GzipCache:
    """Compressed bodies by (path, size, mtime): compressed once, shared by all requests."""

    def __init__(self):
        self._lock = threading.Lock()
        self._bodies = {}

    def get(self, path, stat):
        key = (path, stat.st_size, stat.st_mtime_ns)
        with self._lock:
            body = self._bodies.get(key)
        if body is None:
            with open(path, 'rb') as f:
                body = gzip.compress(f.read(), compresslevel=6, mtime=0)
            with self._lock:
                # A rebuilt file leaves its old entry behind: drop every entry of that path.
                for old in [k for k in self._bodies if k[0] == path]:
                    del self._bodies[old]
                self._bodies[key] = body
        return body


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    protocol_version = 'HTTP/1.1'
    server_version = 'TreadwingServe'
    sys_version = ''

    def end_headers(self):
        if self.server.isolated:
            self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
            self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        # Cached, but always revalidated: a rebuild is seen at the next load, an unchanged
        # content package costs a 304.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('X-Content-Type-Options', 'nosniff')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, 'index.html')
            if not self.path.split('?', 1)[0].endswith('/') or not os.path.isfile(index):
                return super().send_head()  # the redirect to "dir/", or a 404 (no listings)
            path = index
        ext = os.path.splitext(path)[1].lower()
        accepts_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if ext not in COMPRESSIBLE or not accepts_gzip or not os.path.isfile(path):
            return super().send_head()
        try:
            stat = os.stat(path)
        except OSError:
            self.send_error(404, 'File not found')
            return None
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                if int(email.utils.parsedate_to_datetime(since).timestamp()) >= int(stat.st_mtime):
                    self.send_response(304)
                    self.send_header('Last-Modified', modified)
                    self.send_header('Vary', 'Accept-Encoding')
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        body = self.server.gzip_cache.get(path, stat)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', modified)
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return _Body(body)

    def list_directory(self, path):
        self.send_error(404, 'File not found')
        return None

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


class _Body:
    """The file-like object SimpleHTTPRequestHandler copies to the socket."""

    def __init__(self, data):
        self._data, self._pos = data, 0

    def read(self, size=-1):
        end = len(self._data) if size < 0 else self._pos + size
        chunk = self._data[self._pos:end]
        self._pos += len(chunk)
        return chunk

    def close(self):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def port_number(text):
    try:
        port = int(text, 10)
    except ValueError:
        raise argparse.ArgumentTypeError(f'not a port number: {text!r}')
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError(f'port out of range 0-65535: {port}')
    return port


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description='Serve the browser build on 127.0.0.1.')
    parser.add_argument('port', nargs='?', type=port_number, default=8080,
                        help='port (default 8080; 0 picks a free one)')
    parser.add_argument('--dir', default=os.path.join(root, 'build', 'web'),
                        help='folder to serve (default build/web)')
    parser.add_argument('--quiet', action='store_true', help='no request log')
    args = parser.parse_args()

    directory = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(directory, 'index.html')):
        sys.exit(f'web_serve: {directory} has no index.html: build it first with scripts/web.sh')

    handler = lambda *a, **kw: Handler(*a, directory=directory, **kw)
    try:
        server = Server(('127.0.0.1', args.port), handler)
    except OSError as e:
        sys.exit(f'web_serve: cannot listen on 127.0.0.1:{args.port}: {e.strerror}')
    server.gzip_cache = GzipCache()
    server.quiet = args.quiet
    server.isolated = any(name.endswith('.worker.js') for name in os.listdir(directory))
    port = server.server_address[1]
    print(f'serving http://127.0.0.1:{port}/ from {directory}'
          + (' (cross-origin isolated for threads)' if server.isolated else ''), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
