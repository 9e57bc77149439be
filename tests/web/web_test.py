"""The web build in headless Chromium (WebGL 2 on SwiftShader): the page boots to the menu, a real tap on
PLAY starts the level, the bot wins it, a tap on the win panel's collect credits the coins, which a tab
closed at once keeps; a change whose save was still waiting is kept by a tab closed a moment after it;
a save a closed page cut short is put back at the next start over an older stored file only; a hidden
page pauses the game, which saves; a page closed on the win panel and opened again pays the won
level's coins; a damaged stored save is set aside as on the desktop; one script played by the page and
by the desktop's headless run saves the same bytes; a drag on the page steers the boat; phone and
desktop window sizes lay the menu and the game panel out inside the screen without overlaps. Every
press goes through the page's own events (DevTools input), never a script line, except where a test
needs a bot or plays the desktop's script.

Usage: web_test.py SITE_DIR [DESKTOP_GAME]   (build/web/site, made by tools/web_build.sh; the desktop
build's game, build/ci/game/orvane by default). Exits 77 (skipped) when the site or Chromium is missing.
ORVANE_WEB_PICTURES=DIR keeps the screenshots taken.
"""

import base64
import json
import os
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from browser import Browser, SiteServer, find_chromium  # noqa: E402
import flows  # noqa: E402  the headless tests' own save writer and PNG reader: both builds read the same bytes

SITE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "web", "site")
# The desktop build's game, for the plays both builds must save alike.
DESKTOP_GAME = sys.argv.pop(1) if len(sys.argv) > 1 and not sys.argv[1].startswith("-") else \
    os.path.join(HERE, "..", "..", "build", "ci", "game", "orvane")
PICTURES = os.environ.get("ORVANE_WEB_PICTURES")
# The same record the headless flows start from: today's daily offer already made.
OFFER_MADE = {"lastDailyGiftDate": 4294967295}


def save_bytes(record):
    """A product.sav holding `record`, as flows.write_save writes it for the desktop."""
    with tempfile.TemporaryDirectory() as folder:
        flows.write_save(folder, record)
        with open(os.path.join(folder, "product.sav"), "rb") as handle:
            return handle.read()


