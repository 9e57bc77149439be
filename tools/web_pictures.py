#!/usr/bin/env python3
"""Pictures of the web build in headless Chromium: the menu and a level (the bot playing it) at phone
sizes, to look at by eye.

Usage: tools/web_pictures.py OUT_DIR [SITE_DIR]   (SITE_DIR defaults to build/web/site)
Writes OUT_DIR/web-menu-WxH.png and OUT_DIR/web-level-WxH.png for 540x960 and 1080x2340."""

import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

ARGS, sys.argv[1:] = sys.argv[1:], []  # web_test reads its own arguments from the command line
import web_test  # noqa: E402
from browser import Browser, SiteServer  # noqa: E402


def main():
    if len(ARGS) < 1:
        sys.exit(__doc__)
    out = ARGS[0]
    site = ARGS[1] if len(ARGS) > 1 else os.path.join(ROOT, "build", "web", "site")
    os.makedirs(out, exist_ok=True)
    with SiteServer(site, {"scripts": os.path.join(ROOT, "tests", "web", "scripts")}) as server:
        for width, height in ((540, 960), (1080, 2340)):
            with Browser() as browser:
                test = web_test.WebBuildTest()
                test.browser, test.server = browser, server
                game = test.fresh_game(width, height, query="?script=extra/scripts/autoplay.txt", mobile=True)
                game.wait_state(web_test.at_menu, 30, "the menu")
                time.sleep(2.5)  # past the menu's fade-in
                game.page.screenshot(os.path.join(out, f"web-menu-{width}x{height}.png"))
                game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame", "the level starts")
                # In play: the bot has taken survivors on board (or, at the least, is well under way).
                try:
                    game.wait_state(lambda s: s["game"].get("level", {}).get("playerBoat", {}).get("load", 0) >= 2,
                                    30, "survivors on board")
                except AssertionError:
                    pass
                time.sleep(0.5)
                game.page.screenshot(os.path.join(out, f"web-level-{width}x{height}.png"))
                print(f"{width}x{height}: {out}/web-menu-{width}x{height}.png, {out}/web-level-{width}x{height}.png")


if __name__ == "__main__":
    main()
