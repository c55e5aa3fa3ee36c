#!/usr/bin/env python3
"""The web app's browser tests: the built site (build/web/site) served on a loopback port
and played in Debian's chromium, headless, at phone screen sizes with touch input.

  tests/web/run_browser_tests.py [--site build/web/site] [--screens docs/screens]

With --screens the menu's pictures are written there as web-WxH.png. Ends with the line
"N passed, N failed" and exits non-zero when a test failed."""
import argparse
import asyncio
import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback


def debian_python():
    """Runs this script again under a Python on PATH that has Debian's websockets module
    when the one running it has none (a Python of the user's own may come first)."""
    try:
        import websockets  # noqa: F401
        return
    except ImportError:
        pass
    if os.environ.get("STONERIDGE_WEB_TESTS_REEXEC"):
        sys.exit("run_browser_tests: no Python with the websockets module (apt-get install python3-websockets)")
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        candidate = os.path.join(folder, "python3")
        if not os.access(candidate, os.X_OK) or os.path.realpath(candidate) == os.path.realpath(sys.executable):
            continue
        if subprocess.run([candidate, "-c", "import websockets"], capture_output=True).returncode == 0:
            os.environ["STONERIDGE_WEB_TESTS_REEXEC"] = "1"
            os.execv(candidate, [candidate] + sys.argv)
    sys.exit("run_browser_tests: no Python with the websockets module (apt-get install python3-websockets)")


debian_python()
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cdp  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The phone screens the game is looked at on: device pixels and device pixels per CSS pixel.
SIZES = [(1080, 1920, 3), (1080, 2340, 3), (1440, 1920, 2)]


class Site:
    """The site on a loopback port, served as a plain static server would."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


async def wait_for_menu(page, timeout=120):
    """Waits until the page's game has run its first frames and shows the main menu."""
    await page.wait_for("window.stoneridge && window.Module && Module.calledRun === true", timeout,
                        "the module to start")
    await page.wait_for("(function(){var a = stoneridge.command('state');"
                        " return a.ok && a.game && a.game.screen === 'menu';})()", timeout, "the main menu")


