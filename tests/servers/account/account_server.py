#!/usr/bin/python3
"""Loopback account server for the sign-in tests.

  GET  /dialog/authorize?...&client_id=C&state=S  302 to <scheme>://authorize#...
       C = "plain": access_token and state; "full": also expires_in=3600 and
       refresh_token; "short": expires_in=3600 only; "error": error,
       error_uri (an https page of this host) and state.
  GET  /me?access_token=T      a profile page
  GET  /api/user               the user for "Authorization: Bearer T", 401 otherwise
  POST /oauth/token            form grant_type=refresh_token&refresh_token=R; a
                               refresh token "noexp..." gets an answer without expires_in
  GET  /logout                 the sign-out page
  POST /__revoke               every token issued so far stops working
  GET  /__log                  the requests seen so far as JSON
argv[1] is the app's scheme. Prints the port first; listens on 127.0.0.1 only.
"""
import json
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SCHEME = sys.argv[1]
LOG = []
TOKENS = set()
REFRESH = set()
LOCK = threading.Lock()
COUNTER = [0]


def issue():
    with LOCK:
        COUNTER[0] += 1
        n = COUNTER[0]
        TOKENS.add("tok-%d" % n)
        REFRESH.add("ref-%d" % n)
    return "tok-%d" % n, "ref-%d" % n


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body=b"", headers=None):
        self.send_response(status)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def record(self, body=""):
        with LOCK:
            LOG.append({"method": self.command, "path": self.path, "body": body,
                        "headers": {k: v for k, v in self.headers.items()}})

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        if url.path == "/__log":
            with LOCK:
                body = json.dumps(LOG).encode()
            self.reply(200, body, {"Content-Type": "application/json"})
            return
        self.record()
        if url.path == "/dialog/authorize":
            mode, state = query.get("client_id", ""), query.get("state", "")
            if mode == "error":
                page = "https://%s/denied" % self.headers.get("Host", "")
                fragment = "error=access_denied&error_uri=%s&state=%s" % (page, state)
            else:
                token, refresh = issue()
                fragment = "access_token=%s&state=%s" % (token, state)
                if mode in ("full", "short"):
                    fragment += "&expires_in=3600"
                if mode == "full":
                    fragment += "&refresh_token=" + refresh
            self.reply(302, b"", {"Location": "%s://authorize#%s" % (SCHEME, fragment)})
        elif url.path == "/me":
            self.reply(200, b"<html>profile</html>", {"Content-Type": "text/html"})
        elif url.path == "/api/user":
            auth = self.headers.get("Authorization", "")
            with LOCK:
                good = auth.startswith("Bearer ") and auth[7:] in TOKENS
            if good:
                body = json.dumps({"name": "Ada Lovelace", "username": "ada"}).encode()
                self.reply(200, body, {"Content-Type": "application/json"})
            else:
                self.reply(401, b"{}", {"Content-Type": "application/json"})
        elif url.path == "/logout":
            self.reply(200, b"<html>signed out</html>", {"Content-Type": "text/html"})
        else:
            self.reply(404)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        if self.path == "/__revoke":
            with LOCK:
                TOKENS.clear()
                REFRESH.clear()
            self.reply(200, b"{}")
            return
        self.record(body)
        if self.path == "/oauth/token":
            form = dict(urllib.parse.parse_qsl(body))
            if form.get("refresh_token", "").startswith("noexp"):
                self.reply(200, b'{"access_token":"x","refresh_token":"y"}', {"Content-Type": "application/json"})
                return
            with LOCK:
                good = form.get("grant_type") == "refresh_token" and form.get("refresh_token") in REFRESH
                if good:
                    REFRESH.discard(form["refresh_token"])
            if not good:
                self.reply(400, b'{"error":"invalid_grant"}', {"Content-Type": "application/json"})
                return
            token, refresh = issue()
            answer = {"access_token": token, "refresh_token": refresh, "expires_in": 3600, "token_type": "bearer"}
            self.reply(200, json.dumps(answer).encode(), {"Content-Type": "application/json"})
        else:
            self.reply(404)


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
