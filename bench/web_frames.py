#!/usr/bin/env python3
"""Frames of a level in the browser against the desktop build, as a ratio, both drawn by software
(the browser's WebGL 2 on SwiftShader, the desktop's GL 3.3 on Mesa's llvmpipe) at 540x960 with the
bot playing level 1. Also the page's load to a menu that takes taps, and the download's size.

Usage: bench/web_frames.py [DESKTOP_GAME] [SITE_DIR]   (defaults: build/ci/game/orvane, build/web/site)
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


def browser_fps(site):
    with Browser() as browser, SiteServer(site, {"scripts": os.path.join(ROOT, "tests", "web", "scripts")}) as server:
        test = web_test.WebBuildTest()
        test.browser, test.server = browser, server
        game = test.fresh_game(query="?script=extra/scripts/autoplay.txt")
        ready_ms = game.page.evaluate("window.orvanePage.readyMs")
        game.wait_state(web_test.at_menu, 30, "the menu")
        taps_ms = game.page.evaluate("performance.now() - window.orvanePage.started")
        game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame", "the level starts")
        time.sleep(1.0)
        first = game.state()["frame"]
        start = time.monotonic()
        time.sleep(SECONDS)
        frames = game.state()["frame"] - first
        return frames / (time.monotonic() - start), ready_ms, taps_ms


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "ci", "game", "orvane")
    site = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "web", "site")
    sizes = {}
    for name in ("orvane.wasm", "orvane.data", "orvane.js", "index.html", "page.js", "page.css"):
        with open(os.path.join(site, name), "rb") as handle:
            sizes[name] = len(gzip.compress(handle.read(), 9))
    web, ready_ms, taps_ms = browser_fps(site)
    desktop = desktop_fps(game)
    print(json.dumps({
        "download_gzip_bytes": sum(sizes.values()), "download_gzip_by_file": sizes,
        "page_ready_ms": round(ready_ms), "menu_taking_taps_ms": round(taps_ms),
        "browser_fps": round(web, 1), "desktop_fps": round(desktop, 1),
        "browser_over_desktop": round(web / desktop, 3)}, indent=2))


if __name__ == "__main__":
    main()
