#!/usr/bin/python3
"""Loopback file server for the download tests.

Serves the files of a folder under /f/<name> with ETag, Last-Modified, gzip,
Range and If-Range, and misbehaves on request through query parameters:
  type=T      Content-Type T ("none" sends none)      noetag=1  no ETag
  etag=E      this ETag instead of the content's      nolm=1    no Last-Modified
  gzip=1      compress when the client accepts gzip   status=N  answer N
  nolength=1  HEAD without Content-Length             ignorerange=1  200 to Range
  drop=N      announce the whole length, send N bytes, then drop the connection
  stall=S     send the first half, then go silent for S seconds
  silent=S    read the request, then answer nothing for S seconds
  redirect=U  302 to the address U
  ce=E        the file is already encoded: sent as it is with Content-Encoding E
  extra=N     N bytes more than the range in a 206 (Content-Length counts them)
  close=1     a GET without Content-Length: the body ends when the connection closes
Options after the folder: --port N listens on that port (a restarted server
keeps its address); --stall-after N sends the first N bytes of every file
body, then goes silent until killed; --hold-while PATH holds every file
answer while PATH exists (a test lets them all go at a moment it picks);
--tls CERT KEY serves https.
A file ".types.json" in the folder ({"name": "type"}) sets the default
Content-Type per file; without an entry it is application/octet-stream.
Under /g/ the whole raw path after it, percent-encoded once more with nothing
kept ("-/tags/" is the file "-%2Ftags%2F"), names one flat file of the
folder: document-server views and documents addressed as such a server does,
with escaped ids reaching exactly the file named for them, never outside.
A file ".authkey" in the folder protects the video files (".mp4", ".m3u8"): such
a request needs timestamp=T&token=md5(T + key) and is answered 403 otherwise.
GET /__log gives the requests seen so far as JSON (a request held by
--stall-after has "stalled": true once its bytes are out); POST /__reset empties it.
Prints the port on the first line of stdout, listens on 127.0.0.1 only.
"""
import argparse
import email.utils
import gzip
import hashlib
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PARSER = argparse.ArgumentParser()
PARSER.add_argument("root")
PARSER.add_argument("--port", type=int, default=0)
PARSER.add_argument("--stall-after", type=int, default=None)
PARSER.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
PARSER.add_argument("--hold-while", default=None)
ARGS = PARSER.parse_args()
ROOT = ARGS.root
LOG = []
LOCK = threading.Lock()


def auth_key():
    try:
        with open(os.path.join(ROOT, ".authkey")) as f:
            return f.read().strip()
    except OSError:
        return None


def token_ok(q):
    key = auth_key()
    if key is None:
        return True
    stamp = q.get("timestamp", "")
    return q.get("token") == hashlib.md5((stamp + key).encode()).hexdigest()


