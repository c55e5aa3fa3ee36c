"""A small client of the Chrome DevTools protocol for the web app's browser tests: starts
Debian's chromium headless on a fresh profile, opens one page and sends it commands.
Speaks the protocol over a WebSocket (Debian's python3-websockets)."""
import asyncio
import base64
import itertools
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

import websockets


def chromium_path():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("chromium not found (scripts/web/install-web-deps.sh installs Debian's)")


class Browser:
    """Headless chromium with a profile of its own, removed when the browser ends."""

    def __init__(self, profile=None, lang="zh-CN", extra_args=()):
        self.profile_owned = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="stoneridge-web-profile-")
        args = [chromium_path(), "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=user-gesture-required", f"--lang={lang}", f"--accept-lang={lang}",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # chromium refuses to run as root with its sandbox
        self.log = open(os.path.join(self.profile, "chromium.log"), "w")
        self.process = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        port_file = pathlib.Path(self.profile) / "DevToolsActivePort"
        deadline = time.time() + 30
        while not port_file.exists() or len(port_file.read_text().split()) < 2:
            if self.process.poll() is not None or time.time() > deadline:
                raise RuntimeError("chromium did not start; see " + self.log.name)
            time.sleep(0.05)
        port, path = port_file.read_text().split()[:2]
        self.endpoint = f"ws://127.0.0.1:{port}{path}"

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        if self.profile_owned:
            shutil.rmtree(self.profile, ignore_errors=True)


def png_pixels(data):
    """The pixels of an 8-bit RGB or RGBA PNG (what chromium writes), as (r, g, b) >> 4."""
    import struct
    import zlib
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    pixels = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels.extend((row[i] >> 4, row[i + 1] >> 4, row[i + 2] >> 4) for i in range(0, stride, channels))
        previous = row
    return pixels


class Page:
    """One tab, driven through a flattened session of the browser's connection."""

    def __init__(self, connection, session):
        self.connection = connection
        self.session = session

    @classmethod
    async def open(cls, browser):
        connection = await Connection.open(browser.endpoint)
        target = await connection.send("Target.createTarget", {"url": "about:blank"})
        attached = await connection.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})
        page = cls(connection, attached["sessionId"])
        await page.send("Page.enable")
        await page.send("Runtime.enable")
        return page

    async def send(self, method, params=None):
        return await self.connection.send(method, params or {}, self.session)

    async def evaluate(self, expression, timeout=30):
        result = await self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                      "awaitPromise": True, "timeout": timeout * 1000})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('exception', {}).get('description')}")
        return result["result"].get("value")

    async def wait_for(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while True:
            value = await self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError(f"waited {timeout} s for {what or expression}")
            await asyncio.sleep(0.1)

    async def emulate_phone(self, width, height, scale):
        """A phone screen of width x height device pixels at `scale` device pixels per CSS
        pixel, with touch input (touch events, not a mouse)."""
        await self.send("Emulation.setDeviceMetricsOverride", {
            "width": round(width / scale), "height": round(height / scale), "deviceScaleFactor": scale,
            "mobile": True, "screenWidth": round(width / scale), "screenHeight": round(height / scale),
            "screenOrientation": {"type": "portraitPrimary", "angle": 0}})
        await self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    async def navigate(self, url):
        await self.send("Page.navigate", {"url": url})

    async def screenshot(self, path):
        shot = await self.send("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": False})
        pathlib.Path(path).write_bytes(base64.b64decode(shot["data"]))

    async def colours(self, width, height, scale=1 / 16):
        """How many distinct colours (4 bits a channel) a small picture of the page has."""
        shot = await self.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": width, "height": height, "scale": scale}})
        return len(set(png_pixels(base64.b64decode(shot["data"]))))

    async def touch(self, kind, x, y):
        """One touch event at CSS pixel (x, y): kind is touchStart, touchMove or touchEnd."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        await self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    async def close(self):
        await self.connection.close()


class Connection:
    def __init__(self, socket):
        self.socket = socket
        self.ids = itertools.count(1)
        self.waiting = {}
        self.events = []
        self.reader = asyncio.ensure_future(self.read())

    @classmethod
    async def open(cls, endpoint):
        return cls(await websockets.connect(endpoint, max_size=64 * 1024 * 1024))

    async def read(self):
        async for message in self.socket:
            data = json.loads(message)
            if "id" in data and data["id"] in self.waiting:
                self.waiting.pop(data["id"]).set_result(data)
            elif "method" in data:
                self.events.append(data)
                if data["method"] == "Runtime.consoleAPICalled":
                    args = " ".join(str(a.get("value", a.get("description", ""))) for a in data["params"]["args"])
                    self.console.append(args)

    console = []

    async def send(self, method, params, session=None):
        message = {"id": next(self.ids), "method": method, "params": params}
        if session:
            message["sessionId"] = session
        future = asyncio.get_running_loop().create_future()
        self.waiting[message["id"]] = future
        await self.socket.send(json.dumps(message))
        answer = await asyncio.wait_for(future, 120)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    async def close(self):
        self.reader.cancel()
        await self.socket.close()