async def test_menu_at_phone_sizes(site, screens):
    """A fresh profile opens at the main menu at each phone size, the canvas filling the
    screen in device pixels, with pixels drawn (not one flat colour)."""
    failures = []
    for width, height, scale in SIZES:
        browser = cdp.Browser()
        try:
            page = await cdp.Page.open(browser)
            await page.emulate_phone(width, height, scale)
            started = time.time()
            await page.navigate(site.url + "index.html")
            await wait_for_menu(page)
            ready = time.time() - started
            canvas = await page.evaluate("[Module.canvas.width, Module.canvas.height]")
            if canvas != [width, height]:
                failures.append(f"{width}x{height}: the canvas is {canvas[0]}x{canvas[1]} device pixels")
            # The menu's opening animation settles within its first 1.5 s.
            await asyncio.sleep(2.0)
            shot = pathlib.Path(screens or "/tmp") / f"web-{width}x{height}.png"
            if not screens:
                shot = pathlib.Path(browser.profile) / shot.name
            await page.screenshot(shot)
            colours = await page.colours(width // scale, height // scale)
            if colours < 8:
                failures.append(f"{width}x{height}: the canvas shows {colours} colours")
            print(f"  {width}x{height}: menu after {ready:.1f} s, {shot}")
            await page.close()
        finally:
            browser.close()
    if failures:
        raise AssertionError("; ".join(failures))


LAYER = "GameRoot/UI Root/Canvas/LayerWindowUI"


async def command(page, line):
    answer = await page.evaluate(f"stoneridge.command({line!r})")
    if not answer or not answer.get("ok"):
        raise AssertionError(f"{line}: {answer}")
    return answer


async def test_settings_survive_reload(site, screens):
    """A switch turned off in the settings is still off after the page is reloaded: the
    store's write reached the browser's IndexedDB."""
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        await page.emulate_phone(1080, 1920, 3)
        await page.navigate(site.url + "index.html")
        await wait_for_menu(page)
        await asyncio.sleep(2.0)  # the menu's camera glide holds every touch for 1.2 s
        before = (await command(page, "settings open"))
        if not before["music"]:
            raise AssertionError(f"a fresh profile starts with the music off: {before}")
        await command(page, f"click {LAYER}/PanelSetting/RowMusic/Btn")
        after = await command(page, "settings")
        if after["music"]:
            raise AssertionError(f"the music switch did not turn off: {after}")
        await page.wait_for("!stoneridge.syncing()", 10, "the data folder's sync")
        await page.send("Page.reload", {"ignoreCache": False})
        await asyncio.sleep(0.5)
        await wait_for_menu(page)
        kept = await command(page, "settings")
        if kept["music"]:
            raise AssertionError(f"after a reload the music is on again: {kept}")
        refused = await page.evaluate("stoneridge.storageRefused()")
        if refused:
            raise AssertionError("the browser refused the store")
        await page.close()
    finally:
        browser.close()


async def test_offline_after_first_visit(site, screens):
    """After one visit the service worker has cached the app: with the server stopped, a
    reload still opens the main menu and a level starts and runs."""
    own = Site(site.folder)  # a server of this test's own, stopped half-way
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        await page.emulate_phone(1080, 1920, 3)
        await page.navigate(own.url + "index.html")
        await wait_for_menu(page)
        await page.wait_for("navigator.serviceWorker.ready.then(function(r){return !!r.active;})", 60,
                            "the service worker")
        await page.wait_for("caches.keys().then(function(k){return Promise.all(k.map(function(n){"
                            "return caches.open(n).then(function(c){return c.keys();});}));})"
                            ".then(function(l){return l.some(function(x){return x.length >= 9;});})", 60,
                            "the offline cache")
        own.stop()
        own = None
        await page.send("Page.reload", {"ignoreCache": False})
        await asyncio.sleep(0.5)
        await wait_for_menu(page)
        await asyncio.sleep(2.0)  # the menu's camera glide holds every touch for 1.2 s
        await command(page, f"click {LAYER}/PanelMain/Bottom/BtnStart")
        await command(page, "frames 120")
        state = await command(page, "state")
        if not state["battle"]["loaded"] or state["battle"]["level"] != 1 or not state["battle"]["buildings"]:
            raise AssertionError(f"offline, level 1 did not start: {state['game']} {state['battle']['loaded']}")
        await page.close()
    finally:
        browser.close()
        if own:
            own.stop()


async def test_refused_storage_still_plays(site, screens):
    """A tab whose storage quota is (next to) zero plays on: the first write that cannot be kept is
    said once on the page, and nothing stops."""
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        await page.emulate_phone(1080, 1920, 3)
        origin = site.url.rstrip("/")
        await page.send("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
        await page.navigate(site.url + "index.html")
        await wait_for_menu(page)
        await asyncio.sleep(2.0)
        await command(page, "settings open")
        for _ in range(2):
            await command(page, f"click {LAYER}/PanelSetting/RowMusic/Btn")
        await page.wait_for("stoneridge.storageRefused()", 20, "the refusal to be noticed")
        notice = await page.evaluate("[document.getElementById('notice').textContent,"
                                     " document.getElementById('notice').style.display]")
        if "cannot be kept" not in notice[0] or notice[1] != "block":
            raise AssertionError(f"the page did not say that progress cannot be kept: {notice}")
        said = sum("refuses to keep the data folder" in line for line in page.connection.console)
        if said != 1:
            raise AssertionError(f"the refusal was logged {said} times, not once")
        await command(page, f"click {LAYER}/PanelSetting/BtnClose")
        await command(page, "frames 60")  # the panel's closing
        await command(page, f"click {LAYER}/PanelMain/Bottom/BtnStart")
        await command(page, "frames 120")
        state = await command(page, "state")
        if not state["battle"]["loaded"]:
            raise AssertionError(f"level 1 did not start without storage: {state['game']}")
        await page.close()
    finally:
        browser.close()


class Finger:
    """Plays the page by touch events at screen points of the game's `state` (device pixels
    from the top left), a few frames apart, with the page's own loop paused so every frame
    is one the test runs (as the desktop's automation does)."""

    def __init__(self, page, scale):
        self.page, self.scale = page, scale

    async def frames(self, n, dt=None):
        return await command(self.page, f"frames {n}" + (f" {dt}" if dt else ""))

    async def at(self, kind, point):
        await self.page.touch(kind, point[0] / self.scale, point[1] / self.scale)
        await self.frames(2)

    async def tap(self, path):
        found = await command(self.page, f"find {LAYER}/{path}")
        if not found.get("exists") or not found.get("active"):
            raise AssertionError(f"nothing to tap at {path}: {found}")
        await self.at("touchStart", (found["x"], found["y"]))
        await self.at("touchEnd", (found["x"], found["y"]))

    async def drag(self, start, end, steps=4):
        await self.at("touchStart", start)
        for i in range(1, steps + 1):
            await self.at("touchMove", (start[0] + (end[0] - start[0]) * i / steps,
                                        start[1] + (end[1] - start[1]) * i / steps))
        await self.at("touchEnd", end)

    async def state(self):
        return await command(self.page, "state")


async def test_level_one_by_touch(site, screens):
    """A fresh profile plays level 1 by touch events through the tutorial to its win, the
    gold is paid, and after a reload the level counter and the gold are kept."""
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        await page.emulate_phone(1080, 1920, 3)
        await page.navigate(site.url + "index.html")
        await wait_for_menu(page)
        await asyncio.sleep(2.0)
        await page.evaluate("Module.pauseMainLoop()")
        finger = Finger(page, 3)
        await finger.tap("PanelMain/Bottom/BtnStart")
        await finger.frames(80)
        state = await finger.state()
        if (state["look"].get("guide") or {}).get("step") != 1:
            raise AssertionError(f"no tutorial hint: {state['game']} {state['look'].get('guide')}")
        await finger.tap("PanelGuide01/Card/Continue")
        await finger.frames(40)
        state = await finger.state()
        screen = {b["id"]: b.get("screen") for b in state["battle"]["buildings"]}
        await finger.drag(screen[1], screen[2])  # the drag the tutorial's finger shows
        for _ in range(40):
            state = await finger.state()
            if (state["look"].get("guide") or {}).get("step") != 2:
                break
            await finger.frames(30)
        if (state["look"].get("guide") or {}).get("step") != 3:
            raise AssertionError(f"the drag took nothing: {state['look'].get('guide')} {state['battle']['buildings']}")
        await finger.frames(70)
        await finger.tap("PanelGuide02/Card/Continue")
        await finger.frames(2)
        for _ in range(60):
            state = await finger.state()
            if state["battle"]["gameOver"]:
                break
            buildings = state["battle"]["buildings"]
            for mine in buildings:
                if mine["team"] != 1 or "screen" not in mine:
                    continue
                others = [b for b in buildings if b["team"] != 1 and "screen" in b and b["id"] not in mine["links"]]
                if others:
                    target = min(others, key=lambda b: b["score"])
                    await finger.drag(mine["screen"], target["screen"])
            await finger.frames(60, 0.05)
        if state["battle"]["result"] != "win":
            raise AssertionError(f"level 1 was not won by touch: {state['battle']['result']}")
        await finger.frames(240)
        game = (await finger.state())["game"]
        if game["level"] != 2 or game["gold"] <= 0 or game["goldShown"] != game["gold"]:
            raise AssertionError(f"the win did not pay: {game}")
        await page.wait_for("!stoneridge.syncing()", 10, "the data folder's sync")
        await page.send("Page.reload", {"ignoreCache": False})
        await asyncio.sleep(0.5)
        await wait_for_menu(page)
        kept = (await finger.state())["game"]
        if kept["level"] != 2 or kept["gold"] != game["gold"] or kept["settings"] != game["settings"]:
            raise AssertionError(f"after a reload: {kept}, before: {game}")
        print(f"  won level 1 by touch, {game['gold']} gold kept across a reload")
        await page.close()
    finally:
        browser.close()


# Commands both builds run on the same level, and the fields of their answers that must be
# the same: the page's own frames ran before it was paused, so clocks and frame counts differ.
AUTOMATION_TABLE = [
    ("settings", lambda a: a),
    (f"find {LAYER}/PanelMain/Bottom/BtnStart", lambda a: {k: a.get(k) for k in ("exists", "active", "x", "y")}),
    (f"click {LAYER}/PanelMain/Bottom/BtnStart", lambda a: a.get("ok")),
    ("frames 120", lambda a: a.get("ok")),
    ("state", lambda a: {"game": {k: a["game"][k] for k in ("level", "screen", "gold", "settings")},
                         "battle": {k: a["battle"][k] for k in ("level", "levelId", "loaded", "result")},
                         "buildings": [(b["id"], b["team"], b["type"], b.get("screen")) for b in a["battle"]["buildings"]]}),
    ("link 1 2", lambda a: a.get("ok")),
    ("cut 1 2", lambda a: a.get("ok")),
]


async def test_automation_answers_match_desktop(site, screens):
    """The page's automation answers as the desktop build does for the same commands on the
    same level (the desktop headless at the same screen size)."""
    game = ROOT / "build/dev/app/stoneridge"
    if not game.exists():
        raise AssertionError(f"no desktop build at {game} (cmake --build --preset dev)")
    data = pathlib.Path(tempfile.mkdtemp(prefix="stoneridge-web-desktop-"))
    try:
        lines = "frames 90\n" + "".join(c + "\n" for c, _ in AUTOMATION_TABLE) + "quit\n"
        run = subprocess.run([str(game), "--headless", "--automation", "--width", "1080", "--height", "1920",
                              "--data-dir", str(data)], input=lines, capture_output=True, text=True, timeout=120,
                             env={**os.environ, "LC_ALL": "zh_CN.UTF-8"})
        desktop = [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")][1:1 + len(AUTOMATION_TABLE)]
    finally:
        shutil.rmtree(data, ignore_errors=True)
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        await page.emulate_phone(1080, 1920, 3)
        await page.navigate(site.url + "index.html")
        await wait_for_menu(page)
        await asyncio.sleep(2.0)
        await page.evaluate("Module.pauseMainLoop()")
        differences = []
        for (line, fields), wanted in zip(AUTOMATION_TABLE, desktop):
            answer = await page.evaluate(f"stoneridge.command({line!r})")
            if fields(answer) != fields(wanted):
                differences.append(f"{line}: page {fields(answer)} desktop {fields(wanted)}")
        if len(desktop) != len(AUTOMATION_TABLE):
            differences.append(f"the desktop answered {len(desktop)} of {len(AUTOMATION_TABLE)} commands")
        if differences:
            raise AssertionError("; ".join(differences))
        await page.close()
    finally:
        browser.close()


def test_font_subset_covers_texts(site, screens):
    """The page's font has every character the game's texts use that the desktop's face has."""
    font = pathlib.Path(site.folder).parent / "generated" / "fonts" / "ui.ttf"
    source = subprocess.run(["fc-match", "-f", "%{file}", "sans-serif:lang=zh-cn"], capture_output=True,
                            text=True, check=True).stdout
    checked = subprocess.run([sys.executable, str(ROOT / "scripts/web/subset-font.py"), "--check", str(font),
                              "--font", source, "--texts", str(ROOT / "content/Resources"), str(ROOT / "game"),
                              str(ROOT / "engine")], capture_output=True, text=True)
    print("  " + checked.stdout.strip().replace("\n", "\n  "))
    if checked.returncode != 0:
        raise AssertionError(checked.stdout + checked.stderr)


async def page_start_up(site):
    """Seconds from navigation to an interactive main menu, a fresh profile each time."""
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        await page.emulate_phone(1080, 1920, 3)
        started = time.time()
        await page.navigate(site.url + "index.html")
        await wait_for_menu(page)
        return time.time() - started
    finally:
        browser.close()


def desktop_start_up(game):
    """Seconds from starting the desktop build (offscreen, a fresh data folder) to its
    answer that the main menu is shown."""
    data = tempfile.mkdtemp(prefix="stoneridge-web-desktop-")
    try:
        started = time.time()
        process = subprocess.Popen([str(game), "--automation", "--width", "1080", "--height", "1920",
                                    "--data-dir", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True,
                                   env={**os.environ, "SDL_VIDEODRIVER": "offscreen", "LC_ALL": "zh_CN.UTF-8"})
        for _ in range(600):
            process.stdin.write("frames 1\nstate\n")
            process.stdin.flush()
            process.stdout.readline()
            if '"screen":"menu"' in process.stdout.readline():
                break
        elapsed = time.time() - started
        process.stdin.write("quit\n")
        process.stdin.close()
        process.wait(30)
        return elapsed
    finally:
        shutil.rmtree(data, ignore_errors=True)


def measure(site, game, rounds=5):
    """The start-up budget's two figures, interleaved, medians of `rounds`."""
    pages, desktops = [], []
    for _ in range(rounds):
        desktops.append(desktop_start_up(game))
        pages.append(asyncio.run(page_start_up(site)))
    pm, dm = sorted(pages)[rounds // 2], sorted(desktops)[rounds // 2]
    print(f"start-up to an interactive main menu, medians of {rounds}: page {pm:.2f} s "
          f"(headless chromium, software WebGL), desktop {dm:.2f} s ({game.parent.parent.name} build, offscreen); "
          f"ratio {pm / dm:.1f}")
    print(f"  page {', '.join(f'{x:.2f}' for x in pages)}; desktop {', '.join(f'{x:.2f}' for x in desktops)}")


async def largest_level_heap(site):
    """The module's memory (its heap, which only grows) after a minute of the largest
    shipped city (level 128: 20 buildings, four teams) played at double time."""
    browser = cdp.Browser()
    try:
        page = await cdp.Page.open(browser)
        # A small screen: software WebGL's drawing would take most of the time, and the
        # heap hardly depends on the canvas.
        await page.emulate_phone(540, 960, 1)
        await page.navigate(site.url + "index.html?args=--level%20128")
        await page.wait_for("window.stoneridge && window.Module && Module.calledRun === true", 120, "the module")
        await page.wait_for("(function(){var a=stoneridge.command('state');return a.ok&&a.battle&&a.battle.loaded;})()",
                            120, "level 128")
        await page.evaluate("Module.pauseMainLoop()")
        await command(page, "guide end")
        state = await command(page, "state")
        for b in state["battle"]["buildings"]:
            if b["team"] == 1:
                for o in state["battle"]["buildings"]:
                    if o["team"] != 1:
                        await command(page, f"link {b['id']} {o['id']}")
                        break
        started = time.time()
        for _ in range(60):
            answer = await page.evaluate("stoneridge.command('frames 60 0.016')", timeout=180)
            if not answer.get("ok"):
                raise AssertionError(f"frames: {answer}")
        print(f"  3600 frames of level 128 in {time.time() - started:.1f} s of the page's time")
        state = await command(page, "state")
        soldiers = sum(state["battle"]["soldiers"].values())
        heap = await page.evaluate("Module.HEAP8.length")
        return heap, soldiers, len(state["battle"]["buildings"])
    finally:
        browser.close()


TESTS = [test_font_subset_covers_texts, test_menu_at_phone_sizes, test_settings_survive_reload,
         test_offline_after_first_visit, test_refused_storage_still_plays,
         test_automation_answers_match_desktop, test_level_one_by_touch]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=str(ROOT / "build/web/site"))
    parser.add_argument("--screens", help="write the menu's pictures here (web-WxH.png)")
    parser.add_argument("-k", help="run only the tests whose name has this text")
    parser.add_argument("--measure", metavar="GAME", help="measure start-up against this desktop build instead")
    args = parser.parse_args()
    if not (pathlib.Path(args.site) / "stoneridge.wasm").exists():
        sys.exit(f"run_browser_tests: no web build in {args.site} (scripts/web/build-web.sh)")
    site = Site(args.site)
    site.folder = args.site
    if args.measure:
        try:
            heap, soldiers, buildings = asyncio.run(largest_level_heap(site))
            print(f"heap after a minute of level 128 ({buildings} buildings, {soldiers} soldiers on the map): "
                  f"{heap / 2**20:.0f} MB")
            measure(site, pathlib.Path(args.measure).resolve())
        finally:
            site.stop()
        return 0
    passed = failed = 0
    try:
        for test in TESTS:
            if args.k and args.k not in test.__name__:
                continue
            print(f"{test.__name__}:")
            try:
                result = test(site, args.screens)
                if asyncio.iscoroutine(result):
                    asyncio.run(result)
                passed += 1
                print("  passed")
            except Exception as e:  # noqa: BLE001 - every failure is reported, then the next test runs
                failed += 1
                print(f"  FAILED: {e}")
                traceback.print_exc(limit=3)
    finally:
        site.stop()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
