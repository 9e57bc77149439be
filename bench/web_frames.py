#!/usr/bin/env python3
"""Frames of a level in the browser against the desktop build, as a ratio, at 540x960 with the bot playing
level 1, both drawn by software: the browser's WebGL 2 on Mesa's llvmpipe (through ANGLE and EGL), the
same renderer as the desktop's GL 3.3, and on Chromium's SwiftShader, which the browser tests use. Also
the page's load to the menu taking taps (the median of RUNS fresh browsers) and the download's size.

Usage: bench/web_frames.py [DESKTOP_GAME] [SITE_DIR]   (defaults: build/ci/game/orvane, build/web/site)
       RUNS=3 (loads timed)
The browser's frames are paced by its animation frames (at most the display's 60 a second); the
desktop's headless frames are not paced at all, so the ratio reads "share of the desktop's speed"."""

import gzip
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import flows  # noqa: E402
ARGS, sys.argv[1:] = sys.argv[1:], []  # web_test reads its own arguments from the command line
import web_test  # noqa: E402
from browser import Browser, SiteServer  # noqa: E402

SECONDS = 8.0


def desktop_fps(game):
    with tempfile.TemporaryDirectory() as folder:
        flows.write_save(folder, flows.OFFER_MADE)
        script = os.path.join(folder, "s.txt")
        with open(script, "w") as handle:
            handle.write("at 2.5 tap MainPanel/m_startBtn\nat 2.6 autoplay on\n")
        # Two runs that differ only in their length: the difference is frames of play alone.
        timings = []
        for seconds in (4.0, 4.0 + SECONDS):
            start = time.monotonic()
            subprocess.run([game, "--headless", "--data-dir", folder, "--script", script, "--seconds", str(seconds),
                            "--screenshot", os.path.join(folder, "p.png"), "--size", "540x960"],
                           check=True, capture_output=True, env={**os.environ, "ORVANE_SKIP_DEPS": "1"})
            timings.append(time.monotonic() - start)
            flows.write_save(folder, flows.OFFER_MADE)
        return SECONDS * 60.0 / (timings[1] - timings[0])


def page_load(site):
    """Milliseconds from the page's start to its first frame, and to the first tap on PLAY the menu takes:
    PLAY is tapped (DevTools' mouse) every 50 ms from the moment it is shown, and the time is that of the
    tap after which the level starts. In a fresh browser: an empty cache and storage, as a first visit."""
    with Browser() as browser, SiteServer(site, {"scripts": os.path.join(ROOT, "tests", "web", "scripts")}) as server:
        test = web_test.WebBuildTest()
        test.browser, test.server = browser, server
        test.store_files({"product.sav": web_test.save_bytes(web_test.OFFER_MADE)})
        game = web_test.Game(browser, server, 540, 960)
        ready_ms = game.page.evaluate("window.orvanePage.readyMs")
        deadline = time.monotonic() + 30
        tapped_ms = None
        while True:
            state = game.state()
            if state.get("game", {}).get("state") == "InGame":
                return ready_ms, tapped_ms
            if time.monotonic() > deadline:
                raise AssertionError("no tap on PLAY taken after 30 s")
            found = web_test.element(state, "m_startBtn")
            if found is not None:
                x, y, w, h = found["rect"]
                px, py = game.to_page(x + w / 2, y + h / 2)
                tapped_ms = game.page.evaluate("performance.now() - window.orvanePage.started")
                game.page.mouse("mousePressed", px, py)
                game.page.mouse("mouseReleased", px, py)
            time.sleep(0.05)


def browser_fps(site, renderer):
    with Browser(renderer=renderer) as browser, \
            SiteServer(site, {"scripts": os.path.join(ROOT, "tests", "web", "scripts")}) as server:
        test = web_test.WebBuildTest()
        test.browser, test.server = browser, server
        game = test.fresh_game(query="?script=extra/scripts/autoplay.txt")
        gl = game.page.evaluate("(() => { const gl = document.createElement('canvas').getContext('webgl2');"
                                " const e = gl.getExtension('WEBGL_debug_renderer_info');"
                                " return e ? gl.getParameter(e.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER); })()")
        game.wait_state(web_test.at_menu, 30, "the menu")
        game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame", "the level starts")
        time.sleep(1.0)
        first = game.state()["frame"]
        start = time.monotonic()
        time.sleep(SECONDS)
        frames = game.state()["frame"] - first
        return frames / (time.monotonic() - start), gl


def main():
    game = ARGS[0] if len(ARGS) > 0 else os.path.join(ROOT, "build", "ci", "game", "orvane")
    site = ARGS[1] if len(ARGS) > 1 else os.path.join(ROOT, "build", "web", "site")
    sizes = {}
    for name in ("orvane.wasm", "orvane.data", "orvane.js", "index.html", "page.js", "page.css"):
        with open(os.path.join(site, name), "rb") as handle:
            sizes[name] = len(gzip.compress(handle.read(), 9))
    loads = sorted(page_load(site) for _ in range(int(os.environ.get("RUNS", "3"))))
    taps = sorted(taps_ms for _, taps_ms in loads)
    desktop = desktop_fps(game)
    frames = {}
    for renderer in ("llvmpipe", "swiftshader"):
        fps, gl = browser_fps(site, renderer)
        frames[renderer] = {"webgl_renderer": gl, "browser_fps": round(fps, 1),
                            "browser_over_desktop": round(fps / desktop, 3)}
    print(json.dumps({
        "download_gzip_bytes": sum(sizes.values()), "download_gzip_by_file": sizes,
        "page_first_frame_ms": [round(ready) for ready, _ in loads],
        "first_tap_taken_ms": [round(t) for t in taps], "first_tap_taken_median_ms": round(taps[len(taps) // 2]),
        "desktop_fps": round(desktop, 1), "browser": frames}, indent=2))


if __name__ == "__main__":
    main()