def default_types():
    try:
        with open(os.path.join(ROOT, ".types.json")) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self):
        entry = {"method": self.command, "path": self.path,
                 "headers": {k: v for k, v in self.headers.items()}}
        with LOCK:
            LOG.append(entry)
        return entry

    def note(self, entry, key):
        with LOCK:
            entry[key] = True

    def do_POST(self):
        if self.path == "/__reset":
            with LOCK:
                LOG.clear()
            self.reply(200, b"{}", {"Content-Type": "application/json"})
            return
        self.reply(404, b"", {})

    def do_HEAD(self):
        self.serve(head=True)

    def do_GET(self):
        if self.path == "/__log":
            with LOCK:
                body = json.dumps(LOG).encode()
            self.reply(200, body, {"Content-Type": "application/json"})
            return
        self.serve(head=False)

    def reply(self, status, body, headers, head=False, length=True):
        self.send_response(status)
        for k, v in headers.items():
            self.send_header(k, v)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def head_only(self, status, headers, length):
        self.send_response(status)
        for k, v in headers.items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def serve(self, head):
        entry = self.record()
        while ARGS.hold_while is not None and os.path.exists(ARGS.hold_while):
            time.sleep(0.02)
        url = urllib.parse.urlsplit(self.path)
        q = dict(urllib.parse.parse_qsl(url.query))
        if url.path.startswith("/g/"):
            name = urllib.parse.quote(url.path[3:], safe="")
        elif url.path.startswith("/f/"):
            name = urllib.parse.unquote(url.path[3:])
        else:
            self.reply(404, b"not found", {"Content-Type": "text/plain"}, head)
            return
        path = os.path.join(ROOT, name)
        if url.path.endswith((".mp4", ".m3u8")) and not token_ok(q):
            self.reply(403, b"bad token", {"Content-Type": "text/plain"}, head)
            return
        if "status" in q:
            self.reply(int(q["status"]), b"failure page", {"Content-Type": "text/html"}, head)
            return
        if "silent" in q:
            time.sleep(float(q["silent"]))
            self.close_connection = True
            return
        if "redirect" in q:
            self.reply(302, b"", {"Location": q["redirect"]}, head)
            return
        if not os.path.isfile(path):
            self.reply(404, b"not found", {"Content-Type": "text/plain"}, head)
            return
        with open(path, "rb") as f:
            data = f.read()
        mtime = int(os.path.getmtime(path))
        etag = q.get("etag", '"%s"' % hashlib.sha1(data).hexdigest()[:16])
        headers = {}
        ctype = q.get("type", default_types().get(name, "application/octet-stream"))
        if ctype != "none":
            headers["Content-Type"] = ctype
        if q.get("noetag") != "1":
            headers["ETag"] = etag
        if q.get("nolm") != "1":
            headers["Last-Modified"] = email.utils.formatdate(mtime, usegmt=True)
        headers["Accept-Ranges"] = "bytes"
        inm = self.headers.get("If-None-Match")
        ims = self.headers.get("If-Modified-Since")
        if inm is not None and inm == etag:
            self.reply(304, b"", headers, True, False)
            return
        if inm is None and ims is not None:
            try:
                since = email.utils.parsedate_to_datetime(ims).timestamp()
                if mtime <= since:
                    self.reply(304, b"", headers, True, False)
                    return
            except (TypeError, ValueError):
                pass
        status = 200
        rng = self.headers.get("Range")
        if_range = self.headers.get("If-Range")
        if rng and q.get("ignorerange") != "1" and (if_range is None or if_range == etag):
            bounds = rng.split("=", 1)[1]
            a, b = bounds.split("-")
            a = int(a)
            b = int(b) if b else len(data) - 1
            if a >= len(data):
                headers["Content-Range"] = "bytes */%d" % len(data)
                self.reply(416, b"", headers, head)
                return
            b = min(b, len(data) - 1)
            headers["Content-Range"] = "bytes %d-%d/%d" % (a, b, len(data))
            data = data[a:b + 1]
            status = 206
        if q.get("gzip") == "1" and "gzip" in self.headers.get("Accept-Encoding", ""):
            data = gzip.compress(data)
            headers["Content-Encoding"] = "gzip"
        if "ce" in q:
            headers["Content-Encoding"] = q["ce"]
        if head:
            self.reply(status, data, headers, True, q.get("nolength") != "1")
            return
        if status == 206 and "extra" in q:
            data += b"\0" * int(q["extra"])
        if q.get("close") == "1":
            headers["Connection"] = "close"
            self.reply(status, data, headers, False, False)
            self.close_connection = True
            return
        if ARGS.stall_after is not None:
            self.head_only(status, headers, len(data))
            self.wfile.write(data[:ARGS.stall_after])
            self.wfile.flush()
            self.note(entry, "stalled")
            while True:
                time.sleep(3600)
        if "drop" in q:
            self.head_only(status, headers, len(data))
            self.wfile.write(data[:int(q["drop"])])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if "stall" in q:
            self.head_only(status, headers, len(data))
            half = len(data) // 2
            self.wfile.write(data[:half])
            self.wfile.flush()
            time.sleep(float(q["stall"]))
            try:
                self.wfile.write(data[half:])
            except OSError:
                pass
            return
        self.reply(status, data, headers)


class Server(ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # dropped and stalled connections end this way on purpose


def main():
    server = Server(("127.0.0.1", ARGS.port), Handler)
    server.daemon_threads = True
    if ARGS.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(ARGS.tls[0], ARGS.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