def record_of(data):
    """The record a product.sav's bytes hold, as flows.read_save decodes the desktop's."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "product.sav"), "wb") as handle:
            handle.write(data)
        return flows.read_save(folder)


def png_colours(path, step=7):
    """A sample of the distinct colours of an 8-bit RGB or RGBA PNG (the screenshots Chromium writes)."""
    width, height, channels, rows = flows.read_png(path)
    return {bytes(rows[y][x * channels:x * channels + 3]) for y in range(0, height, step)
            for x in range(0, width, step)}


def element(state, name):
    """The shown element whose path ends in `name`, or None."""
    for entry in state["ui"]["elements"]:
        if entry["path"].split("/")[-1] == name or entry["path"].endswith("/" + name):
            return entry
    return None


class Game:
    """A page of the game in one tab."""

    def __init__(self, browser, server, width, height, query="", mobile=False, scale=1.0):
        self.mobile = mobile
        self.page = browser.open(server.url("index.html" + query), width, height, mobile, scale)
        self.page.wait_for("window.orvanePage && (window.orvanePage.ready || window.orvanePage.error)", 60)
        if self.page.evaluate("window.orvanePage.error || ''"):
            raise AssertionError("the page says: " + self.page.evaluate("window.orvanePage.error"))

    def state(self):
        return json.loads(self.page.evaluate("JSON.stringify(Module.orvaneState())"))

    def wait_state(self, test, seconds, what):
        deadline = time.monotonic() + seconds
        while True:
            state = self.state()
            if test(state):
                return state
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: not after {seconds} s; ui {json.dumps(state['ui'])[:1500]}\n"
                                     + "\n".join(self.page.console[-20:]))
            time.sleep(0.2)

    def to_page(self, x, y):
        """Screen pixels (origin bottom left) to the page's CSS pixels."""
        box = self.page.evaluate("(() => { const c = Module.canvas, r = c.getBoundingClientRect();"
                                 " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
        left, top, width, height, pixels_x, pixels_y = box
        return left + x * width / pixels_x, top + (pixels_y - y) * height / pixels_y

    def press(self, name, settle=1.5):
        """A finger (or the mouse) down and up on the centre of the element named `name`, once its screen
        has had `settle` seconds to finish coming in (a screen takes no press while it animates in)."""
        time.sleep(settle)
        found = element(self.state(), name)
        if found is None:
            raise AssertionError(f"{name} is not shown")
        x, y, w, h = found["rect"]
        px, py = self.to_page(x + w / 2, y + h / 2)
        if self.mobile:
            self.page.touch("touchStart", [(px, py, 1)])
            self.page.touch("touchEnd", [])
        else:
            self.page.mouse("mousePressed", px, py)
            self.page.mouse("mouseReleased", px, py)

    def press_until(self, name, test, what, tries=4):
        """Presses `name` until `test` holds of the state: a press made while the menu still comes in is
        not taken, and how long that lasts in a browser depends on the machine's speed."""
        for _ in range(tries):
            self.press(name)
            deadline = time.monotonic() + 3
            while time.monotonic() < deadline:
                state = self.state()
                if test(state):
                    return state
                time.sleep(0.2)
        raise AssertionError(f"{what}: not after {tries} presses of {name}")

    def wait_settled(self, name, seconds, what):
        """Waits until the element named `name` is shown, wholly on the screen and still (the win panel's
        buttons wait below the screen, then slide in): a tap where it was a moment ago lands on nothing."""
        last = [None]

        def still(state):
            found = element(state, name)
            if found is None or not found.get("interactable"):
                last[0] = None
                return False
            x, y, w, h = found["rect"]
            width, height = self.page.evaluate("[Module.canvas.width, Module.canvas.height]")
            inside = x >= 0 and y >= 0 and x + w <= width and y + h <= height
            settled = inside and found["rect"] == last[0]
            last[0] = found["rect"] if inside else None
            return settled

        return self.wait_state(still, seconds, what)

    def watch_next_save(self):
        """From now on, the record the game's next write of product.sav holds, read in that very write
        (await_save() returns it)."""
        self.page.evaluate(
            "window.__nextSave = new Promise(resolve => { const write = Module.orvaneFlushStorage;"
            " Module.orvaneFlushStorage = path => { write(path); if (path.endsWith('/product.sav')) {"
            " Module.orvaneFlushStorage = write; let text = ''; FS.readFile(path).forEach(b => {"
            " text += String.fromCharCode(b); }); resolve(btoa(text)); } }; }); 0")

    def await_save(self):
        return record_of(base64.b64decode(self.page.evaluate("window.__nextSave", timeout=30)))

    def flush(self):
        self.page.evaluate("Module.orvaneStorageIdle()")

    def close_at_once(self):
        """Closes the tab without waiting for anything, as a player closing it would."""
        self.page.close()

    def read_file(self, path):
        """The bytes of a file of the page's file system."""
        return base64.b64decode(self.page.evaluate(
            f"(() => {{ let text = ''; FS.readFile({json.dumps(path)}).forEach(b => {{"
            " text += String.fromCharCode(b); }); return btoa(text); })()"))

    def files(self):
        return self.page.evaluate("FS.readdir('/data').filter(n => n !== '.' && n !== '..')")

    def close(self):
        self.flush()
        self.page.close()

    def picture(self, name):
        folder = PICTURES or tempfile.mkdtemp(prefix="orvane-web-")
        os.makedirs(folder, exist_ok=True)
        return self.page.screenshot(os.path.join(folder, name))


def at_menu(state):
    return state["ui"].get("currentPanel") == "MainPanel" and not state["ui"].get("activePopup") and \
        element(state, "m_startBtn") is not None


class WebBuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(SITE, {"scripts": os.path.join(HERE, "scripts")})

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        # A browser of its own for each test: a new profile, so an empty storage.
        self.browser = Browser()
        self.addCleanup(self.browser.close)

    def store_files(self, files):
        """Puts `files` (name: bytes) in the game's saves' folder of the browser's storage, from a page of
        the same origin where no game runs."""
        page = self.browser.open(self.server.url("extra/scripts/storage.html"), 200, 200)
        page.wait_for("typeof window.storeGameFiles === 'function'", 10)
        encoded = {name: base64.b64encode(data).decode() for name, data in files.items()}
        page.evaluate(f"window.storeGameFiles({json.dumps(encoded)})")
        page.close()

    def fresh_game(self, width=540, height=960, query="", mobile=False, record=OFFER_MADE):
        """A game started from a storage whose save holds `record`."""
        self.store_files({"product.sav": save_bytes(record)})
        return Game(self.browser, self.server, width, height, query, mobile)

    def test_the_win_panels_collect_credits_the_coins_and_a_tab_closed_right_after_keeps_them(self):
        # A phone's page: the taps are touches.
        game = self.fresh_game(query="?script=extra/scripts/autoplay.txt", mobile=True)
        game.wait_state(at_menu, 30, "the menu")
        game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame", "the level starts on a tap on PLAY")
        won = game.wait_settled("m_FakeRVMultiplyCollectBtn", 120, "the bot wins and the win panel's collect comes in")
        # The level's payout: its earning, the picked-up coins and the stars' bonus.
        collected = won["game"]["level"]["result"]["total"]
        self.assertGreater(won["game"]["level"]["softCurrencyCollected"], 0)
        self.assertEqual(won["saved"]["record"].get("softCurrency", 0), 0)
        game.watch_next_save()
        game.press("m_FakeRVMultiplyCollectBtn", settle=0)
        saved = game.await_save()
        # The free collect pays the level's payout times the needle's zone.
        self.assertIn(saved["softCurrency"], [collected * zone for zone in (2, 3, 5)], saved)
        self.assertEqual(saved.get("pendingLevelCoins", 0), 0, saved)
        # The tab closed the moment the coins are saved: they are in the browser's storage all the same
        # (not paid again from the won level's waiting coins, which would give the level's coins only).
        game.close_at_once()
        again = Game(self.browser, self.server, 540, 960)
        reopened = again.wait_state(lambda s: s["ui"].get("currentPanel") == "MainPanel", 30, "the menu again")
        record = reopened["saved"]["record"]
        for key in ("softCurrency", "lifeTimeCollect", "fakeRVclaimMultiplierUsed", "totalLevelDoneCount"):
            self.assertEqual(record.get(key), saved.get(key), key)
        again.page.close()

    def test_a_tab_closed_a_moment_after_a_change_keeps_it(self):
        # The vibration switch asks for a save a second later; the tab is closed before that second is up,
        # and the page's leaving saves as the desktop's quit does.
        game = self.fresh_game()
        game.wait_state(at_menu, 30, "the menu")
        game.press_until("m_settingsBtn", lambda s: element(s, "m_vibrationBtn") is not None, "the settings open")
        prefs = json.loads(game.page.evaluate("FS.analyzePath('/data/prefs.json').exists ?"
                                              " FS.readFile('/data/prefs.json', {encoding: 'utf8'}) : '{}'"))
        before = json.dumps(prefs, sort_keys=True)
        game.press("m_vibrationBtn")
        written = game.page.evaluate("FS.analyzePath('/data/prefs.json').exists ?"
                                     " FS.readFile('/data/prefs.json', {encoding: 'utf8'}) : '{}'")
        self.assertEqual(json.dumps(json.loads(written), sort_keys=True), before, "the change waits for its save")
        game.close_at_once()
        again = Game(self.browser, self.server, 540, 960)
        again.wait_state(at_menu, 30, "the menu again")
        kept = json.loads(again.page.evaluate("FS.readFile('/data/prefs.json', {encoding: 'utf8'})"))
        self.assertNotEqual(json.dumps(kept, sort_keys=True), before, "the switched vibration is kept")
        again.page.close()

    def test_a_hidden_page_pauses_the_game_which_saves_and_a_shown_one_resumes_it(self):
        game = self.fresh_game()
        game.wait_state(at_menu, 30, "the menu")
        game.press_until("m_settingsBtn", lambda s: element(s, "m_vibrationBtn") is not None, "the settings open")
        read = "FS.readFile('/data/prefs.json', {encoding: 'utf8'})"
        before = json.loads(game.page.evaluate(f"FS.analyzePath('/data/prefs.json').exists ? {read} : '{{}}'"))
        game.press("m_vibrationBtn")
        # Another tab comes to the front (a phone's switch to another app): the page is hidden.
        other = self.browser.open("about:blank", 540, 960)
        self.browser.send("Target.activateTarget", {"targetId": other.target_id})
        self.assertEqual(game.page.wait_for("document.visibilityState === 'hidden' && document.visibilityState", 10),
                         "hidden")
        saved = json.loads(game.page.evaluate(read))
        self.assertNotEqual(saved, before, "the pause saved the switched vibration")
        game.page.wait_for("Module.orvaneStorageIdle().then(() => true)", 10)
        self.assertIn("OnApplicationPause : True", game.page.console)
        self.browser.send("Target.activateTarget", {"targetId": game.page.target_id})
        game.page.wait_for("document.visibilityState === 'visible'", 10)
        first = game.state()["frame"]
        game.wait_state(lambda s: s["frame"] > first + 10, 20, "the shown page plays on")
        self.assertIn("OnApplicationPause : False", game.page.console)
        other.close()
        game.page.close()

    def test_a_level_won_by_the_bot_credits_the_coins_and_a_reopened_page_keeps_them(self):
        game = self.fresh_game(query="?script=extra/scripts/autoplay.txt")
        menu = game.wait_state(at_menu, 30, "the menu")
        self.assertEqual(menu["saved"]["record"].get("softCurrency", 0), 0)
        time.sleep(2.0)  # past the menu's fade-in
        picture = game.picture("menu-540x960.png")
        self.assertGreater(len(png_colours(picture)), 50, "the menu is drawn, not one flat colour")
        game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame", "the level starts on a tap on PLAY")
        game.picture("level-540x960.png")
        won = game.wait_state(lambda s: element(s, "m_FakeRVMultiplyCollectBtn") is not None and
                              element(s, "m_FakeRVMultiplyCollectBtn").get("interactable"), 120,
                              "the bot wins and the win panel offers the collect")
        collected = won["game"]["level"]["result"]["total"]
        self.assertGreater(collected, 0)
        # The page closed on the win panel, once the won level is saved (the panel saves it as it
        # opens): the level and its coins are in the browser's storage, and the next launch pays the
        # coins that were waiting, as the desktop build does.
        game.wait_state(lambda s: s["saved"]["record"].get("pendingLevelCoins", 0) > 0, 20, "the won level saved")
        game.close()
        again = Game(self.browser, self.server, 540, 960)
        reopened = again.wait_state(lambda s: s["saved"]["record"].get("softCurrency", 0) > 0 and
                                    "level" in s["game"], 30, "the reopened page pays the won level's coins")
        record = reopened["saved"]["record"]
        self.assertGreaterEqual(record["softCurrency"], collected)
        self.assertGreaterEqual(record.get("totalLevelDoneCount", 0), 1, record)
        self.assertEqual(reopened["game"]["level"]["index"], 1, "the next level is loaded")
        again.page.close()

    def test_a_scripted_play_saves_the_same_bytes_as_on_the_desktop(self):
        # A level won by the bot, its collect, a bonus card, the menu and the vibration switch, played
        # from the same script and the same save by the desktop's headless run and by the page (whose
        # --headless plays the same frames of --dt). With the clock pinned by --now nothing may differ;
        # on the real clock the launch's, the first launch's and the quit's times are when each run
        # happened, and only they are left out.
        if not os.access(DESKTOP_GAME, os.X_OK):
            self.skipTest(f"no desktop build at {DESKTOP_GAME}")
        script = os.path.join(HERE, "scripts", "scripted_play.txt")
        clock_fields = ("lastApplicationLaunchTime", "firstApplicationLaunchTime", "lastApplicationQuitTime")
        for clock, extra in [("pinned", ["--now", "1741608000"]), ("real", [])]:
            with self.subTest(clock=clock):
                # A browser of its own: the storage of a first launch, as the desktop's empty folder.
                self.browser = Browser()
                self.addCleanup(self.browser.close)
                args = ["--headless", "--seed", "7", "--seconds", "57"] + extra
                with tempfile.TemporaryDirectory() as folder:
                    flows.write_save(folder, OFFER_MADE)
                    flows.run_logged([DESKTOP_GAME, "--data-dir", folder, "--script", script, *args], timeout=300)
                    desktop = {}
                    for name in ("product.sav", "prefs.json"):
                        with open(os.path.join(folder, name), "rb") as handle:
                            desktop[name] = handle.read()
                game = self.fresh_game(query="?script=extra/scripts/scripted_play.txt&args=" + ",".join(args))
                self.assertEqual(game.page.wait_for("window.orvanePage.ended !== null && "
                                                    "String(window.orvanePage.ended)", 300, poll=0.5), "0")
                game.flush()
                web = {name: game.read_file("/data/" + name) for name in desktop}
                game.page.close()
                self.assertGreaterEqual(record_of(desktop["product.sav"])["totalLevelDoneCount"], 1,
                                        "the script's level is won")
                if clock == "pinned":
                    self.assertEqual(web, desktop)
                else:
                    self.assertEqual(web["prefs.json"], desktop["prefs.json"])
                    mine, theirs = record_of(web["product.sav"]), record_of(desktop["product.sav"])
                    for field in clock_fields:
                        self.assertGreater(mine.pop(field, 0), 1741608000, field)
                        theirs.pop(field, None)
                    self.assertEqual(mine, theirs)

    def test_a_save_cut_short_by_a_closed_page_is_put_back_only_over_an_older_stored_one(self):
        stored_at = 1_800_000_000_000  # ms: the stored file's time
        # (case, the pending save's time against the stored file's, the coins the game starts with)
        cases = [("newer", 60_000, 22), ("older", -60_000, 11)]
        for name, offset, coins in cases:
            with self.subTest(pending=name):
                self.browser = Browser()
                self.addCleanup(self.browser.close)
                page = self.browser.open(self.server.url("extra/scripts/storage.html"), 200, 200)
                page.wait_for("typeof window.storeGameFiles === 'function'", 10)
                stored = base64.b64encode(save_bytes({**OFFER_MADE, "softCurrency": 11})).decode()
                pending = base64.b64encode(save_bytes({**OFFER_MADE, "softCurrency": 22})).decode()
                page.evaluate(f"window.storedAt = {stored_at}; window.storeGameFiles({{'product.sav': '{stored}'}})")
                page.evaluate(f"window.storePendingSave('/data/product.sav', '{pending}', {stored_at + offset})")
                page.close()
                game = Game(self.browser, self.server, 540, 960)
                state = game.wait_state(at_menu, 30, "the menu")
                self.assertEqual(state["saved"]["record"].get("softCurrency"), coins)
                game.close()
                # Written to IndexedDB, the pending save is forgotten; the next start reads the same.
                again = Game(self.browser, self.server, 540, 960)
                state = again.wait_state(at_menu, 30, "the menu again")
                self.assertEqual(state["saved"]["record"].get("softCurrency"), coins)
                self.assertEqual(again.page.evaluate("Object.keys(localStorage).filter(k => k.indexOf('orvane-') === 0)"),
                                 [])
                again.page.close()

    def test_a_damaged_stored_save_is_set_aside_and_the_game_starts_afresh(self):
        self.store_files({"product.sav": b"\x00\x01 not a save"})
        again = Game(self.browser, self.server, 540, 960)
        state = again.wait_state(lambda s: s["ui"].get("currentPanel") == "MainPanel", 20, "the menu")
        self.assertIn("product.sav.damaged", again.files())
        self.assertTrue(any("damaged save" in line["text"] for line in state["log"]), state["log"])
        again.page.close()

    def test_a_drag_on_the_page_steers_the_boat_towards_the_drag(self):
        # (input, drag, from, to) in screen pixels from the bottom left. A finger's touches are the page's
        # own events on the canvas, the same DOM events a phone sends; the mouse is DevTools' input.
        cases = [("finger", "up", (270, 300), (270, 440)), ("finger", "right", (200, 300), (340, 300)),
                 ("mouse", "up", (270, 300), (270, 440))]
        moved = {}
        for kind, name, start, end in cases:
            with self.subTest(input=kind, drag=name):
                game = self.fresh_game(mobile=kind == "finger")
                game.wait_state(at_menu, 30, "the menu")
                game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame" and
                                 s["game"]["level"].get("playerBoat"), "the level starts")
                time.sleep(1.5)  # the level's camera settles before the stick is taken
                before = game.state()["game"]["level"]["playerBoat"]["position"]
                sx, sy = game.to_page(*start)
                ex, ey = game.to_page(*end)
                points = [(sx + (ex - sx) * step / 8, sy + (ey - sy) * step / 8) for step in range(9)]
                if kind == "finger":
                    game.page.page_touch("touchstart", [(sx, sy, 1)])
                    for x, y in points[1:]:
                        game.page.page_touch("touchmove", [(x, y, 1)])
                        time.sleep(0.05)
                else:
                    game.page.mouse("mousePressed", sx, sy)
                    for x, y in points[1:]:
                        game.page.mouse("mouseMoved", x, y)
                        time.sleep(0.05)
                time.sleep(2.0)
                held = game.state()["game"]["level"]["playerBoat"]["position"]
                if kind == "finger":
                    game.page.page_touch("touchend", [(ex, ey, 1)])
                else:
                    game.page.mouse("mouseReleased", ex, ey)
                moved[(kind, name)] = (held[0] - before[0], held[2] - before[2])
                if name == "up":
                    self.assertGreater(held[2] - before[2], 2.0, f"the boat follows a drag up: {before} -> {held}")
                game.page.close()
        if ("finger", "right") in moved and ("finger", "up") in moved:
            # A drag to the right moves the boat sideways, well more than a drag straight up does.
            self.assertGreater(abs(moved[("finger", "right")][0]), 2.0 + abs(moved[("finger", "up")][0]), moved)

    def assert_laid_out(self, state, panel, canvas, where):
        """The layouts' rules, as the player's screen shows them: every element of `panel` inside the
        screen, and no two of its buttons over each other."""
        shown = [e for e in state["ui"]["elements"] if e["path"].startswith(panel + "/") and "rect" in e]
        buttons = [e for e in shown if e.get("interactable")]
        self.assertTrue(buttons, f"{where}: no button of {panel} is shown")
        for entry in shown:
            x, y, w, h = entry["rect"]
            self.assertTrue(x >= -1 and y >= -1 and x + w <= canvas[0] + 1 and y + h <= canvas[1] + 1,
                            f"{where}: {entry['path']} {entry['rect']} leaves the {canvas} screen")
        for i, a in enumerate(buttons):
            for b in buttons[i + 1:]:
                ax, ay, aw, ah = a["rect"]
                bx, by, bw, bh = b["rect"]
                overlap = min(ax + aw, bx + bw) > max(ax, bx) and min(ay + ah, by + bh) > max(ay, by)
                self.assertFalse(overlap, f"{where}: {a['path']} {a['rect']} overlaps {b['path']} {b['rect']}")
        return buttons

    def test_phone_and_desktop_sizes_lay_the_screens_out_inside_the_screen_without_overlaps(self):
        for width, height in [(540, 960), (1080, 2340), (1280, 720)]:
            with self.subTest(size=f"{width}x{height}"):
                game = self.fresh_game(width, height)
                menu = game.wait_state(at_menu, 30, "the menu")
                canvas = game.page.evaluate("[Module.canvas.width, Module.canvas.height]")
                if width > height:
                    # A desktop window: the game keeps its portrait shape between bars.
                    self.assertAlmostEqual(canvas[0] / canvas[1], 9 / 16, delta=0.01)
                    self.assertEqual(canvas[1], height)
                else:
                    self.assertEqual(canvas, [width, height], "a phone's screen is filled")
                buttons = self.assert_laid_out(menu, "MainPanel", canvas, f"the menu at {width}x{height}")
                names = {e["path"].split("/")[-1] for e in buttons}
                self.assertLessEqual({"m_startBtn", "m_shopBtn", "m_settingsBtn"}, names)
                time.sleep(2.0)  # past the menu's fade-in
                game.picture(f"menu-{width}x{height}.png")
                # Turned on its side and back: the canvas follows the window.
                game.page.set_size(height, width)
                turned = game.page.wait_for(
                    f"Module.canvas.height === {width} && Module.canvas.width !== {width} && Module.canvas.width",
                    10)
                self.assertLess(turned, width)
                game.page.set_size(width, height)
                game.page.wait_for(f"Module.canvas.height === {height}", 10)
                # The game panel over a level, once it has come in.
                game.press_until("m_startBtn", lambda s: s["game"]["state"] == "InGame", "the level starts")
                time.sleep(1.5)
                self.assert_laid_out(game.state(), "GamePanel", canvas, f"the game panel at {width}x{height}")
                game.page.close()


if __name__ == "__main__":
    if not find_chromium():
        print("skipped: no chromium on this machine")
        sys.exit(77)
    if not os.path.exists(os.path.join(SITE, "orvane.wasm")):
        print(f"skipped: no web build in {SITE} (tools/web_build.sh makes it)")
        sys.exit(77)
    unittest.main(verbosity=2)
