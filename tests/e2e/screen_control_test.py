#!/usr/bin/env python3
"""End-to-end checks of working the screens from a script: a tap on a path that names no element ends
the run as a player quitting would (the quit save written) with the line and the path, and a tap on a
shown element goes through the pointer routing, headless and in a window, with the state dump listing
what the canvases show."""

import json
import os
import re
import sys
import tempfile
import unittest

import flows

GAME = sys.argv.pop(1) if len(sys.argv) > 1 else "build/release/game/orvane"
NOW = 1741608000
USAGE = 2
WINDOW_ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")


def run(*args, env=None):
    return flows.run_logged([GAME, *args], env=env)


def write_script(folder, text):
    path = os.path.join(folder, "flow.txt")
    with open(path, "w") as handle:
        handle.write(text)
    return path


def write_level_progression(folder, level):
    """A save at `level` whose daily offer is already made (the menu opens without the offer popup)."""
    header = bytes.fromhex("0001000000FFFFFFFF01000000000000000601000000")
    text = json.dumps({"levelProgression": level, "lastDailyGiftDate": 4294967295}, separators=(",", ":")).encode()
    with open(os.path.join(folder, "product.sav"), "wb") as handle:
        handle.write(header + bytes([len(text)]) + text + b"\x0b")


def saved_quit_time(folder):
    with open(os.path.join(folder, "product.sav"), "rb") as handle:
        found = re.search(rb'"lastApplicationQuitTime":(\d+)', handle.read())
    return int(found.group(1))


class ScreenControl(unittest.TestCase):
    def test_a_tap_on_a_missing_element_fails_the_run_after_the_quit_save(self):
        with tempfile.TemporaryDirectory() as folder:
            dump = os.path.join(folder, "out.json")
            script = write_script(folder, "at 0.5 start\n\nat 1 tap MainPanel/m_noSuchBtn\nat 2 quit\n")
            result = run("--headless", "--seconds", "5", "--data-dir", folder, "--now", str(NOW),
                         "--script", script, "--dump-state", dump)
            self.assertNotEqual(result.returncode, 0)
            self.assertNotEqual(result.returncode, USAGE, "the script itself was sound")
            self.assertIn("flow.txt:3: no canvas element at 'MainPanel/m_noSuchBtn'", result.stderr)
            self.assertGreaterEqual(saved_quit_time(folder), NOW, "no quit save")
            with open(dump) as handle:
                self.assertLess(json.load(handle)["time"], 1.5, "the run went on past the failing line")

    def test_a_tap_goes_to_the_handler_of_what_is_drawn_there(self):
        for window in (False, True):
            with self.subTest(window=window), tempfile.TemporaryDirectory() as folder:
                write_level_progression(folder, 0)
                dump = os.path.join(folder, "out.json")
                playing = os.path.join(folder, "playing.json")
                script = write_script(folder, f"at 3 tap MainPanel/m_startBtn\nat 4 dump {playing}\n"
                                              "at 4.1 tap GamePanel/m_homeBtn\nat 4.5 quit\n")
                result = run(*([] if window else ["--headless"]), "--seconds", "6", "--data-dir", folder,
                             "--now", str(NOW), "--script", script, "--dump-state", dump,
                             env=WINDOW_ENV if window else None)
                self.assertEqual(result.returncode, 0, result.stderr)
                with open(dump) as handle:
                    state = json.load(handle)
                lines = [line["text"] for line in state["log"]]
                self.assertIn("tap MainPanel/m_startBtn: taken by MainPanel/SafeArea/m_containerFadeCanvasGroup/m_startBtn's "
                              "handler MainPanel/SafeArea/m_containerFadeCanvasGroup/m_startBtn", lines)
                self.assertIn("tap GamePanel/m_homeBtn: taken by GamePanel/SafeArea/m_homeBtn's handler GamePanel/SafeArea/m_homeBtn",
                              lines)
                with open(playing) as handle:
                    play = json.load(handle)
                paths = [element["path"] for element in play["ui"]["elements"]]
                self.assertIn("GamePanel/m_variableJoystick", paths)
                for element in play["ui"]["elements"]:
                    self.assertEqual(len(element["rect"]), 4, element)

    def test_a_tap_under_a_popup_does_not_reach_the_panel(self):
        with tempfile.TemporaryDirectory() as folder:
            # Into the first mine; once the lose popup is up (a second of game time after the loss, which
            # comes about 2.4 s after the stick) the home button lies under its veil.
            write_level_progression(folder, 4)
            dump = os.path.join(folder, "out.json")
            script = write_script(folder, "at 2.5 tap MainPanel/m_startBtn\nat 2.6 stick -0.16 1\n"
                                          "at 7.2 tap GamePanel/m_homeBtn\nat 8 quit\n")
            result = run("--headless", "--seconds", "9", "--data-dir", folder, "--now", str(NOW),
                         "--script", script, "--dump-state", dump)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("tap GamePanel/m_homeBtn: landed on LosePopup/Veil, which has no handler", result.stderr)
            with open(dump) as handle:
                state = json.load(handle)
            self.assertEqual(state["ui"]["activePopup"], "LosePopup")
            self.assertEqual(state["ui"]["currentPanel"], "GamePanel")


if __name__ == "__main__":
    unittest.main(verbosity=2)
