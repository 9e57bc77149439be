"""Drives Debian's Chromium, headless, over the DevTools protocol, with Python's standard library only:
a local web server for the web build's site, a browser with WebGL 2 on its software renderer, pages
opened at a size, JavaScript evaluated, screenshots taken.

    with Browser() as browser, SiteServer(site_dir) as server:
        page = browser.open(server.url("index.html"), 540, 960)
        page.wait_for("window.orvanePage && window.orvanePage.ready", 20)
        state = page.evaluate("Module.orvaneState()")
"""

import base64
import http.server
import json
import os
import queue
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.parse


def find_chromium():
    """The path of Debian's chromium, or None."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class WebSocket:
    """A minimal client of RFC 6455, enough for the DevTools protocol: text frames, unmasked replies."""

    def __init__(self, url):
        parts = urllib.parse.urlparse(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                   f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            response += chunk
        head, self.pending = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("the browser refused the DevTools connection: " + head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        header = bytearray([0x81])
        if len(data) < 126:
            header.append(0x80 | len(data))
        elif len(data) < 65536:
            header.append(0x80 | 126)
            header += struct.pack(">H", len(data))
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", len(data))
        mask = os.urandom(4)
        header += mask
        self.sock.sendall(bytes(header) + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, count):
        while len(self.pending) < count:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            self.pending += chunk
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise ConnectionError("the browser closed the DevTools connection")
            if opcode in (0x9, 0xA):
                continue
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Page:
    """One tab, attached through a flat session."""

    def __init__(self, browser, target_id, session_id):
        self.browser = browser
        self.target_id = target_id
        self.session_id = session_id
        self.console = []

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session_id, timeout)

    def evaluate(self, expression, timeout=60, await_promise=True):
        reply = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                               "awaitPromise": await_promise}, timeout)
        if "exceptionDetails" in reply:
            details = reply["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise RuntimeError(f"{expression!r} threw: {text}")
        return reply["result"].get("value")

    def wait_for(self, expression, seconds, poll=0.1):
        """Waits until `expression` is truthy; returns its value, or raises with the page's console."""
        deadline = time.monotonic() + seconds
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(f"{expression!r} still false after {seconds} s; console:\n" +
                                   "\n".join(self.console[-40:]))
            time.sleep(poll)

    def set_size(self, width, height, mobile=False, scale=1.0):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        if mobile:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path

    def touch(self, kind, points):
        """A touch event: kind is touchStart, touchMove or touchEnd; points [(x, y, id)] in CSS pixels."""
        self.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                                          for x, y, i in points]})

    def page_touch(self, kind, points):
        """A touch event made by the page's own script on the canvas (touchstart, touchmove, touchend):
        the same DOM event the game listens to, for the moves a headless browser's touch input drops.
        points [(x, y, id)] in CSS pixels are the changed touches."""
        self.evaluate(
            "(() => { const c = Module.canvas; window.__fingers = window.__fingers || {};"
            f" const changed = {json.dumps(points)}.map(([x, y, id]) => new Touch({{identifier: id, target: c,"
            " clientX: x, clientY: y, radiusX: 4, radiusY: 4, force: 1}));"
            f" const kind = {json.dumps(kind)};"
            " changed.forEach(t => { if (kind === 'touchend') delete __fingers[t.identifier];"
            " else __fingers[t.identifier] = t; });"
            " c.dispatchEvent(new TouchEvent(kind, {bubbles: true, cancelable: true, touches: Object.values(__fingers),"
            " targetTouches: Object.values(__fingers), changedTouches: changed})); })()")

    def mouse(self, kind, x, y):
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                               "clickCount": 1})

    def key(self, key, code, key_code):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                 "windowsVirtualKeyCode": key_code})

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target_id})


class Browser:
    """Headless Chromium with WebGL 2 on SwiftShader, in a profile of its own (so storage starts empty,
    and lives for as long as this object: pages opened again see what earlier ones stored)."""

    def __init__(self, chromium=None, renderer="swiftshader"):
        """`renderer` is the software GL under WebGL 2: "swiftshader" (Chromium's own), or "llvmpipe"
        (Mesa's, through EGL: the one the desktop build draws with on a machine without a GPU)."""
        self.chromium = chromium or find_chromium()
        if not self.chromium:
            raise RuntimeError("no chromium on this machine")
        self.profile = tempfile.mkdtemp(prefix="orvane-chromium-")
        self.process = subprocess.Popen(
            [self.chromium, "--headless=new", "--no-sandbox", "--remote-debugging-port=0",
             f"--user-data-dir={self.profile}",
             *(["--use-angle=gl-egl"] if renderer == "llvmpipe" else
               ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]),
             "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check",
             "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
             "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
             "--disable-features=Translate,MediaRouter", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            match = re.search(r"DevTools listening on (ws://\S+)", line)
            if match:
                url = match.group(1)
                break
        if not url:
            self.close()
            raise RuntimeError("chromium did not start its DevTools server")
        # Chromium keeps writing to stderr; drain it so it never blocks.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        self.socket = WebSocket(url)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.pages = {}
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read_loop, daemon=True)
        self.reader.start()

    def _read_loop(self):
        try:
            while True:
                message = json.loads(self.socket.receive())
                if "id" in message:
                    with self.lock:
                        waiter = self.replies.get(message["id"])
                    if waiter is not None:
                        waiter.put(message)
                else:
                    page = self.pages.get(message.get("sessionId"))
                    if page is not None and message.get("method") == "Runtime.consoleAPICalled":
                        args = message["params"].get("args", [])
                        page.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
                    elif page is not None and message.get("method") == "Runtime.exceptionThrown":
                        page.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:2000])
        except (ConnectionError, OSError, ValueError):
            pass

    def send(self, method, params=None, session_id=None, timeout=60):
        with self.lock:
            self.next_id += 1
            message_id = self.next_id
            waiter = queue.Queue()
            self.replies[message_id] = waiter
        message = {"id": message_id, "method": method, "params": params or {}}
        if session_id:
            message["sessionId"] = session_id
        self.socket.send(json.dumps(message))
        try:
            reply = waiter.get(timeout=timeout)
        except queue.Empty:
            raise TimeoutError(f"no answer to {method} in {timeout} s") from None
        finally:
            with self.lock:
                self.replies.pop(message_id, None)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def open(self, url, width, height, mobile=False, scale=1.0):
        """A new tab of width x height CSS pixels at `url` (loaded once this returns)."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        self.pages[session] = page
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.set_size(width, height, mobile, scale)
        page.send("Page.navigate", {"url": url})
        return page

    def close(self):
        if getattr(self, "socket", None):
            try:
                self.send("Browser.close", timeout=5)
            except (RuntimeError, TimeoutError, ConnectionError, OSError):
                pass
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class SiteServer:
    """Serves `root` on 127.0.0.1 at a free port (and `extra` folders under /extra/NAME/)."""

    def __init__(self, root, extra=None):
        self.root = root
        self.extra = extra or {}
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript",
                              ".data": "application/octet-stream"}

            def translate_path(self, path):
                clean = urllib.parse.urlparse(path).path
                for name, folder in server.extra.items():
                    prefix = f"/extra/{name}/"
                    if clean.startswith(prefix):
                        return os.path.join(folder, clean[len(prefix):])
                return os.path.join(server.root, clean.lstrip("/"))

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://127.0.0.1:{self.httpd.server_address[1]}/{path}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
